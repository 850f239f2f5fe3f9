/*
 * Reads and writes refunds over the transaction repository. Both the history and the check on a
 * new refund go through readHistory, which follows the refund markers in a transaction's notes to
 * the records they name. issueRefund builds the record with the scope's clock when given choices,
 * then stores it in one database transaction against the source as stored.
 */
#include "providers/sales_documents_refunds.h"

#include "core/state/operation_error.h"
#include "core/state/when_ready.h"
#include "core/utils/money.h"
#include "rules/refund_markers.h"
#include "rules/sale_returns.h"
#include "rules/unreadable_document.h"
#include "data/database/database_helper.h"
#include "data/repositories/transaction_repository.h"
#include "providers/provider_scope.h"

#include <algorithm>

namespace {

// Unlike readWithReturns, keeps a link for every marker, with none for a record that is gone; only
// the records found feed the given-back quantities.
RefundHistory readHistory(QSqlDatabase& db, const TransactionRepository& transactions, const AppTransaction& transaction)
{
    RefundHistory history;
    QList<AppTransaction> found;
    for (const QString& id : refundMarkerIds(transaction.notes)) {
        std::optional<AppTransaction> record = transactions.getTransactionOn(db, id);
        if (record)
            found.append(*record);
        history.links.append({id, std::move(record)});
    }
    history.refunded = givenBackQuantities(transaction, found);
    return history;
}

} // namespace

SalesDocuments::Refunds::Refunds(ProviderScope& scope)
    : scope(scope)
{
}

QFuture<RefundHistory> SalesDocuments::Refunds::loadHistory(AppTransaction transaction)
{
    TransactionRepository& transactions = scope.transactionRepository();
    return scope.database().run([&transactions, transaction = std::move(transaction)](QSqlDatabase& db) {
        return readHistory(db, transactions, transaction);
    });
}

QFuture<std::optional<AppTransaction>> SalesDocuments::Refunds::issueRefund(const AppTransaction& source,
                                                                           const QList<RefundChoice>& choices,
                                                                           Money amount, const QString& reason,
                                                                           const QStringList& photos)
{
    // The clock is read at the call, before the transaction runs.
    return issueRefund(buildRefundRecord(source, choices, amount, reason, photos, scope.clock()()));
}

QFuture<std::optional<AppTransaction>> SalesDocuments::Refunds::issueRefund(AppTransaction refund)
{
    TransactionRepository& transactions = scope.transactionRepository();
    QFuture<std::optional<AppTransaction>> stored = scope.database().transaction(
        [&transactions, refund = std::move(refund)](QSqlDatabase& db) mutable -> std::optional<AppTransaction> {
            // The source is read again inside the transaction, not taken from the screen's copy.
            const std::optional<AppTransaction> source = transactions.getTransactionOn(db, refund.referenceId);
            if (!source)
                throw OperationError(QStringLiteral("The transaction no longer exists"));
            UnreadableDocument::checkTakesPayments(*source);
            // The screen that built the record may be stale: what has gone back since counts.
            checkCanGiveBack(*source, readHistory(db, transactions, *source).refunded, refund.items);
            // Capped at the source's total, and at 0 when that total is below 0: a refund of 50 on
            // a total of 30 becomes 30, and any refund on a total of 0 becomes 0 and is refused
            // below.
            const Money amount = std::min(refund.totalAmount, std::max(Money(), source->totalAmount));
            if (amount <= Money())
                return std::nullopt;
            refund.totalAmount = amount;
            // The cash that goes back: never more than the source had been paid.
            refund.paidAmount = transactions.applyRefundToTransactionOn(db, source->id, amount);
            // The record is stored after its paid amount is set, and its assigned id goes into the
            // source's marker.
            AppTransaction record = transactions.insertTransactionOn(db, refund);
            transactions.appendNotesOn(db, source->id, refundMarker(record.id));
            return record;
        });
    return stored;
}
