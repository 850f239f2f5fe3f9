#pragma once

// The refunds of sales documents, for the items screen: the refunds a transaction's notes link,
// and issuing a refund. Made once per scope: scope.extension<SalesDocuments::Refunds>().

#include "providers/sales_documents.h"
#include "data/models/app_transaction.h"
#include "rules/refund_records.h"

#include <QFuture>
#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>
#include <optional>

// The refunds and returns a transaction's notes link, in the notes' order (none for a link
// whose record is gone), and what each of its lines has given back through them.
struct RefundHistory {
    QList<QPair<QString, std::optional<AppTransaction>>> links;
    QList<double> refunded; // one per line of the transaction
};

class SalesDocuments::Refunds {
public:
    explicit Refunds(ProviderScope& scope);

    // Reads the linked records of the transaction as the screen holds it.
    QFuture<RefundHistory> loadHistory(AppTransaction transaction);

    // Stores the refund record built for its source (referenceId) in one database transaction:
    // its lines are checked against what the source's lines can still give back as stored now
    // (a refund made meanwhile from another screen counts; more is refused), its amount is capped
    // at the source's stored total, the source's total and paid are lowered by it, the record is
    // stored with the fall of the source's paid amount as its paid amount, and the source's notes
    // gain its "[Refund: id]" line. A source whose amounts cannot be read is refused. On any
    // failure nothing is written. Gives back the stored
    // record, or none when nothing is left of the total (nothing is written then).
    QFuture<std::optional<AppTransaction>> issueRefund(AppTransaction refund);

    // The refund of the chosen lines of `source` as entered (see buildRefundRecord), made now
    // and stored as above.
    QFuture<std::optional<AppTransaction>> issueRefund(const AppTransaction& source, const QList<RefundChoice>& choices,
                                                       Money amount, const QString& reason, const QStringList& photos);

private:
    ProviderScope& scope;
};
