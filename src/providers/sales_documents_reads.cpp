/*
 * Forwards the sales screens' reads to the repositories and builds a FollowedRead for a document
 * page. The FollowedRead watches the transactions and transaction_items tables. Its filter
 * decides, at each commit, whether the documents the page shows may have been written.
 */
#include "providers/sales_documents_reads.h"

#include "data/repositories/business_profile_repository.h"
#include "data/repositories/transaction_repository.h"
#include "providers/followed_read.h"
#include "providers/provider_scope.h"

SalesDocuments::Reads::Reads(ProviderScope& scope)
    : scope(scope)
{
}

QFuture<std::optional<AppTransaction>> SalesDocuments::Reads::load(QString id)
{
    return scope.transactionRepository().getTransaction(std::move(id));
}

FollowedRead* SalesDocuments::Reads::followDocuments(QObject* page, std::function<QStringList()> shown,
                                                      std::function<void()> read)
{
    // shown() is called again at each commit, so documents the page links after it was built count
    // too.
    auto concerns = [shown = std::move(shown)](const DatabaseChanges& changes) {
        const QStringList ids = shown();
        const QSet<QString> documents(ids.cbegin(), ids.cend());
        // A commit concerns the page if it may have written a transactions row with one of the
        // ids, or a line whose transaction_id is one.
        return changes.mayHaveWritten(u"transactions", u"id", documents)
            || changes.mayHaveWritten(u"transaction_items", u"transaction_id", documents);
    };
    // The two tables listed here are the same two the filter above checks.
    return new FollowedRead(scope.changes(), page, { QStringLiteral("transactions"), QStringLiteral("transaction_items") },
                            std::move(concerns), std::move(read));
}

QFuture<TransactionPage> SalesDocuments::Reads::page(TransactionListQuery query, std::optional<TransactionPageKey> from,
                                                      PageSide side, int limit, bool withTotal)
{
    return scope.transactionRepository().getTransactionPage(std::move(query), std::move(from), side, limit, withTotal);
}

QFuture<std::optional<BusinessProfile>> SalesDocuments::Reads::businessProfile()
{
    return scope.businessProfileRepository().getProfile();
}
