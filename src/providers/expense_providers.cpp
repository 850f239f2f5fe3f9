/*
 * Builds the two expense lists, each loaded through the repository, and has the change feed reload
 * each list whenever a commit writes its own table.
 */
#include "providers/expense_providers.h"

#include "data/repositories/expense_repository.h"
#include "providers/provider_scope.h"

ExpenseProviders::ExpenseProviders(ProviderScope& scope)
    : repository(scope.below<ExpenseRepository>())
    , expenses([this] { return repository.getExpenses(); })
    , categories([this] { return repository.getAllCategories(); })
{
    scope.changes().reloads(expenses, { QStringLiteral("expenses") });
    scope.changes().reloads(categories, { QStringLiteral("expense_categories") });
}
