#pragma once

#include "core/utils/clock.h"
#include "data/models/amc_comment.h"
#include "data/models/amc_contract.h"

#include <QFuture>
#include <QList>
#include <QSqlDatabase>
#include <QString>
#include <optional>

class DatabaseHelper;

// Owns `amc_contracts` and `amc_comments`. Every operation has a synchronous core (...On) that
// runs on the database thread. The providers room reaches the scope's one instance through
// scope.below<AmcRepository>(). Unknown ids read as none; updates and deletes of them change
// nothing.
class AmcRepository {
public:
    AmcRepository(DatabaseHelper& database, Clock clock);

    // Soonest end first; equal ends in the order they were stored.
    QFuture<QList<AmcContract>> getAll();
    QList<AmcContract> getAllOn(QSqlDatabase& db) const;

    QFuture<std::optional<AmcContract>> getById(QString id);
    std::optional<AmcContract> getByIdOn(QSqlDatabase& db, const QString& id) const;

    // Insert, or replace the stored row of the same id whole.
    QFuture<void> save(AmcContract contract);
    void saveOn(QSqlDatabase& db, const AmcContract& contract) const;

    // Rewrites every column of the row with the record's id as given (no stamp).
    QFuture<void> update(AmcContract contract);
    void updateOn(QSqlDatabase& db, const AmcContract& contract) const;

    // Sets the status and stamps updated_at.
    QFuture<void> updateStatus(QString id, AmcStatus status);
    void updateStatusOn(QSqlDatabase& db, const QString& id, AmcStatus status) const;

    // The contract row only: its comments stay stored.
    QFuture<void> deleteContract(QString id);
    void deleteContractOn(QSqlDatabase& db, const QString& id) const;

    // A new comment and the contract's updated_at, in one database transaction.
    QFuture<void> addComment(QString contractId, QString comment);
    void addCommentOn(QSqlDatabase& db, const QString& contractId, const QString& comment) const;

    // Newest first.
    QFuture<QList<AmcComment>> getComments(QString contractId);
    QList<AmcComment> getCommentsOn(QSqlDatabase& db, const QString& contractId) const;

private:
    DatabaseHelper& database;
    Clock clock;
};
