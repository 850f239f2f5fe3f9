#include "services/reminder_rearm.h"

#include "data/models/unreadable_rows.h"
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
            // No reminder can be armed for a follow-up whose id or time could not be read.
            const bool readable = UnreadableRows::canShow(followup)
                && !UnreadableRows::marks(followup, QStringLiteral("follow_up_date"));
            if (followup.reminderEnabled && readable)
                NotificationService::scheduleFollowupReminder(reminderOf(followup)); // past dates are skipped
        }
    });
}
