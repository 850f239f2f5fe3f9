/*
 * Loads a transaction's refund history and records new refunds, each as work run through the
 * scope's database helper with its transaction repository. loadHistory follows the refund marker
 * ids in a transaction's notes to the stored refunds, then works out the quantities they gave
 * back. issueRefund works inside one database transaction: it caps the refund at the source's
 * total, lowers the source, stores the refund record and appends its marker to the source's notes.
 * Once that succeeds, it tells the scope, and only when a record was stored.
 */
#include "providers/transaction_refunds.h"

#include "core/state/operation_error.h"
#include "core/state/when_ready.h"
#include "core/utils/money.h"
#include "core/utils/refund_markers.h"
#include "core/utils/sale_returns.h"
#include "data/database/database_helper.h"
#include "data/repositories/transaction_repository.h"
#include "providers/provider_scope.h"

#include <algorithm>

TransactionRefunds::TransactionRefunds(ProviderScope& scope)
    : scope(scope)
{
}

QFuture<RefundHistory> TransactionRefunds::loadHistory(AppTransaction transaction)
{
    TransactionRepository& transactions = scope.transactionRepository();
    return scope.database().run([&transactions, transaction = std::move(transaction)](QSqlDatabase& db) {
        RefundHistory history;
        QList<AppTransaction> found;
        // Every marker id gets a link, with no record when that refund is not found. Only the
        // records found count toward the quantities given back.
        for (const QString& id : refundMarkerIds(transaction.notes)) {
            std::optional<AppTransaction> record = transactions.getTransactionOn(db, id);
            if (record)
                found.append(*record);
            history.links.append({id, std::move(record)});
        }
        history.refunded = givenBackQuantities(transaction, found);
        return history;
    });
}

QFuture<std::optional<AppTransaction>> TransactionRefunds::issueRefund(AppTransaction refund)
{
    TransactionRepository& transactions = scope.transactionRepository();
    QFuture<std::optional<AppTransaction>> stored = scope.database().transaction(
        [&transactions, refund = std::move(refund)](QSqlDatabase& db) mutable -> std::optional<AppTransaction> {
            const std::optional<AppTransaction> source = transactions.getTransactionOn(db, refund.referenceId);
            if (!source)
                throw OperationError(QStringLiteral("The transaction no longer exists"));
            // Both amounts are rounded to paise and the source's total is floored at 0. For
            // example, a 150.004 refund against a 120 source rounds to 150.00 and is capped to
            // 120.
            const double amount =
                std::min(Money::roundToPaise(refund.totalAmount), std::max(0.0, Money::roundToPaise(source->totalAmount)));
            // A capped amount of 0 writes nothing and gives no record.
            if (amount <= 0)
                return std::nullopt;
            refund.totalAmount = amount;
            refund.paidAmount = amount;
            transactions.applyRefundToTransactionOn(db, source->id, amount);
            // The refund is inserted before the notes are appended, because the marker needs the
            // id the insert gives the record.
            AppTransaction record = transactions.insertTransactionOn(db, refund);
            transactions.appendNotesOn(db, source->id, refundMarker(record.id));
            return record;
        });
    // A refund capped to nothing comes back empty and does not reach scope.afterRefundRecorded.
    return afterSuccess(this, stored, [this](const std::optional<AppTransaction>& record) {
        if (record)
            scope.afterRefundRecorded();
    });
}
