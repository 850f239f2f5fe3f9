#pragma once

// The list notifiers of products, customers, suppliers and transactions: each loads its list when
// first observed and offers the writes of its list. A write calls the repository, then reloads
// the list; a failed write reaches the caller and leaves the list (and everything else) as it
// was. None of them changes stock or any other list.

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

class CustomerRepository;
class TransactionRepository;
class VendorRepository;

// Every product, disabled ones too, by name. Its writes, and refreshProducts() after a document
// that changed some stock, read back only the rows they touched and patch them into the list
// held, telling its dependents as the read is asked (they read the stored rows beside it);
// invalidate() (the refresh action) reloads it whole.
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

    explicit ProductsNotifier(PlainProvider<ProductRepository>& repository, QObject* parent = nullptr);

    // Grows with every change of the list held (a load, a reload, a patch).
    quint64 revision() const { return revision_; }
    // The change that made the current revision, when it was a patch in place; otherwise none
    // (a load, or a patch that moved, added or dropped a product).
    const std::optional<RowsPatch>& lastPatch() const { return lastPatch_; }
    // True while invalidated() tells of a patch of known rows (a sale, an edit) rather than of a
    // change the whole list may hold: figures over rows no patch touches need not be read again.
    bool refreshingRows() const { return refreshingRows_; }

    // Reads the products of these ids and patches them into the list (a missing one leaves it);
    // reloads the whole list instead when none is held or the read fails.
    QFuture<void> refreshProducts(QStringList productIds);

    QFuture<void> add(Product product);
    QFuture<void> edit(Product product, ProductStockWrite stock = ProductStockWrite::write);
    QFuture<void> disable(QString productId);
    QFuture<void> remove(QString productId);

private:
    QFuture<void> patchAfter(QFuture<void> write, std::function<QStringList()> touched);

    PlainProvider<ProductRepository>& repository;
    quint64 revision_ = 0;
    std::optional<RowsPatch> lastPatch_;
    bool patching_ = false;
    bool refreshingRows_ = false;
};

// Every party of one table by name (customers, suppliers); a write reloads the list. Made for
// the two notifiers below in commerce_notifiers.cpp.
template <class Party, class Repository>
class PartyListNotifier : public ListNotifier<Party> {
public:
    explicit PartyListNotifier(PlainProvider<Repository>& repository, QObject* parent = nullptr);

    QFuture<void> add(Party party);
    QFuture<void> edit(Party party);

private:
    PlainProvider<Repository>& repository;
};

// Every customer by name.
class CustomersNotifier : public PartyListNotifier<Customer, CustomerRepository> {
public:
    using PartyListNotifier::PartyListNotifier;
};

// Every supplier by name.
class VendorsNotifier : public PartyListNotifier<Vendor, VendorRepository> {
public:
    using PartyListNotifier::PartyListNotifier;
};

// The number of stored transactions of every type. Lists of transactions read their rows a page
// at a time from the repository and follow this provider: whatever changes transactions
// invalidates it, and every list shown reads its pages again.
class TransactionsNotifier : public LoadedProvider<qint64> {
public:
    TransactionsNotifier(PlainProvider<TransactionRepository>& repository, LoadedProvider<HomeStats>& homeStats,
                         QObject* parent = nullptr);

    // Stores the document with its lines (id, number and times assigned), reloads the list and
    // the dashboard figures, and gives back the stored record.
    QFuture<AppTransaction> add(AppTransaction transaction);

private:
    PlainProvider<TransactionRepository>& repository;
    LoadedProvider<HomeStats>& homeStats;
};
