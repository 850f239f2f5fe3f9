#include "services/reminder_rearm.h"

#include "core/state/when_ready.h"
#include "services/notification_service.h"
#include "data/models/followup.h"
#include "data/repositories/followup_repository.h"

FollowupReminder reminderOf(const Followup& followup)
{
    return {followup.id, followup.title, followup.customerName, followup.followUpDate, followup.description};
}

void rearmFollowupReminders(QObject* context, FollowupRepository& repository)
{
    whenReady(context, repository.getAll(FollowupStatus::pending), [](const QList<Followup>& pending) {
        for (const Followup& followup : pending) {
            if (followup.reminderEnabled)
                NotificationService::scheduleFollowupReminder(reminderOf(followup)); // past dates are skipped
        }
    });
}
