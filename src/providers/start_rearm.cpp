/*
 * Re-arms, at start-up, the backup scheduling first and then the follow-up reminders, both taken
 * from the provider scope.
 */
#include "providers/start_rearm.h"

#include "data/repositories/followup_repository.h"
#include "providers/provider_scope.h"
#include "services/reminder_rearm.h"
#include "services/scheduler/backup_scheduling.h"

void rearmAtStart(ProviderScope& scope, QObject* context)
{
    scope.below<BackupScheduling>().rearm();
    rearmFollowupReminders(context, scope.below<FollowupRepository>());
}
