#include "screens/categories/categories_screen.h"

CategoriesScreen::CategoriesScreen(ProviderScope& scope, Navigator& navigator, QWidget* parent)
    : PlaceholderPage("Categories", parent)
    , scope(scope)
    , navigator(navigator)
{
    setObjectName("categoriesScreen");
}
