/*
 * Connects follow-ups to NotificationService: schedule turns a Followup into its reminder through
 * reminderOf, and cancel passes the id on.
 */
#include "core/utils/followup_reminders.h"

#include "core/utils/notification_service.h"
#include "core/utils/reminder_rearm.h"
#include "data/models/followup.h"

void NotificationReminders::schedule(const Followup& followup)
{
    NotificationService::scheduleFollowupReminder(reminderOf(followup));
}

void NotificationReminders::cancel(const QString& followupId)
{
    NotificationService::cancelFollowupReminder(followupId);
}
