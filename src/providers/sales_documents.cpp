/*
 * Implements the sales door's writes and its one read of a sale with its returns, each as a lambda
 * handed to the scope's database helper. Only saveQuotation goes through the transactions
 * provider. The others take the repositories by reference, move their arguments into the lambda
 * and, for returns and conversions, copy the scope's clock. readWithReturns is shared by
 * loadWithReturns and recordReturn, so both reckon what each line has given back the same way:
 * from the records the sale's notes link.
 */
#include "providers/sales_documents.h"

#include "core/state/operation_error.h"
#include "core/state/when_ready.h"
#include "rules/quotation_conversion.h"
#include "rules/refund_markers.h"
#include "rules/sale_payments.h"
#include "rules/unreadable_document.h"
#include "data/database/database_helper.h"
#include "data/repositories/product_repository.h"
#include "data/repositories/transaction_repository.h"
#include "providers/provider_scope.h"

namespace {

// Reads the transaction, then each record a refund marker in its notes names. A marker whose
// record is gone is dropped, so linked can hold fewer records than the notes have markers. Gives
// none when the transaction itself is gone.
std::optional<SaleWithReturns> readWithReturns(QSqlDatabase& db, const TransactionRepository& transactions,
                                               const QString& id)
{
    std::optional<AppTransaction> source = transactions.getTransactionOn(db, id);
    if (!source)
        return std::nullopt;
    QList<AppTransaction> linked;
    for (const QString& markerId : refundMarkerIds(source->notes)) {
        if (std::optional<AppTransaction> record = transactions.getTransactionOn(db, markerId))
            linked.append(*record);
    }
    SaleWithReturns result;
    // Computed before the moves below, which empty source and linked.
    result.givenBack = givenBackQuantities(*source, linked);
    result.transaction = std::move(*source);
    result.linked = std::move(linked);
    return result;
}

} // namespace

SalesDocuments::SalesDocuments(ProviderScope& scope)
    : scope(scope)
{
}

QFuture<AppTransaction> SalesDocuments::saveInvoice(AppTransaction sale, QList<QPair<QString, double>> stockDecreases)
{
    TransactionRepository& sales = scope.transactionRepository();
    ProductRepository& stock = scope.productRepository();
    // The lambda runs after saveInvoice returns, so it owns the sale and the decreases by moving
    // them in. The insert and every stock change share one transaction.
    return scope.database().transaction(
        [&sales, &stock, sale = std::move(sale), stockDecreases = std::move(stockDecreases)](QSqlDatabase& db) {
            AppTransaction result = sales.insertTransactionOn(db, sale);
            // adjustStockOn takes a signed change: a decrease of 2 becomes -2.
            for (const auto& [productId, quantity] : stockDecreases)
                stock.adjustStockOn(db, productId, -quantity);
            return result;
        });
}

QFuture<AppTransaction> SalesDocuments::saveQuotation(AppTransaction quotation)
{
    // No database transaction is opened here; the provider's add does the storing.
    return scope.transactionsProvider().add(std::move(quotation));
}

QFuture<std::optional<SaleWithReturns>> SalesDocuments::loadWithReturns(QString id)
{
    TransactionRepository& transactions = scope.transactionRepository();
    // run, not transaction: this only reads.
    return scope.database().run(
        [&transactions, id = std::move(id)](QSqlDatabase& db) { return readWithReturns(db, transactions, id); });
}

QFuture<void> SalesDocuments::recordPayment(AppTransaction loaded, Money amount)
{
    TransactionRepository& transactions = scope.transactionRepository();
    return scope.database().transaction(
        [&transactions, loaded = std::move(loaded), amount](QSqlDatabase& db) {
            // Neither the sale as loaded nor as stored now may have amounts that cannot be read.
            UnreadableDocument::checkTakesPayments(loaded);
            if (const std::optional<AppTransaction> stored = transactions.getTransactionOn(db, loaded.id))
                UnreadableDocument::checkTakesPayments(*stored);
            // The new paid amount is reckoned from the copy as loaded: paid 40 of a total of 100
            // plus 30 stores 70, while plus 80 is held at 100.
            transactions.updatePaidAmountOn(db, loaded.id, paidAfterPayment(loaded, amount));
        });
}

QFuture<std::optional<ReturnPlan>> SalesDocuments::recordReturn(QString saleId, QList<double> quantities)
{
    TransactionRepository& transactions = scope.transactionRepository();
    ProductRepository& products = scope.productRepository();
    // The clock is copied and called inside the write, so the return is dated when the transaction
    // runs, not when it was asked.
    const Clock clock = scope.clock();
    return scope.database().transaction(
        [&transactions, &products, clock, saleId = std::move(saleId),
         quantities = std::move(quantities)](QSqlDatabase& db) -> std::optional<ReturnPlan> {
            // The sale and its returns are read again inside the transaction, so returns stored
            // since the screen loaded count against the quantities.
            std::optional<SaleWithReturns> sale = readWithReturns(db, transactions, saleId);
            if (!sale)
                throw OperationError(QStringLiteral("The sale no longer exists"));
            // planReturn gives none when there is nothing to return; the lambda then leaves before
            // any write.
            std::optional<ReturnPlan> plan = planReturn(sale->transaction, sale->givenBack, quantities, clock());
            if (!plan)
                return std::nullopt;
            // A product deleted since the sale is returned without a stock change.
            for (const TransactionItem& line : plan->record.items) {
                if (!line.productId.isEmpty())
                    products.adjustStockOn(db, line.productId, line.quantity);
            }
            // The cash that goes back: never more than the sale had been paid.
            plan->record.paidAmount = transactions.applyRefundToTransactionOn(db, saleId, plan->amount);
            // The stored copy replaces the plan's record, so the id assigned on insert is the one
            // the sale's notes link next.
            plan->record = transactions.insertTransactionOn(db, plan->record);
            transactions.appendNotesOn(db, saleId, refundMarker(plan->record.id));
            // Set by planReturn when each returned line has now gone back in full.
            if (plan->sourceRefunded)
                transactions.updateTransactionStatusOn(db, saleId, TransactionStatus::refunded);
            return plan;
        });
}

QFuture<AppTransaction> SalesDocuments::convertQuotation(QString quotationId, PaymentMethod method, Money amountPaid)
{
    TransactionRepository& transactions = scope.transactionRepository();
    ProductRepository& products = scope.productRepository();
    const Clock clock = scope.clock();
    return scope.database().transaction(
        [&transactions, &products, clock, quotationId = std::move(quotationId), method,
         amountPaid](QSqlDatabase& db) {
            const std::optional<AppTransaction> quotation = transactions.getTransactionOn(db, quotationId);
            // A record of any other type with this id is refused as if it were gone.
            if (!quotation || quotation->type != TransactionType::quotation)
                throw OperationError(QStringLiteral("The quotation no longer exists"));
            // Checked inside the same transaction that marks it converted, so of two conversions
            // of one quotation only one finds it pending.
            if (quotation->status != TransactionStatus::pending)
                throw OperationError(QStringLiteral("The quotation is already %1").arg(toText(quotation->status)));
            AppTransaction sale =
                transactions.insertTransactionOn(db, saleFromQuotation(*quotation, method, amountPaid, clock()));
            for (const TransactionItem& line : sale.items) {
                if (!line.productId.isEmpty())
                    products.adjustStockOn(db, line.productId, -line.quantity);
            }
            // Marked last, so a failure in the insert or a stock change leaves the quotation
            // pending.
            transactions.updateTransactionStatusOn(db, quotationId, TransactionStatus::converted);
            return sale;
        });
}
