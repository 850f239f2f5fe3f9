/*
 * Calls rearm on the BackupScheduling extension taken from the provider scope.
 */
#include "providers/provider_scope.h"
#include "services/scheduler/backup_scheduling.h"

void screen(ProviderScope& scope)
{
    scope.extension<BackupScheduling>().rearm();
}
