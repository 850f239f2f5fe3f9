#include "providers/commerce_notifiers.h"

#include "data/repositories/customer_repository.h"
#include "data/repositories/product_repository.h"
#include "data/repositories/transaction_repository.h"
#include "data/repositories/vendor_repository.h"
#include "providers/product_list_patch.h"

#include <QPromise>
#include <QScopedValueRollback>

ProductsNotifier::ProductsNotifier(PlainProvider<ProductRepository>& repository, QObject* parent)
    : ListNotifier<Product>([&repository] { return repository->getAllProducts(); }, parent)
    , repository(repository)
{
    // Connected before any observer, so they read the revision of what they are told about.
    connect(this, &ProviderBase::changed, this, [this] {
        if (patching_)
            return;
        ++revision_;
        lastPatch_.reset();
    });
}

QFuture<void> ProductsNotifier::refreshProducts(QStringList productIds)
{
    productIds.removeDuplicates();
    productIds.removeAll(QString());
    if (productIds.isEmpty())
        return QtFuture::makeReadyFuture();
    auto promise = std::make_shared<QPromise<void>>();
    QFuture<void> done = promise->future();
    promise->start();
    QFuture<QList<Product>> rows = repository->getProductsByIds(productIds);
    // The rows are stored already: what follows the list (the low-stock count) reads them now,
    // beside the patch's read, rather than after the patch and everything its observers redraw.
    {
        const QScopedValueRollback<bool> refreshing(refreshingRows_, true);
        emit invalidated();
    }
    whenReady(
        this, rows,
        [this, productIds, promise](const QList<Product>& rows) {
            bool patched = false;
            {
                const QScopedValueRollback<bool> marking(patching_, true);
                patched = patchShownValue([&](QList<Product>& list) {
                    std::optional<QList<int>> replaced = patchProductList(list, productIds, rows);
                    const quint64 from = revision_++;
                    if (replaced)
                        lastPatch_ = RowsPatch { from, std::move(*replaced) };
                    else
                        lastPatch_.reset();
                });
            }
            if (!patched)
                invalidate();
            promise->finish();
        },
        [this, promise](const QString&) {
            invalidate();
            promise->finish();
        });
    return done;
}

// A write's future settles once the rows it touched are patched into the list (or with the
// write's error, leaving the list as it was).
QFuture<void> ProductsNotifier::patchAfter(QFuture<void> write, std::function<QStringList()> touched)
{
    auto promise = std::make_shared<QPromise<void>>();
    QFuture<void> done = promise->future();
    promise->start();
    whenReady(
        this, write,
        [this, promise, touched = std::move(touched)] {
            whenReady(this, refreshProducts(touched()), [promise] { promise->finish(); });
        },
        [promise, write](const QString&) mutable {
            try {
                write.waitForFinished(); // settled: rethrows its error
            } catch (...) {
                promise->setException(std::current_exception());
            }
            promise->finish();
        });
    return done;
}

QFuture<void> ProductsNotifier::add(Product product)
{
    QFuture<Product> stored = repository->insertProduct(std::move(product));
    return patchAfter(QFuture<void>(stored), [stored] { return QStringList { stored.result().id }; });
}

QFuture<void> ProductsNotifier::edit(Product product, ProductStockWrite stock)
{
    const QString id = product.id;
    return patchAfter(repository->updateProduct(std::move(product), stock), [id] { return QStringList { id }; });
}

QFuture<void> ProductsNotifier::disable(QString productId)
{
    return patchAfter(repository->disableProduct(productId), [productId] { return QStringList { productId }; });
}

QFuture<void> ProductsNotifier::remove(QString productId)
{
    return patchAfter(repository->deleteProduct(productId), [productId] { return QStringList { productId }; });
}

template <class Party, class Repository>
PartyListNotifier<Party, Repository>::PartyListNotifier(PlainProvider<Repository>& repository, QObject* parent)
    : ListNotifier<Party>([&repository] { return repository->getAll(); }, parent)
    , repository(repository)
{
}

template <class Party, class Repository>
QFuture<void> PartyListNotifier<Party, Repository>::add(Party party)
{
    return this->reloadAfter(QFuture<void>(repository->insert(std::move(party))));
}

template <class Party, class Repository>
QFuture<void> PartyListNotifier<Party, Repository>::edit(Party party)
{
    return this->reloadAfter(QFuture<void>(repository->update(std::move(party))));
}

template class PartyListNotifier<Customer, CustomerRepository>;
template class PartyListNotifier<Vendor, VendorRepository>;

TransactionsNotifier::TransactionsNotifier(PlainProvider<TransactionRepository>& repository,
                                           LoadedProvider<HomeStats>& homeStats, QObject* parent)
    : LoadedProvider<qint64>([&repository] { return repository->countTransactions(); }, parent)
    , repository(repository)
    , homeStats(homeStats)
{
}

QFuture<AppTransaction> TransactionsNotifier::add(AppTransaction transaction)
{
    return afterSuccess(this, repository->insertTransaction(std::move(transaction)), [this](const AppTransaction&) {
        invalidate();
        homeStats.invalidate();
    });
}
