/*
 * Carries the follow-up reads, writes and reminder upkeep for one scope. A form's entry goes
 * through followupFrom to a Followup and the repository stores it; only after a successful write
 * does afterSuccess, running on the given context, cancel the reminder and maybe schedule a new
 * one. followFollowup ties a page to the follow-up and its comments through FollowedRead.
 */
#include "providers/followup_book.h"

#include "core/state/when_ready.h"
#include "data/repositories/followup_repository.h"
#include "providers/followed_read.h"
#include "providers/provider_scope.h"
#include "services/followup_reminders.h"

#include <QUuid>

FollowupBook::FollowupBook(ProviderScope& scope)
    : scope(scope)
    , repository(scope.below<FollowupRepository>())
{
}

QString FollowupBook::newFollowupId()
{
    return QUuid::createUuid().toString(QUuid::WithoutBraces);
}

QFuture<std::optional<Followup>> FollowupBook::followup(QString id)
{
    return repository.getById(std::move(id));
}

QFuture<QList<FollowupComment>> FollowupBook::comments(QString followupId)
{
    return repository.getComments(std::move(followupId));
}

FollowedRead* FollowupBook::followFollowup(QObject* page, QString id, std::function<void()> read)
{
    // The page is concerned when a commit may have written the follow-up's own row, or any comment
    // row whose followup_id is this id.
    auto concerns = [followup = QSet<QString> { id }](const DatabaseChanges& changes) {
        return changes.mayHaveWritten(u"followups", u"id", followup)
            || changes.mayHaveWritten(u"followup_comments", u"followup_id", followup);
    };
    return new FollowedRead(scope.changes(), page, { QStringLiteral("followups"), QStringLiteral("followup_comments") },
                            std::move(concerns), std::move(read));
}

Followup FollowupBook::followupFrom(const FollowupEntry& entry, const std::optional<Followup>& existing) const
{
    const Clock& clock = scope.clock();
    // A time left empty becomes midnight, so a follow-up dated with no time falls at 00:00 of that
    // date.
    const QTime at = entry.time.isValid() ? entry.time : QTime(0, 0);
    QDateTime when = TimeText::localTime(entry.date, at);
    if (!when.isValid()) // a wall time the clock skips
        when = QDateTime(entry.date, at);
    Followup::Edit edit;
    edit.description = entry.notes.trimmed();
    edit.priority = entry.priority;
    edit.reminderEnabled = entry.reminderEnabled;
    const QString customerName = entry.customerName.trimmed();
    const QString title = entry.title.trimmed();
    // A new follow-up is created from name, time and title and then takes the id its form drew, so
    // a retried save writes the same id. The edit then adds the notes, priority and reminder
    // setting. For an existing follow-up, the edit also carries the title, name and date.
    if (!existing) {
        Followup fresh = Followup::create(customerName, when, title, clock);
        fresh.id = entry.id;
        return fresh.copyWith(edit, clock);
    }
    edit.title = title;
    edit.customerName = customerName;
    edit.followUpDate = when;
    return existing->copyWith(edit, clock);
}

QFuture<void> FollowupBook::store(QObject* context, FollowupReminders& reminders, std::optional<Followup> existing,
                                  FollowupEntry entry)
{
    const bool isNew = !existing;
    const Followup followup = followupFrom(entry, existing);
    QFuture<void> written = isNew ? repository.save(followup) : repository.update(followup);
    // The clock is copied into the continuation, so the "still ahead" test reads the time when the
    // write finished, not when it began.
    const Clock clock = scope.clock();
    FollowupReminders* kept = &reminders;
    return afterSuccess(context, written, [kept, clock, followup] {
        // Cancelling first means a rewrite never leaves two reminders for one id. A follow-up that
        // lost its pending status, reminder or future date keeps none.
        kept->cancel(followup.id);
        if (followup.status == FollowupStatus::pending && followup.reminderEnabled && followup.followUpDate > clock())
            kept->schedule(followup);
    });
}

QFuture<void> FollowupBook::markComplete(QObject* context, FollowupReminders& reminders, QString id)
{
    FollowupReminders* kept = &reminders;
    return afterSuccess(context, repository.markComplete(id), [kept, id] { kept->cancel(id); });
}

QFuture<void> FollowupBook::remove(QObject* context, FollowupReminders& reminders, QString id)
{
    FollowupReminders* kept = &reminders;
    return afterSuccess(context, repository.deleteFollowup(id), [kept, id] { kept->cancel(id); });
}

QFuture<void> FollowupBook::addComment(QString followupId, QString text)
{
    return repository.addComment(std::move(followupId), std::move(text));
}
