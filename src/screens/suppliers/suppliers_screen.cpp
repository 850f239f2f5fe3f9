#include "screens/suppliers/suppliers_screen.h"

#include "providers/provider_scope.h"

SuppliersScreen::SuppliersScreen(ProviderScope& scope, Navigator& navigator, QWidget* parent)
    : PlaceholderPage("Vendors", parent)
    , scope(scope)
    , navigator(navigator)
{
    setObjectName("suppliersScreen");
    addRefreshAction([this] { this->scope.vendorsProvider().invalidate(); });
}
