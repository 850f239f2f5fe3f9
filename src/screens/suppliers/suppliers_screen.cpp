#include "screens/suppliers/suppliers_screen.h"

SuppliersScreen::SuppliersScreen(ProviderScope& scope, Navigator& navigator, QWidget* parent)
    : PlaceholderPage("Vendors", parent)
    , scope(scope)
    , navigator(navigator)
{
    setObjectName("suppliersScreen");
}
