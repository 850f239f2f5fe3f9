#include "screens/parties/transaction_items_route.h"

namespace TransactionItemsRoute {

// The items screen is not part of the program yet: "View Items" stays hidden until it is.
bool available()
{
    return false;
}

void open(ProviderScope&, Navigator&, const AppTransaction&, std::function<void()>)
{
}

} // namespace TransactionItemsRoute
