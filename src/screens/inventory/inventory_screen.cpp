#include "screens/inventory/inventory_screen.h"

#include "providers/provider_scope.h"

InventoryScreen::InventoryScreen(ProviderScope& scope, Navigator& navigator, QWidget* parent)
    : PlaceholderPage("Inventory", parent)
    , scope(scope)
    , navigator(navigator)
{
    setObjectName("inventoryScreen");
    addRefreshAction([this] { this->scope.productsProvider().invalidate(); });
}
