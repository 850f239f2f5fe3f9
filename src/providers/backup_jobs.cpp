/*
 * Builds one BackupOperations from the scope's database, clock and backup scheduling tasks, and
 * owns it as long as the BackupJobs lives.
 */
#include "providers/backup_jobs.h"

#include "providers/provider_scope.h"
#include "services/backup/backup_operations.h"
#include "services/scheduler/backup_scheduling.h"

namespace {

BackupEnvironment programBackupEnvironment(ProviderScope& scope)
{
    BackupEnvironment env;
    env.database = &scope.database();
    env.clock = scope.clock();
    env.tasks = &scope.extension<BackupScheduling>().tasks();
    return env;
}

} // namespace

BackupJobs::BackupJobs(ProviderScope& scope)
    : operations_(std::make_unique<BackupOperations>(programBackupEnvironment(scope)))
{
}

// Defined here, where BackupOperations is a complete type, so the unique_ptr can delete it.
BackupJobs::~BackupJobs() = default;
