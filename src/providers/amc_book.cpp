/*
 * Serves the contract screens' single reads and writes by passing ids and records to the
 * repository the scope holds, and builds the stored record from the form's entry. A new contract
 * is made by AmcContract::create from the entry's names and dates, takes the id its form drew, and
 * gets the remaining fields through copyWith. An existing one has every field rewritten through
 * copyWith. followContract ties a page's reads to commits on either contract table that may have
 * written this contract.
 */
#include "providers/amc_book.h"

#include "core/utils/money.h"
#include "data/repositories/amc_repository.h"
#include "providers/followed_read.h"
#include "providers/provider_scope.h"

#include <QUuid>

AmcBook::AmcBook(ProviderScope& scope)
    : scope(scope)
    , repository(scope.below<AmcRepository>())
{
}

QString AmcBook::newContractId()
{
    return QUuid::createUuid().toString(QUuid::WithoutBraces);
}

QFuture<std::optional<AmcContract>> AmcBook::contract(QString id)
{
    return repository.getById(std::move(id));
}

QFuture<QList<AmcComment>> AmcBook::comments(QString contractId)
{
    return repository.getComments(std::move(contractId));
}

FollowedRead* AmcBook::followContract(QObject* page, QString id, std::function<void()> read)
{
    // The feed matches by table; this filter narrows it to commits that may have written this
    // contract's own row or a comment row whose contract_id is this id.
    auto concerns = [contract = QSet<QString> { id }](const DatabaseChanges& changes) {
        return changes.mayHaveWritten(u"amc_contracts", u"id", contract)
            || changes.mayHaveWritten(u"amc_comments", u"contract_id", contract);
    };
    return new FollowedRead(scope.changes(), page, { QStringLiteral("amc_contracts"), QStringLiteral("amc_comments") },
                            std::move(concerns), std::move(read));
}

AmcContract AmcBook::contractFrom(const AmcEntry& entry, const std::optional<AmcContract>& existing) const
{
    const Clock& clock = scope.clock();
    AmcContract::Edit edit;
    edit.contractNumber = entry.contractNumber.trimmed();
    edit.notes = entry.notes.trimmed();
    edit.reminderDays = entry.reminderDays;
    // Text that Money::fromText cannot read is stored as Money(): "12,5x" stores Money(), not an
    // error.
    edit.amount = Money::fromText(entry.amount).value_or(Money());
    const QString customerName = entry.customerName.trimmed();
    const QString productName = entry.productName.trimmed();
    // For a new contract, create receives the trimmed names and dates, so the edit carries only
    // number, notes, reminder days and amount.
    if (!existing) {
        AmcContract fresh = AmcContract::create(customerName, entry.endDate, productName, entry.startDate, clock);
        // The form's drawn id replaces the one create gave, so a save sent twice writes one id
        // both times.
        fresh.id = entry.id;
        return fresh.copyWith(edit, clock);
    }
    // Only an existing contract gets names and dates through the edit, since create has not set
    // them for it.
    edit.customerName = customerName;
    edit.productName = productName;
    edit.startDate = entry.startDate;
    edit.endDate = entry.endDate;
    return existing->copyWith(edit, clock);
}

QFuture<void> AmcBook::store(std::optional<AmcContract> existing, AmcEntry entry)
{
    const AmcContract contract = contractFrom(entry, existing);
    // Whether to update or insert is chosen by `existing`, not by the entry's id: an entry with an
    // id but no existing contract is saved as new.
    return existing ? repository.update(contract) : repository.save(contract);
}

QFuture<void> AmcBook::setStatus(QString id, AmcStatus status)
{
    return repository.updateStatus(std::move(id), status);
}

QFuture<void> AmcBook::remove(QString id)
{
    return repository.deleteContract(std::move(id));
}

QFuture<void> AmcBook::addComment(QString contractId, QString text)
{
    return repository.addComment(std::move(contractId), std::move(text));
}
