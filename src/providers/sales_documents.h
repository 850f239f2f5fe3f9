#pragma once

// The sales door: the writes of sales documents, a sale at the counter or from the editor, a
// quotation, a further payment, a return and a conversion. A sale with its stock, a return and a
// conversion each run in one database transaction, so a failure changes nothing; what shows each
// write follows the change feed. Made once per scope: scope.extension<SalesDocuments>(). Its
// family: SalesDocuments::Reads (sales_documents_reads.h), what the sales screens read, and
// SalesDocuments::Refunds (sales_documents_refunds.h), the refunds of the items screen.

#include "rules/sale_returns.h"
#include "data/models/app_transaction.h"
#include "data/models/payment_method.h"

#include <QFuture>
#include <QList>
#include <QObject>
#include <QPair>
#include <QString>
#include <optional>

class ProviderScope;

// A sale or purchase with what each of its lines has already given back.
struct SaleWithReturns {
    AppTransaction transaction;
    QList<double> givenBack;     // one per line
    QList<AppTransaction> linked; // the records its notes link that still exist, in the notes' order
};

class SalesDocuments : public QObject {
    Q_OBJECT
public:
    class Reads;
    class Refunds;

    explicit SalesDocuments(ProviderScope& scope);

    // Every sale's one road, the counter's and the editor's: stores the sale and lowers the stock
    // of each (product id, quantity) pair, not below 0, in one database transaction, so on any
    // failure nothing is stored and the error reaches the caller. Gives back the stored record
    // (id and number assigned).
    QFuture<AppTransaction> saveInvoice(AppTransaction sale, QList<QPair<QString, double>> stockDecreases);

    // Stores the quotation; no stock changes. Settles once the transactions list holds it.
    // Gives back the stored record.
    QFuture<AppTransaction> saveQuotation(AppTransaction quotation);

    // The transaction with its lines and the returns its notes link; none for an unknown id.
    QFuture<std::optional<SaleWithReturns>> loadWithReturns(QString id);

    // Pays `amount` (above 0) on the sale as loaded: the paid amount becomes loaded paid +
    // amount, held to the total. The status stays as it is. Refused when the sale's amounts, as
    // loaded or as stored, cannot be read.
    QFuture<void> recordPayment(AppTransaction loaded, Money amount);

    // Returns `quantities` (one per line of the stored sale): raises the stock of each returned
    // product, stores the RETURN, lowers the sale's total, links the return in its notes and
    // marks it REFUNDED when each returned line has now gone back in full. Quantities are checked
    // against what each line can still give back at the moment of the write; a sale whose amounts
    // cannot be read is refused. Gives back the
    // stored return, none when every quantity is 0 (nothing is written then).
    QFuture<std::optional<ReturnPlan>> recordReturn(QString saleId, QList<double> quantities);

    // Stores the sale made from the quotation, lowers the stock of its products (not below 0)
    // and marks the quotation CONVERTED; refused when the quotation is no longer PENDING, so a
    // second conversion never makes a second sale. Gives back the stored sale.
    QFuture<AppTransaction> convertQuotation(QString quotationId, PaymentMethod method, Money amountPaid);

private:
    ProviderScope& scope;
};
