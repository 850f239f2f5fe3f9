/*
 * Implements the product, customer, vendor and transaction notifiers that the change feed keeps
 * current. ProductsNotifier patches its shown list from the rows a commit wrote. It counts a
 * revision per change and records the revision a row patch starts from with the positions it
 * replaced. Its writes settle once the feed's patch, kept in following_, has finished. The
 * customer and vendor lists and the transaction count reload when their table is written, and
 * their writes settle after that.
 */
#include "providers/commerce_notifiers.h"

#include "data/repositories/customer_repository.h"
#include "data/repositories/product_repository.h"
#include "data/repositories/transaction_repository.h"
#include "data/repositories/vendor_repository.h"
#include "providers/change_feed.h"
#include "providers/product_list_patch.h"

#include <QPromise>
#include <QScopedValueRollback>

ProductsNotifier::ProductsNotifier(PlainProvider<ProductRepository>& repository, ChangeFeed& changes,
                                   QObject* parent)
    : ListNotifier<Product>([&repository] { return repository->getAllProducts(); }, parent)
    , repository(repository)
    , following_(QtFuture::makeReadyFuture())
{
    // Connected before any observer, so they read the revision of what they are told about.
    connect(this, &ProviderBase::changed, this, [this] {
        // A patch's own changed signal is already counted in patchFrom, so it must neither bump
        // the revision again nor drop lastPatch_.
        if (patching_)
            return;
        // Any other change, such as a reload, is a new revision with no row patch that describes
        // it.
        ++revision_;
        lastPatch_.reset();
    });
    changes.follow(this, { QStringLiteral("products") }, [this](const DatabaseChanges& written) {
        const auto removed = written.removedRows(u"products");
        // A removal no larger than the deletions in flight here is patched by the ids in
        // removing_: with remove("a") pending and one row removed, refreshIds({"a"}) runs.
        // Anything else is patched by the rowids the commit wrote.
        if (removed && !removed->isEmpty() && removed->size() <= removing_.size())
            following_ = refreshIds(removing_);
        else
            following_ = follow(written.writtenRows(u"products"));
    });
}

QFuture<void> ProductsNotifier::follow(const std::optional<QList<qint64>>& rowids)
{
    // Without known rowids the whole list is invalidated, and the returned future is the load that
    // follows.
    if (rowids)
        return refreshRows(*rowids);
    invalidate();
    return settledLoad();
}

QFuture<void> ProductsNotifier::refreshRows(QList<qint64> rowids)
{
    // No rows written: nothing to patch, and the future is ready at once.
    if (rowids.isEmpty())
        return QtFuture::makeReadyFuture();
    // No value held and no observer: there is nothing to patch, so invalidating leaves the list to
    // a full load later.
    if (!state().value && !isObserved()) {
        invalidate();
        return QtFuture::makeReadyFuture();
    }
    return patchFrom(repository->getProductsByRowids(std::move(rowids)), std::nullopt);
}

QFuture<void> ProductsNotifier::refreshIds(QStringList ids)
{
    if (!state().value && !isObserved()) {
        invalidate();
        return QtFuture::makeReadyFuture();
    }
    return patchFrom(repository->getProductsByIds(ids), ids);
}

QFuture<void> ProductsNotifier::patchFrom(QFuture<QList<Product>> read, std::optional<QStringList> named)
{
    // The promise is finished on success and on failure alike, so what waits on following_ never
    // waits forever.
    auto promise = std::make_shared<QPromise<void>>();
    QFuture<void> done = promise->future();
    promise->start();
    whenReady(
        this, std::move(read),
        [this, promise, named = std::move(named)](const QList<Product>& rows) {
            QStringList ids;
            // Named ids, as for a removal, are patched even when the read returns none of them;
            // otherwise the ids are those of the rows read.
            if (named) {
                ids = *named;
            } else {
                for (const Product& row : rows)
                    ids.append(row.id);
            }
            bool patched = false;
            {
                // patching_ is set only while the patch runs and is restored by the rollback when
                // the scope ends.
                const QScopedValueRollback<bool> marking(patching_, true);
                patched = patchShownValue([&](QList<Product>& list) {
                    std::optional<QList<int>> replaced = patchProductList(list, ids, rows);
                    // The revision advances by one per patch, and lastPatch_ keeps the revision it
                    // started from only when patchProductList reports replaced positions.
                    const quint64 from = revision_++;
                    if (replaced)
                        lastPatch_ = RowsPatch { from, std::move(*replaced) };
                    else
                        lastPatch_.reset();
                });
            }
            // A shown value that could not be patched falls back to a full invalidate.
            if (!patched)
                invalidate();
            promise->finish();
        },
        [this, promise](const QString&) {
            // A failed read also falls back to invalidate, so the list is never left stale.
            invalidate();
            promise->finish();
        });
    return done;
}

