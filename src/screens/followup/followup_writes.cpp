/*
 * Runs each follow-up write on the repository and, only once that future succeeds, updates the
 * reminders and calls afterWrite on the providers. afterSuccess runs each continuation on the
 * given context. The lambdas capture raw pointers to providers and reminders, so both must outlive
 * the pending write.
 */
#include "screens/followup/followup_writes.h"

#include "core/state/when_ready.h"
#include "services/followup_reminders.h"
#include "data/repositories/followup_repository.h"
#include "providers/followup_providers.h"

namespace FollowupWrites {

QFuture<void> store(QObject* context, FollowupProviders& providers, FollowupReminders& reminders,
                    const Followup& followup, bool isNew)
{
    FollowupRepository& repository = providers.followupRepository();
    // isNew picks save over update; the continuation below is the same either way.
    QFuture<void> written = isNew ? repository.save(followup) : repository.update(followup);
    FollowupProviders* shared = &providers;
    FollowupReminders* kept = &reminders;
    return afterSuccess(context, written, [shared, kept, followup] {
        // Cancelling before scheduling means that a changed date, or a reminder switched off,
        // never leaves the old reminder behind.
        kept->cancel(followup.id);
        // The check is strictly after now, so a follow-up due at exactly the clock's current time
        // gets no reminder.
        if (followup.status == FollowupStatus::pending && followup.reminderEnabled
            && followup.followUpDate > shared->clock()())
            kept->schedule(followup);
        shared->afterWrite();
    });
}

QFuture<void> markComplete(QObject* context, FollowupProviders& providers, FollowupReminders& reminders,
                           const QString& id)
{
    FollowupProviders* shared = &providers;
    FollowupReminders* kept = &reminders;
    return afterSuccess(context, providers.followupRepository().markComplete(id), [shared, kept, id] {
        kept->cancel(id);
        shared->afterWrite();
    });
}

QFuture<void> remove(QObject* context, FollowupProviders& providers, FollowupReminders& reminders, const QString& id)
{
    FollowupProviders* shared = &providers;
    FollowupReminders* kept = &reminders;
    return afterSuccess(context, providers.followupRepository().deleteFollowup(id), [shared, kept, id] {
        kept->cancel(id);
        shared->afterWrite();
    });
}

} // namespace FollowupWrites
