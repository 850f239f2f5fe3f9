#include "screens/customers/customers_screen.h"

#include "providers/provider_scope.h"

CustomersScreen::CustomersScreen(ProviderScope& scope, Navigator& navigator, bool selectionMode,
                                 QWidget* parent)
    : PlaceholderPage(selectionMode ? "Select Party" : "Parties", parent)
    , scope(scope)
    , navigator(navigator)
    , selectionMode_(selectionMode)
{
    setObjectName("customersScreen");
    addRefreshAction([this] { this->scope.customersProvider().invalidate(); });
}
