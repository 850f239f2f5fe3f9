#include "providers/provider_scope.h"

#include "data/database/database_helper.h"
#include "data/repositories/business_profile_repository.h"
#include "data/repositories/customer_repository.h"
#include "data/repositories/product_repository.h"
#include "data/repositories/transaction_repository.h"
#include "data/repositories/vendor_repository.h"

namespace {

constexpr int recentTransactionCount = 5;

} // namespace

ProviderScope::ProviderScope(DatabaseHelper& database, ProviderScopeOptions options, QObject* parent)
    : QObject(parent)
    , db(database)
    , clock_(options.clock ? options.clock : systemClock())
    , preferences(std::move(options.settings))
    , transactionRepositoryProvider([this] { return std::make_unique<TransactionRepository>(db, clock_); })
    , productRepositoryProvider([this] { return std::make_unique<ProductRepository>(db, clock_); })
    , customerRepositoryProvider([this] { return std::make_unique<CustomerRepository>(db, clock_); })
    , vendorRepositoryProvider([this] { return std::make_unique<VendorRepository>(db, clock_); })
    , businessProfileRepositoryProvider([this] { return std::make_unique<BusinessProfileRepository>(db, clock_); })
    , periodFilter(PeriodFilter::today)
    , homeStats([this] { return transactionRepository().getHomeStats(periodFilter.value()); })
    , products(productRepositoryProvider)
    , customers(customerRepositoryProvider)
    , vendors(vendorRepositoryProvider)
    , transactions(transactionRepositoryProvider, homeStats)
    , businessProfile([this] { return businessProfileRepository().getProfile(); })
    , categories([this] { return productRepository().getAllCategories(); })
    , lowStockCount([this] { return productRepository().getLowStockCount(); })
    , leftOutProducts([this] { return productRepository().countLeftOutProducts(); })
    , invoices([this] { return transactionRepository().countTransactions(TransactionType::sale); })
    , quotations([this] { return transactionRepository().countTransactions(TransactionType::quotation); })
    , recentTransactions([this] { return transactionRepository().getRecentTransactions(recentTransactionCount); })
    , themeMode(preferences)
    , tabletMode(preferences)
    , landscapePreference(preferences)
    , defaultCategory(preferences)
{
    homeStats.dependsOn(periodFilter);
    // Reloaded beside every change of the products, keeping the count shown meanwhile: the
    // counter's banner neither hides nor moves the grid while the count is read again.
    connect(&products, &ProviderBase::invalidated, &lowStockCount, [this] { lowStockCount.invalidate(); });
    // Rows without a readable id are never written by the program: only a whole reload finds new ones.
    connect(&products, &ProviderBase::invalidated, &leftOutProducts, [this] {
        if (!products.refreshingRows())
            leftOutProducts.invalidate();
    });
    recentTransactions.dependsOn(transactions);
}

ProviderScope::~ProviderScope()
{
    // Queued database work refers to the repositories: let it finish before they go, the
    // background loads of hidden report tabs included.
    const bool repositoriesMade = transactionRepositoryProvider.isMade() || productRepositoryProvider.isMade()
        || customerRepositoryProvider.isMade() || vendorRepositoryProvider.isMade()
        || businessProfileRepositoryProvider.isMade() || !extensions.empty();
    if (repositoriesMade)
        db.finishQueuedWork();
}

TransactionRepository& ProviderScope::transactionRepository()
{
    return transactionRepositoryProvider.get();
}

ProductRepository& ProviderScope::productRepository()
{
    return productRepositoryProvider.get();
}

CustomerRepository& ProviderScope::customerRepository()
{
    return customerRepositoryProvider.get();
}

VendorRepository& ProviderScope::vendorRepository()
{
    return vendorRepositoryProvider.get();
}

BusinessProfileRepository& ProviderScope::businessProfileRepository()
{
    return businessProfileRepositoryProvider.get();
}

void ProviderScope::productsChanged(const std::optional<QStringList>& productIds)
{
    if (productIds)
        products.refreshProducts(*productIds);
    else
        products.invalidate();
}

QStringList ProviderScope::productIdsOf(const AppTransaction& document)
{
    QStringList ids;
    for (const TransactionItem& item : document.items) {
        if (!item.productId.isEmpty() && !ids.contains(item.productId))
            ids.append(item.productId);
    }
    return ids;
}

