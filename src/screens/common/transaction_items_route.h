#pragma once

#include "data/models/app_transaction.h"

class Navigator;
class ProviderScope;

// The way from a party's transaction card to the lines of that transaction: the one place the
// party pages open the items screen from.
namespace TransactionItemsRoute {

// Pushes the items of the transaction; a refund issued there reaches the party's page through the
// change feed.
void open(ProviderScope& scope, Navigator& navigator, const AppTransaction& transaction);

} // namespace TransactionItemsRoute
