#pragma once

// What a test reaches below the doors of a scope: its database and repositories (the staff
// room's too, and those the scope keeps one of, through extension<T>()), to store the rows a case
// starts from and read back what a write left, and the list notifiers' own writes, to test a
// notifier apart from its door. The program reaches them only through the doors.

#include "data/models/app_transaction.h"
#include "data/models/customer.h"
#include "data/models/product.h"
#include "data/models/vendor.h"
#include "data/models/staff.h"
#include "providers/provider_scope.h"
#include "providers/staff_providers.h"

struct ScopeInternals {
    ProviderScope& scope;

    DatabaseHelper& database() { return scope.database(); }
    TransactionRepository& transactionRepository() { return scope.transactionRepository(); }
    ProductRepository& productRepository() { return scope.productRepository(); }
    CustomerRepository& customerRepository() { return scope.customerRepository(); }
    VendorRepository& vendorRepository() { return scope.vendorRepository(); }
    BusinessProfileRepository& businessProfileRepository() { return scope.businessProfileRepository(); }
    // The scope's one repository or service of its kind, as the providers room has it.
    template <typename T>
    T& extension()
    {
        return scope.below<T>();
    }

    QFuture<void> addProduct(Product product) { return scope.productsProvider().add(std::move(product)); }
    QFuture<void> editProduct(Product product) { return scope.productsProvider().edit(std::move(product)); }
    QFuture<void> disableProduct(QString id) { return scope.productsProvider().disable(std::move(id)); }
    QFuture<void> removeProduct(QString id) { return scope.productsProvider().remove(std::move(id)); }
    QFuture<AppTransaction> addTransaction(AppTransaction transaction)
    {
        return scope.transactionsProvider().add(std::move(transaction));
    }

    struct StaffRoom {
        StaffProviders& providers;

        StaffRepository& staffRepository() { return providers.staffRepository(); }
        StaffAttendanceRepository& staffAttendanceRepository() { return providers.staffAttendanceRepository(); }
        StaffLeaveRepository& staffLeaveRepository() { return providers.staffLeaveRepository(); }
        StaffTaskRepository& staffTaskRepository() { return providers.staffTaskRepository(); }
        HolidayRepository& holidayRepository() { return providers.holidayRepository(); }

        QFuture<void> addStaff(Staff staff) { return providers.staffProvider().add(std::move(staff)); }
        QFuture<void> editStaff(Staff staff) { return providers.staffProvider().edit(std::move(staff)); }
        QFuture<void> removeStaff(QString id) { return providers.staffProvider().remove(std::move(id)); }
    };
};

inline ScopeInternals internals(ProviderScope& scope)
{
    return ScopeInternals{scope};
}

inline ScopeInternals::StaffRoom internals(StaffProviders& providers)
{
    return ScopeInternals::StaffRoom{providers};
}
