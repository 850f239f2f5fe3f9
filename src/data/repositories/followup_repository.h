#pragma once

#include "core/utils/clock.h"
#include "data/models/followup.h"
#include "data/models/followup_comment.h"

#include <QFuture>
#include <QList>
#include <QSqlDatabase>
#include <QString>
#include <optional>

class DatabaseHelper;

// Owns `followups` and `followup_comments`. Every operation has a synchronous core (...On) that
// runs on the database thread. The providers room reaches the scope's one instance through
// scope.below<FollowupRepository>(). Unknown ids read as none; updates and deletes of them
// change nothing.
class FollowupRepository {
public:
    FollowupRepository(DatabaseHelper& database, Clock clock);

    // All follow-ups, or those stored with the given status; earliest follow-up date first,
    // equal dates in the order they were stored.
    QFuture<QList<Followup>> getAll(std::optional<FollowupStatus> status = std::nullopt);
    QList<Followup> getAllOn(QSqlDatabase& db, std::optional<FollowupStatus> status = std::nullopt) const;

    // How many getAll(pending) lists.
    QFuture<int> getPendingCount();
    int getPendingCountOn(QSqlDatabase& db) const;

    QFuture<std::optional<Followup>> getById(QString id);
    std::optional<Followup> getByIdOn(QSqlDatabase& db, const QString& id) const;

    // Insert, or replace the stored row of the same id whole.
    QFuture<void> save(Followup followup);
    void saveOn(QSqlDatabase& db, const Followup& followup) const;

    // Rewrites every column of the row with the record's id as given (no stamp).
    QFuture<void> update(Followup followup);
    void updateOn(QSqlDatabase& db, const Followup& followup) const;

    // The follow-up row only: its comments stay stored.
    QFuture<void> deleteFollowup(QString id);
    void deleteFollowupOn(QSqlDatabase& db, const QString& id) const;

    // Completed now (again, when it already was): status, completed_at and updated_at.
    QFuture<void> markComplete(QString id);
    void markCompleteOn(QSqlDatabase& db, const QString& id) const;

    // A new comment and the follow-up's updated_at, in one database transaction.
    QFuture<void> addComment(QString followupId, QString comment);
    void addCommentOn(QSqlDatabase& db, const QString& followupId, const QString& comment) const;

    // Newest first.
    QFuture<QList<FollowupComment>> getComments(QString followupId);
    QList<FollowupComment> getCommentsOn(QSqlDatabase& db, const QString& followupId) const;

private:
    DatabaseHelper& database;
    Clock clock;
};
