/*
 * Fills a BackupEnvironment from the scope: a pointer to its open database, a copy of its clock,
 * and the backup scheduling's task registration.
 */
#include "providers/backup_environment.h"

#include "providers/provider_scope.h"
#include "services/backup/backup_service.h"
#include "services/scheduler/backup_scheduling.h"

BackupEnvironment backupEnvironmentOf(ProviderScope& scope)
{
    BackupEnvironment env;
    env.database = &scope.database();
    env.clock = scope.clock();
    env.tasks = &scope.extension<BackupScheduling>().tasks();
    return env;
}
