#pragma once

#include "data/models/app_transaction.h"

#include <functional>

class Navigator;
class ProviderScope;

// The way from a party's transaction card to the lines of that transaction: the one place the
// party pages open the items screen from.
namespace TransactionItemsRoute {

// Pushes the items of the transaction; afterRefund runs once a refund has been issued there.
void open(ProviderScope& scope, Navigator& navigator, const AppTransaction& transaction,
          std::function<void()> afterRefund);

} // namespace TransactionItemsRoute
