#pragma once

// The writes and the single reads of the follow-up screens, made once per scope:
// scope.extension<FollowupBook>(). A write stores the row first and only then withdraws or keeps
// its reminder, so a failed write leaves the reminders as they were; what shows the follow-ups
// follows the change feed.

#include "data/models/followup.h"
#include "data/models/followup_comment.h"

#include <QDate>
#include <QFuture>
#include <QList>
#include <QString>
#include <QTime>
#include <functional>
#include <optional>

class FollowedRead;
class FollowupReminders;
class FollowupRepository;
class ProviderScope;
class QObject;

// What the follow-up form holds at "Save".
struct FollowupEntry {
    QString id; // a new follow-up's id, drawn once by its form (newFollowupId) so a retried save stores one row
    QString title;
    QString customerName;
    QDate date;
    QTime time; // none: midnight
    QString notes;
    FollowupPriority priority = FollowupPriority::medium;
    bool reminderEnabled = false;
};

class FollowupBook {
public:
    explicit FollowupBook(ProviderScope& scope);

    // The id a new follow-up's form draws once and hands in with every save of it.
    static QString newFollowupId();

    QFuture<std::optional<Followup>> followup(QString id);
    QFuture<QList<FollowupComment>> comments(QString followupId);
    // What the page of follow-up id reads (the follow-up, its comments) read again after each
    // commit that wrote either; see followed_read.h.
    FollowedRead* followFollowup(QObject* page, QString id, std::function<void()> read);

    // Stores a new follow-up (existing none) or rewrites the existing one with the entry; then
    // withdraws its old reminder and keeps a new one only for a pending follow-up with the
    // reminder on and a time still ahead. The reminder step runs on context (which keeps
    // reminders alive) and is left out when context is gone by then.
    QFuture<void> store(QObject* context, FollowupReminders& reminders, std::optional<Followup> existing,
                        FollowupEntry entry);
    QFuture<void> markComplete(QObject* context, FollowupReminders& reminders, QString id);
    // The follow-up row only: its comments stay stored.
    QFuture<void> remove(QObject* context, FollowupReminders& reminders, QString id);

    QFuture<void> addComment(QString followupId, QString text);

private:
    Followup followupFrom(const FollowupEntry& entry, const std::optional<Followup>& existing) const;

    ProviderScope& scope;
    FollowupRepository& repository;
};
