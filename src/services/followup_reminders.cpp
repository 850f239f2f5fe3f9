/*
 * Routes the follow-up screens' reminder calls to NotificationService, converting each follow-up
 * with reminderOf before scheduling it.
 */
#include "services/followup_reminders.h"

#include "services/notification_service.h"
#include "services/reminder_rearm.h"
#include "data/models/followup.h"

void NotificationReminders::schedule(const Followup& followup)
{
    NotificationService::scheduleFollowupReminder(reminderOf(followup));
}

void NotificationReminders::cancel(const QString& followupId)
{
    NotificationService::cancelFollowupReminder(followupId);
}
