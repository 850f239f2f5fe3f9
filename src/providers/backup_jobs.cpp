#include "providers/backup_jobs.h"

#include "providers/provider_scope.h"
#include "services/backup/backup_operations.h"
#include "services/scheduler/backup_scheduling.h"

BackupJobs::BackupJobs(ProviderScope& scope)
{
    // The scope's open database (a restore closes it), its clock and the automatic backup's
    // registration: the database reaches the backup service only from here.
    BackupEnvironment env;
    env.database = &scope.database();
    env.clock = scope.clock();
    env.tasks = &scope.below<BackupScheduling>().tasks();
    operations_ = std::make_unique<BackupOperations>(env);
}

BackupJobs::~BackupJobs() = default;
