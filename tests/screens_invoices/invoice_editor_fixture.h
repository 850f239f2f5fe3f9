/*
 * Sets up a gtest fixture with a temporary database, a provider scope over that database, and a
 * navigator whose first route is a bare widget, so that the invoice editor can be pushed over it
 * and popped back off. The helpers insert products and customers through the scope's repositories
 * and wait for each insert to finish. Other helpers read stored rows and stock, and look up child
 * widgets or the message bar text of the open editor. Call open() before find() or messageText();
 * both give empty results while no editor is open. The pop callback records the editor's outcome
 * in closed and result.
 */
#pragma once

#include "ui/kit/message_bar.h"
#include "ui/kit/navigator.h"
#include "data/database/sql.h"
#include "data/repositories/customer_repository.h"
#include "data/repositories/product_repository.h"
#include "providers/provider_scope.h"
#include "screens/invoices/create_invoice_screen.h"
#include "support/barcode_scanner_fake.h"
#include "support/scope_internals.h"
#include "support/stored_rows.h"
#include "support/temp_database.h"
#include "support/wait_until.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QTest>
#include <gtest/gtest.h>
#include <memory>

// An invoice editor pushed over a home route in a navigator, over a fresh database.
class InvoiceEditorTest : public ::testing::Test {
protected:
    InvoiceEditorTest()
        : scope(database.helper())
    {
        navigator.resize(1280, 800);
        // The bare widget is the route under every editor, so popping an editor leaves the
        // navigator with a page to show.
        navigator.push(new QWidget);
    }

    ~InvoiceEditorTest() override
    {
        // Closes every other visible top-level window a test left behind, so it cannot carry into
        // the next test.
        for (QWidget* w : QApplication::topLevelWidgets()) {
            if (w != &navigator && w->isVisible())
                w->close();
        }
    }

    Product addProduct(const QString& name, double price, double stock, double gst = 0, const QString& sku = {},
                       const QString& barcode = {}, double minStock = 0)
    {
        Product p;
        p.name = name;
        p.price = Money::fromRupees(price);
        p.stock = stock;
        p.gstPercent = gst;
        p.sku = sku;
        p.barcode = barcode;
        p.minStock = minStock;
        // Unit, description and warranty are fixed so that only the values a test passes vary
        // between products.
        p.unit = "pcs";
        p.description = name + " description";
        p.warrantyInfo = "6 months";
        ProductRepository& repository = internals(scope).productRepository();
        // The returned product is the one insertProductOn gives back, which a test then hands to
        // the editor.
        return database.helper().runSync([&](QSqlDatabase& db) { return repository.insertProductOn(db, p); });
    }

    Customer addCustomer(const QString& name, const QString& phone = {}, const QString& email = {},
                         const QString& address = {})
    {
        Customer c;
        c.name = name;
        c.phone = phone;
        c.email = email;
        c.address = address;
        CustomerRepository& repository = internals(scope).customerRepository();
        return database.helper().runSync([&](QSqlDatabase& db) { return repository.insertCustomerOn(db, c); });
    }

    // Opens the editor; its result lands in `result`.
    CreateInvoiceScreen* open(CreateInvoiceScreen::Options options = {}, QSize size = {1280, 800})
    {
        navigator.resize(size);
        // Resize before the screen is built so its layout starts at the requested size.
        auto* screen = new CreateInvoiceScreen(scope, navigator, std::move(options));
        screen->setBarcodeScanner(&scanner);
        navigator.push(screen, &navigator, [this](const QVariant& value) {
            closed = true;
            result = value;
        });
        navigator.show();
        editor = screen;
        // Waits until both providers hold a value, so the product list and customer choices are
        // loaded before the test acts. EXPECT lets the test continue if loading times out.
        EXPECT_TRUE(waitUntil([&] { return scope.productsProvider().state().value && scope.customersProvider().state().value; }));
        return screen;
    }

    QList<QVariantMap> rows(const QString& sql, const QVariantList& values = {})
    {
        return storedRows(database.helper(), sql, values);
    }

    double stockOf(const QString& productId) { return storedStock(database.helper(), productId); }

    template <typename W>
    W* find(const QString& name)
    {
        // editor is a QPointer, so this returns nullptr once the screen has been destroyed after a
        // pop, rather than a dangling pointer.
        return editor ? editor->findChild<W*>(name) : nullptr;
    }

    QString messageText()
    {
        MessageBar* bar = editor ? MessageBar::current(editor) : nullptr;
        return bar ? bar->text() : QString();
    }

    TempDatabase database;
    ProviderScope scope;
    Navigator navigator;
    ScriptedBarcodeScanner scanner;
    // The QPointer is reassigned by each open() and becomes null when the screen is deleted.
    QPointer<CreateInvoiceScreen> editor;
    bool closed = false;
    QVariant result;
};
