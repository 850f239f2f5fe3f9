/*
 * Runs an empty transaction on the database status through the provider scope, discarding its
 * result.
 */
#include "data/database/database_helper.h"
#include "providers/provider_scope.h"

void screen(ProviderScope& scope)
{
    (void)scope.databaseStatus().transaction([](QSqlDatabase&) {});
}
