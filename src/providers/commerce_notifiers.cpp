#include "providers/commerce_notifiers.h"

#include "data/repositories/customer_repository.h"
#include "data/repositories/product_repository.h"
#include "data/repositories/transaction_repository.h"
#include "data/repositories/vendor_repository.h"

ProductsNotifier::ProductsNotifier(PlainProvider<ProductRepository>& repository, QObject* parent)
    : ListNotifier<Product>([&repository] { return repository->getAllProducts(); }, parent)
    , repository(repository)
{
}

QFuture<void> ProductsNotifier::add(Product product)
{
    return reloadAfter(QFuture<void>(repository->insertProduct(std::move(product))));
}

QFuture<void> ProductsNotifier::edit(Product product)
{
    return reloadAfter(repository->updateProduct(std::move(product)));
}

QFuture<void> ProductsNotifier::disable(QString productId)
{
    return reloadAfter(repository->disableProduct(std::move(productId)));
}

QFuture<void> ProductsNotifier::remove(QString productId)
{
    return reloadAfter(repository->deleteProduct(std::move(productId)));
}

CustomersNotifier::CustomersNotifier(PlainProvider<CustomerRepository>& repository, QObject* parent)
    : ListNotifier<Customer>([&repository] { return repository->getAllCustomers(); }, parent)
    , repository(repository)
{
}

QFuture<void> CustomersNotifier::add(Customer customer)
{
    return reloadAfter(QFuture<void>(repository->insertCustomer(std::move(customer))));
}

QFuture<void> CustomersNotifier::edit(Customer customer)
{
    return reloadAfter(QFuture<void>(repository->updateCustomer(std::move(customer))));
}

VendorsNotifier::VendorsNotifier(PlainProvider<VendorRepository>& repository, QObject* parent)
    : ListNotifier<Vendor>([&repository] { return repository->getAllVendors(); }, parent)
    , repository(repository)
{
}

QFuture<void> VendorsNotifier::add(Vendor vendor)
{
    return reloadAfter(QFuture<void>(repository->insertVendor(std::move(vendor))));
}

QFuture<void> VendorsNotifier::edit(Vendor vendor)
{
    return reloadAfter(QFuture<void>(repository->updateVendor(std::move(vendor))));
}

TransactionsNotifier::TransactionsNotifier(PlainProvider<TransactionRepository>& repository,
                                           LoadedProvider<HomeStats>& homeStats, QObject* parent)
    : ListNotifier<AppTransaction>([&repository] { return repository->getAllTransactions(); }, parent)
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