void ProviderScope::afterCounterSale() { afterCounterSaleTouching(std::nullopt); }
void ProviderScope::afterCounterSale(const QStringList& productIds) { afterCounterSaleTouching(productIds); }
void ProviderScope::afterInvoiceSaved() { afterInvoiceSavedTouching(std::nullopt); }
void ProviderScope::afterInvoiceSaved(const QStringList& productIds) { afterInvoiceSavedTouching(productIds); }
void ProviderScope::afterReturnRecorded() { afterReturnRecordedTouching(std::nullopt); }
void ProviderScope::afterReturnRecorded(const QStringList& productIds) { afterReturnRecordedTouching(productIds); }
void ProviderScope::afterQuotationConverted() { afterQuotationConvertedTouching(std::nullopt); }
void ProviderScope::afterQuotationConverted(const QStringList& productIds)
{
    afterQuotationConvertedTouching(productIds);
}
void ProviderScope::afterPurchaseSaved() { afterPurchaseSavedTouching(std::nullopt); }
void ProviderScope::afterPurchaseSaved(const QStringList& productIds) { afterPurchaseSavedTouching(productIds); }

void ProviderScope::afterProductChanged(const QStringList& productIds)
{
    // The list's patch is followed by the low-stock count, which depends on it.
    products.refreshProducts(productIds);
}

void ProviderScope::afterCounterSaleTouching(const std::optional<QStringList>& productIds)
{
    productsChanged(productIds);
    homeStats.invalidate();
    invoices.invalidate();
    recentTransactions.invalidate();
}

void ProviderScope::afterInvoiceSavedTouching(const std::optional<QStringList>& productIds)
{
    productsChanged(productIds);
    homeStats.invalidate();
    invoices.invalidate();
    quotations.invalidate();
}

void ProviderScope::afterPaymentRecorded()
{
    transactions.invalidate();
    homeStats.invalidate();
    invoices.invalidate();
}

void ProviderScope::afterReturnRecordedTouching(const std::optional<QStringList>& productIds)
{
    productsChanged(productIds);
    transactions.invalidate();
    homeStats.invalidate();
    invoices.invalidate();
}

void ProviderScope::afterQuotationConvertedTouching(const std::optional<QStringList>& productIds)
{
    productsChanged(productIds);
    homeStats.invalidate();
    invoices.invalidate();
    quotations.invalidate();
}

void ProviderScope::afterRefundRecorded()
{
    transactions.invalidate();
    homeStats.invalidate();
    invoices.invalidate();
}

void ProviderScope::afterPurchaseSavedTouching(const std::optional<QStringList>& productIds)
{
    productsChanged(productIds);
    homeStats.invalidate();
}

void ProviderScope::afterPartyPayment()
{
    homeStats.invalidate();
}

void ProviderScope::afterProductChanged()
{
    lowStockCount.invalidate();
}

void ProviderScope::afterCategoryChanged()
{
    categories.invalidate();
}

void ProviderScope::afterCategoryDeleted()
{
    categories.invalidate();
    products.invalidate();
}

void ProviderScope::afterBusinessProfileSaved()
{
    businessProfile.invalidate();
}

QFuture<AppTransaction> ProviderScope::recordSale(AppTransaction sale, QList<QPair<QString, double>> stockDecreases)
{
    TransactionRepository& sales = transactionRepository();
    ProductRepository& stock = productRepository();
    QStringList sold;
    for (const auto& decrease : stockDecreases) {
        if (!sold.contains(decrease.first))
            sold.append(decrease.first);
    }
    QFuture<AppTransaction> stored = db.transaction(
        [&sales, &stock, sale = std::move(sale), stockDecreases = std::move(stockDecreases)](QSqlDatabase& connection) {
            AppTransaction result = sales.insertTransactionOn(connection, sale);
            for (const auto& [productId, quantity] : stockDecreases)
                stock.adjustStockOn(connection, productId, -quantity);
            return result;
        });
    return afterSuccess(this, stored, [this, sold](const AppTransaction&) {
        // What the counter shows is asked first.
        afterCounterSale(sold);
        transactions.invalidate();
        quotations.invalidate();
    });
}

QFuture<AppTransaction> ProviderScope::recordPurchase(AppTransaction purchase,
                                                      QList<QPair<QString, double>> stockIncreases)
{
    TransactionRepository& purchases = transactionRepository();
    ProductRepository& stock = productRepository();
    QStringList raised;
    for (const auto& increase : stockIncreases) {
        if (!raised.contains(increase.first))
            raised.append(increase.first);
    }
    QFuture<AppTransaction> stored = db.transaction(
        [&purchases, &stock, purchase = std::move(purchase),
         stockIncreases = std::move(stockIncreases)](QSqlDatabase& connection) {
            AppTransaction result = purchases.insertTransactionOn(connection, purchase);
            for (const auto& [productId, quantity] : stockIncreases)
                stock.adjustStockOn(connection, productId, quantity);
            return result;
        });
    return afterSuccess(this, stored, [this, raised](const AppTransaction&) {
        transactions.invalidate();
        if (raised.isEmpty())
            homeStats.invalidate();
        else
            afterPurchaseSaved(raised);
    });
}