QFuture<void> ProductsNotifier::settleAfter(QFuture<void> write)
{
    // The feed heard of the commit before the writer does, so following_ is its patch.
    return ::settleAfter(this, std::move(write), [this] { return following_; });
}

QFuture<void> ProductsNotifier::add(Product product)
{
    // The insert's result is converted to QFuture<void>, since the caller waits only for the list
    // to settle.
    return settleAfter(QFuture<void>(repository->insertProduct(std::move(product))));
}

QFuture<void> ProductsNotifier::edit(Product product, ProductStockWrite stock)
{
    return settleAfter(repository->updateProduct(std::move(product), stock));
}

QFuture<void> ProductsNotifier::disable(QString productId)
{
    return settleAfter(repository->disableProduct(std::move(productId)));
}

QFuture<void> ProductsNotifier::remove(QString productId)
{
    // The id is listed before the delete starts, so the feed's reaction to its commit finds it
    // there.
    removing_.append(productId);
    QFuture<void> write = repository->deleteProduct(productId);
    // Told of the commit before this: the removal's patch already has the id.
    auto* settled = new QFutureWatcher<void>(this);
    connect(settled, &QFutureWatcherBase::finished, this, [this, settled, productId] {
        settled->deleteLater();
        // removeOne drops one entry, so two removals of one id still in flight each keep their own
        // entry until they finish.
        removing_.removeOne(productId);
    });
    settled->setFuture(write);
    return settleAfter(std::move(write));
}

template <class Party, class Repository>
PartyListNotifier<Party, Repository>::PartyListNotifier(PlainProvider<Repository>& repository, ChangeFeed& changes,
                                                        const QString& table, QObject* parent)
    : ListNotifier<Party>([&repository] { return repository->getAll(); }, parent)
    , repository(repository)
{
    // The list reloads after any write to its table, whoever made it.
    changes.reloads(*this, { table });
}

template <class Party, class Repository>
QFuture<void> PartyListNotifier<Party, Repository>::add(Party party)
{
    // The add settles once the reload that follows the commit has loaded.
    return this->reloadAfter(QFuture<void>(repository->insert(std::move(party))));
}

template <class Party, class Repository>
QFuture<void> PartyListNotifier<Party, Repository>::edit(Party party)
{
    return this->reloadAfter(QFuture<void>(repository->update(std::move(party))));
}

// The template's members are defined only in this file, so these are the two kinds that can be
// used.
template class PartyListNotifier<Customer, CustomerRepository>;
template class PartyListNotifier<Vendor, VendorRepository>;

TransactionsNotifier::TransactionsNotifier(PlainProvider<TransactionRepository>& repository, ChangeFeed& changes,
                                           QObject* parent)
    : LoadedProvider<qint64>([&repository] { return repository->countTransactions(); }, parent)
    , repository(repository)
{
    // The count is read again after any write to transactions.
    changes.reloads(*this, { QStringLiteral("transactions") });
}

QFuture<AppTransaction> TransactionsNotifier::add(AppTransaction transaction)
{
    // The returned future carries the stored transaction once the count has loaded again after its
    // commit.
    return settleAfter(this, repository->insertTransaction(std::move(transaction)), [this] { return settledLoad(); });
}
