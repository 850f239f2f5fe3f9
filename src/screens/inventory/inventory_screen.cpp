#include "screens/inventory/inventory_screen.h"

InventoryScreen::InventoryScreen(ProviderScope& scope, Navigator& navigator, QWidget* parent)
    : PlaceholderPage("Inventory", parent)
    , scope(scope)
    , navigator(navigator)
{
    setObjectName("inventoryScreen");
}
