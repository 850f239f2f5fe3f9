/*
 * Extends the screen fixture with helpers that store vendors, customers, products and transactions
 * straight through the repositories. Each call runs synchronously on the database helper and
 * returns what the repository gave back. The manual clock stamps transactions, and
 * addPartyDocument moves it forward before each document, so the documents get distinct, ascending
 * times. push() shows a screen in the navigator, and the popped and result fields keep what the
 * screen handed back.
 */
#pragma once

#include "data/repositories/customer_repository.h"
#include "data/repositories/product_repository.h"
#include "data/repositories/transaction_repository.h"
#include "data/repositories/vendor_repository.h"
#include "support/barcode_scanner_fake.h"
#include "support/scope_internals.h"
#include "support/screen_fixture.h"

// The screen fixture for the supplier and customer screens and purchase entry, with parties,
// products and sales to store and a scanner the test types on.
class PartyFixture : public ScreenFixture {
protected:
    PartyFixture()
        : ScreenFixture(QDateTime(QDate(2025, 3, 14), QTime(11, 0)), 1100)
    {
    }

    Vendor addVendor(const QString& name, const QString& phone = {}, const QString& email = {})
    {
        Vendor v;
        v.name = name;
        v.phone = phone;
        v.email = email;
        return addVendor(v);
    }

    // runSync waits until the insert has run on the database connection, so the returned vendor
    // can be used at once.
    Vendor addVendor(Vendor v)
    {
        VendorRepository& repository = internals(*scope).vendorRepository();
        return database.helper().runSync([&](QSqlDatabase& db) { return repository.insertVendorOn(db, v); });
    }

    Customer addCustomer(const QString& name, const QString& phone = {})
    {
        Customer c;
        c.name = name;
        c.phone = phone;
        CustomerRepository& repository = internals(*scope).customerRepository();
        return database.helper().runSync([&](QSqlDatabase& db) { return repository.insertCustomerOn(db, c); });
    }

    Product addProduct(const QString& name, double price, double stock, const QString& sku = {},
                       const QString& barcode = {})
    {
        Product p;
        p.name = name;
        p.price = Money::fromRupees(price);
        // The buy price is always 70% of the sale price: a price of 100 rupees gives a buy price
        // of 70.
        p.buyPrice = Money::fromRupees(price * 0.7);
        p.stock = stock;
        p.sku = sku;
        p.barcode = barcode;
        // Every product gets 18% GST and the unit "pcs", whatever the test passes.
        p.gstPercent = 18;
        p.unit = "pcs";
        ProductRepository& repository = internals(*scope).productRepository();
        return database.helper().runSync([&](QSqlDatabase& db) { return repository.insertProductOn(db, p); });
    }

    AppTransaction addTransaction(AppTransaction t)
    {
        // A missing creation time takes the clock's now. updatedAt always equals createdAt here.
        if (!t.createdAt.isValid())
            t.createdAt = clock.now();
        t.updatedAt = t.createdAt;
        TransactionRepository& repository = internals(*scope).transactionRepository();
        return database.helper().runSync([&](QSqlDatabase& db) { return repository.insertTransactionOn(db, t); });
    }

    // A document of a party stored a minute after the last, settled when paid covers its total,
    // with `lines` lines of 10 rupees each (2 units on the first, 1.5 on the others).
    AppTransaction addPartyDocument(const QString& partyId, const QString& partyName, const QString& partyType,
                                    TransactionType type, double total, double paid, int lines = 0)
    {
        AppTransaction t;
        t.type = type;
        // Paying 500 of a 500 total gives completed, paying 499 gives pending, and overpaying also
        // counts as completed.
        t.status = paid >= total ? TransactionStatus::completed : TransactionStatus::pending;
        t.partyId = partyId;
        t.partyName = partyName;
        t.partyType = partyType;
        t.totalAmount = Money::fromRupees(total);
        t.paidAmount = Money::fromRupees(paid);
        // With lines = 3 the quantities are 2, 1.5 and 1.5, with line totals of 20, 15 and 15
        // rupees. These lines are built apart from `total`, so totalAmount need not equal their
        // sum.
        for (int i = 0; i < lines; ++i) {
            TransactionItem item;
            item.productId = "p" + QString::number(i);
            item.productName = "Line " + QString::number(i);
            item.quantity = i == 0 ? 2 : 1.5;
            item.price = Money::fromRupees(10);
            item.total = Money::fromRupees(item.quantity * 10);
            t.items.append(item);
        }
        // The clock moves before storing, so on an untouched clock the first document is stamped
        // 11:01 and the next 11:02.
        clock.set(clock.now().addSecs(60));
        return addTransaction(t);
    }

    double stockOf(const QString& productId) { return storedStock(database.helper(), productId); }

    template <typename Screen>
    Screen* push(Screen* screen)
    {
        // The callback sets popped and keeps the value it receives in result.
        navigator.push(screen, &navigator, [this](const QVariant& value) {
            popped = true;
            result = value;
        });
        navigator.show();
        return screen;
    }

    ScriptedBarcodeScanner scanner;
    // Nothing resets popped or result, so after one pop they stay set across later pushes unless
    // the test clears them.
    bool popped = false;
    QVariant result;
};
