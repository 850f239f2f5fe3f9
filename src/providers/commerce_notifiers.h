#pragma once

// The list notifiers of products, customers, suppliers and transactions: each loads its list when
// first observed, offers the writes of its list and follows the change feed for what any write
// stored; a write's future settles once the list holds it. A failed write reaches the caller and
// leaves the list (and everything else) as it was. None of them changes stock or any other list.

#include "core/state/loaded_provider.h"
#include "core/state/plain_provider.h"
#include "data/models/app_transaction.h"
#include "data/models/customer.h"
#include "data/models/home_stats.h"
#include "data/models/product.h"
#include "data/models/vendor.h"
#include "data/repositories/product_repository.h"

#include <QStringList>
#include <functional>
#include <optional>

class ChangeFeed;
class CustomerRepository;
class TransactionRepository;
class VendorRepository;

// Every product, disabled ones too, by name. After a commit that wrote some products (its own
// writes, a document that changed stock) it reads back only the rows written and patches them into
// the list held, and after its own removals it drops the products removed; any other commit that
// removed a product, or one that wrote very many, reloads it whole, as invalidate() (the refresh
// action) does.
//
// A patch writes into the list held only the products that changed, so while no observer keeps a
// copy of the list the other products are not copied (a copy an observer keeps never changes).
// Observers that follow the list row by row read revision() and lastPatch() in changed().
class ProductsNotifier : public ListNotifier<Product> {
public:
    // The last change of the list, when it replaced some products where they stood: `rows` are
    // their indexes in the list (ascending), and the list was at revision `from` before it.
    struct RowsPatch {
        quint64 from = 0;
        QList<int> rows;
    };

    ProductsNotifier(PlainProvider<ProductRepository>& repository, ChangeFeed& changes, QObject* parent = nullptr);

    // Grows with every change of the list held (a load, a reload, a patch).
    quint64 revision() const { return revision_; }
    // The change that made the current revision, when it was a patch in place; otherwise none
    // (a load, or a patch that moved, added or dropped a product).
    const std::optional<RowsPatch>& lastPatch() const { return lastPatch_; }
    QFuture<void> add(Product product);
    QFuture<void> edit(Product product, ProductStockWrite stock = ProductStockWrite::write);
    QFuture<void> disable(QString productId);
    QFuture<void> remove(QString productId);

private:
    // Patches the rows a commit wrote, or reloads when it names none.
    QFuture<void> follow(const std::optional<QList<qint64>>& rowids);
    // Reads the products stored at these rowids and patches them into the list; reloads the whole
    // list instead when none is held or the read fails.
    QFuture<void> refreshRows(QList<qint64> rowids);
    // Reads these products again, dropping those no longer stored; reloads as refreshRows does.
    QFuture<void> refreshIds(QStringList ids);
    // Patches what read gives into the list: the products of ids, or of the rows read when none.
    QFuture<void> patchFrom(QFuture<QList<Product>> read, std::optional<QStringList> ids);
    // Settles with the write's outcome once the list holds what it wrote.
    QFuture<void> settleAfter(QFuture<void> write);

    PlainProvider<ProductRepository>& repository;
    quint64 revision_ = 0;
    std::optional<RowsPatch> lastPatch_;
    bool patching_ = false;
    // The ids remove() asked to delete whose write has not settled: a commit that only removed
    // products, no more of them than these, removed some of these.
    QStringList removing_;
    // What the last commit's patch or reload is doing; settled when it is in.
    QFuture<void> following_;
};

// Every party of one table by name (customers, suppliers); it follows its table. Made for
// the two notifiers below in commerce_notifiers.cpp.
template <class Party, class Repository>
class PartyListNotifier : public ListNotifier<Party> {
public:
    // table: the one the list reads, which it follows through the change feed.
    PartyListNotifier(PlainProvider<Repository>& repository, ChangeFeed& changes, const QString& table,
                      QObject* parent = nullptr);

    QFuture<void> add(Party party);
    QFuture<void> edit(Party party);

private:
    PlainProvider<Repository>& repository;
};

// Every customer by name.
class CustomersNotifier : public PartyListNotifier<Customer, CustomerRepository> {
public:
    CustomersNotifier(PlainProvider<CustomerRepository>& repository, ChangeFeed& changes, QObject* parent = nullptr)
        : PartyListNotifier(repository, changes, QStringLiteral("customers"), parent)
    {
    }
};

// Every supplier by name.
class VendorsNotifier : public PartyListNotifier<Vendor, VendorRepository> {
public:
    VendorsNotifier(PlainProvider<VendorRepository>& repository, ChangeFeed& changes, QObject* parent = nullptr)
        : PartyListNotifier(repository, changes, QStringLiteral("vendors"), parent)
    {
    }
};

// The number of stored transactions of every type. Lists of transactions read their rows a page
// at a time from the repository and follow this provider: whatever changes transactions
// invalidates it, and every list shown reads its pages again.
class TransactionsNotifier : public LoadedProvider<qint64> {
public:
    TransactionsNotifier(PlainProvider<TransactionRepository>& repository, ChangeFeed& changes,
                         QObject* parent = nullptr);

    // Stores the document with its lines (id, number and times assigned) and gives back the
    // stored record.
    QFuture<AppTransaction> add(AppTransaction transaction);

private:
    PlainProvider<TransactionRepository>& repository;
};
