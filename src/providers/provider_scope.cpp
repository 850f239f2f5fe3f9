#include "providers/provider_scope.h"

#include "data/database/database_helper.h"
#include "data/repositories/business_profile_repository.h"
#include "data/repositories/customer_repository.h"
#include "data/repositories/product_repository.h"
#include "data/repositories/transaction_repository.h"
#include "data/repositories/vendor_repository.h"

ProviderScope::ProviderScope(DatabaseHelper& database, ProviderScopeOptions options, QObject* parent)
    : QObject(parent)
    , db(database)
    , clock_(options.clock ? options.clock : systemClock())
    , preferences(std::move(options.settings))
    , feed(database)
    , transactionRepositoryProvider([this] { return std::make_unique<TransactionRepository>(db, clock_); })
    , productRepositoryProvider([this] { return std::make_unique<ProductRepository>(db, clock_); })
    , customerRepositoryProvider([this] { return std::make_unique<CustomerRepository>(db, clock_); })
    , vendorRepositoryProvider([this] { return std::make_unique<VendorRepository>(db, clock_); })
    , businessProfileRepositoryProvider([this] { return std::make_unique<BusinessProfileRepository>(db, clock_); })
    , periodFilter(PeriodFilter::today)
    , homeStats([this] { return transactionRepository().getHomeStats(periodFilter.value()); })
    , products(productRepositoryProvider, feed)
    , customers(customerRepositoryProvider, feed)
    , vendors(vendorRepositoryProvider, feed)
    , transactions(transactionRepositoryProvider, feed)
    , businessProfile([this] { return businessProfileRepository().getProfile(); })
    , categories([this] { return productRepository().getAllCategories(); })
    , lowStockCount([this] { return productRepository().getLowStockCount(); })
    , leftOutProducts([this] { return productRepository().countLeftOutProducts(); })
    , invoices([this] { return transactionRepository().countTransactions(TransactionType::sale); })
    , quotations([this] { return transactionRepository().countTransactions(TransactionType::quotation); })
    , themeMode(preferences)
    , tabletMode(preferences)
    , landscapePreference(preferences)
    , defaultCategory(preferences)
{
    homeStats.dependsOn(periodFilter);
    const QString transactionsTable = QStringLiteral("transactions");
    const QString productsTable = QStringLiteral("products");
    feed.reloads(homeStats, { transactionsTable });
    feed.reloads(invoices, { transactionsTable });
    feed.reloads(quotations, { transactionsTable });
    feed.reloads(businessProfile, { QStringLiteral("business_profile") });
    feed.reloads(categories, { QStringLiteral("categories") });
    // Reloaded beside the rows the product list patches, keeping the count shown meanwhile: the
    // counter's banner neither hides nor moves the grid while the count is read again.
    feed.reloads(lowStockCount, { productsTable });
    // Rows without a readable id are never written by the program: only a whole reload of the list
    // (a refresh, a removal by another writer, a commit of very many rows) may find one, never a
    // patch of known rows.
    connect(&products, &ProviderBase::invalidated, &leftOutProducts, [this] { leftOutProducts.invalidate(); });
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

QFuture<bool> ProviderScope::fileHoldsShop()
{
    return businessProfileRepository().holdsShopRecords();
}

QFuture<AppTransaction> ProviderScope::recordSale(AppTransaction sale, QList<QPair<QString, double>> stockDecreases)
{
    TransactionRepository& sales = transactionRepository();
    ProductRepository& stock = productRepository();
    return db.transaction(
        [&sales, &stock, sale = std::move(sale), stockDecreases = std::move(stockDecreases)](QSqlDatabase& connection) {
            AppTransaction result = sales.insertTransactionOn(connection, sale);
            for (const auto& [productId, quantity] : stockDecreases)
                stock.adjustStockOn(connection, productId, -quantity);
            return result;
        });
}
