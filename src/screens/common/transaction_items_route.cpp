/*
 * Pushes a new items screen for the given transaction onto the navigator, passing the provider
 * scope and the navigator on to it.
 */
#include "screens/common/transaction_items_route.h"

#include "ui/kit/navigator.h"
#include "screens/common/refund_dialog.h"
#include "screens/transactions/transaction_items_screen.h"

namespace TransactionItemsRoute {

void open(ProviderScope& scope, Navigator& navigator, const AppTransaction& transaction)
{
    navigator.push(new TransactionItemsScreen(scope, navigator, transaction));
}

} // namespace TransactionItemsRoute
