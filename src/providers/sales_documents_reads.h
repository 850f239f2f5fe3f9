#pragma once

// What the sales screens read beside their providers: one stored document, a page of a list of
// documents, and what a shared document is printed with. Each read goes to the database when it
// is asked, so it holds what was stored by then. Made once per scope:
// scope.extension<SalesDocuments::Reads>().

#include "providers/sales_documents.h"
#include "data/models/app_transaction.h"
#include "data/models/business_profile.h"
#include "data/models/invoice_template.h"
#include "data/models/transaction_page.h"

#include <QFuture>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

class FollowedRead;
class QObject;

class SalesDocuments::Reads {
public:
    explicit Reads(ProviderScope& scope);

    // The transaction with its lines; none for an unknown id.
    QFuture<std::optional<AppTransaction>> load(QString id);
    // What a document's page reads, read again after each commit that wrote one of the documents
    // shown() names (the page's own and the records it links) or their lines: a payment, a
    // return and its refund record, a conversion; see followed_read.h.
    FollowedRead* followDocuments(QObject* page, std::function<QStringList()> shown, std::function<void()> read);

    // `limit` rows of the list on `side` of `from` (none: from the newest); `withTotal` with a
    // figure brings the figure's total with the rows.
    QFuture<TransactionPage> page(TransactionListQuery query, std::optional<TransactionPageKey> from, PageSide side,
                                  int limit, bool withTotal = false);

    // The business profile as stored now, for a document about to be printed.
    QFuture<std::optional<BusinessProfile>> businessProfile();

private:
    ProviderScope& scope;
};
