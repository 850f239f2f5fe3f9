#pragma once

// The writes and the single reads of the maintenance-contract screens, made once per scope:
// scope.extension<AmcBook>(). What shows the contracts follows the change feed.

#include "data/models/amc_comment.h"
#include "data/models/amc_contract.h"

#include <QDateTime>
#include <QFuture>
#include <QList>
#include <QString>
#include <functional>
#include <optional>

class AmcRepository;
class FollowedRead;
class QObject;
class ProviderScope;

// What the contract form holds at "Save".
struct AmcEntry {
    QString id; // a new contract's id, drawn once by its form (newContractId) so a retried save stores one row
    QString customerName;
    QString productName;
    QString contractNumber;
    QString amount; // as typed; what cannot be read is 0
    QDateTime startDate;
    QDateTime endDate;
    int reminderDays = 30;
    QString notes;
};

class AmcBook {
public:
    explicit AmcBook(ProviderScope& scope);

    // The id a new contract's form draws once and hands in with every save of it.
    static QString newContractId();

    QFuture<std::optional<AmcContract>> contract(QString id);
    QFuture<QList<AmcComment>> comments(QString contractId);
    // What the page of contract id reads (the contract, its comments) read again after each
    // commit that wrote either; see followed_read.h.
    FollowedRead* followContract(QObject* page, QString id, std::function<void()> read);

    // Stores a new contract (existing none) or rewrites the existing one with the entry.
    QFuture<void> store(std::optional<AmcContract> existing, AmcEntry entry);
    QFuture<void> setStatus(QString id, AmcStatus status);
    QFuture<void> remove(QString id);
    QFuture<void> addComment(QString contractId, QString text);

private:
    AmcContract contractFrom(const AmcEntry& entry, const std::optional<AmcContract>& existing) const;

    ProviderScope& scope;
    AmcRepository& repository;
};
