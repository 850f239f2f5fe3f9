#include "providers/sales_documents_reads.h"

#include "data/repositories/business_profile_repository.h"
#include "data/repositories/transaction_repository.h"
#include "providers/provider_scope.h"

SalesDocuments::Reads::Reads(ProviderScope& scope)
    : scope(scope)
{
}

QFuture<std::optional<AppTransaction>> SalesDocuments::Reads::load(QString id)
{
    return scope.transactionRepository().getTransaction(std::move(id));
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
