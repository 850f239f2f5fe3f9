/*
 * Provides a home-screen counter over a temporary database for the tests that derive from it. A
 * test inserts its rows with insert() or exec() and then calls open(). open() builds a
 * ProviderScope on that database, with settings in an INI file under a temporary folder and the
 * fixture's clock. It then pushes a HomeScreen into a 1366 by 860 Navigator and waits for the
 * products and customers providers to load. The query helpers read the same database back through
 * storedRows, and find() and openCustomerDialog() search under the screen that open() stored in
 * home.
 */
#pragma once

// A counter over a fresh database: products and customers seeded with SQL, the real provider
// scope, and the screen shown in a navigator window of a fixed size.

#include "ui/kit/navigator.h"
#include "data/models/customer.h"
#include "data/models/product.h"
#include "providers/provider_scope.h"
#include "ui/kit/customer_pick_dialog.h"
#include "screens/home/home_screen.h"
#include "core/utils/clock.h"
#include "support/stored_rows.h"
#include "support/temp_database.h"

#include <QSettings>
#include <QStringList>
#include <QTest>
#include <QTemporaryDir>
#include <QVariantMap>
#include <gtest/gtest.h>
#include <functional>
#include <memory>

class CounterTest : public ::testing::Test {
protected:
    // The window goes before scope_, because the HomeScreen in it was built with a reference to
    // *scope_.
    void TearDown() override
    {
        window.reset();
        scope_.reset();
    }

    DatabaseHelper& db() { return database.helper(); }

    // Price goes through Money::fromRupees. Both timestamps are one fixed value, so seeded rows do
    // not depend on when the test runs.
    static Product product(const QString& id, const QString& name, double stock, double price,
                           const QString& sku = {}, const QString& barcode = {}, const QString& categoryId = {})
    {
        Product p;
        p.id = id;
        p.name = name;
        p.stock = stock;
        p.price = Money::fromRupees(price);
        p.sku = sku;
        p.barcode = barcode;
        p.categoryId = categoryId;
        p.createdAt = p.updatedAt = QDateTime(QDate(2025, 1, 1), QTime(9, 0));
        return p;
    }

    static Customer customer(const QString& id, const QString& name, const QString& phone = {},
                             const QString& email = {})
    {
        Customer c;
        c.id = id;
        c.name = name;
        c.phone = phone;
        c.email = email;
        c.createdAt = c.updatedAt = QDateTime(QDate(2025, 1, 1), QTime(9, 0));
        return c;
    }

    // Columns come from the map's keys, with one ? per value. QVariantMap returns keys() and
    // values() in the same sorted order, so they line up: {id, name} gives "INSERT INTO products
    // (id,name) VALUES (?,?)".
    void insertRow(const QString& table, const QVariantMap& row)
    {
        QStringList marks;
        for (int i = 0; i < row.size(); ++i)
            marks << QStringLiteral("?");
        storedRows(db(), QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                             .arg(table, QStringList(row.keys()).join(','), marks.join(',')),
                   row.values());
    }
    // The model's toMap() supplies the column names and values.
    void insert(const Product& p) { insertRow(QStringLiteral("products"), p.toMap()); }
    void insert(const Customer& c) { insertRow(QStringLiteral("customers"), c.toMap()); }

    void exec(const QString& sql) { storedRows(db(), sql); }
    QList<QVariantMap> rows(const QString& sql) { return storedRows(db(), sql); }
    double stockOf(const QString& productId) { return storedStock(db(), productId); }

    // Builds the scope and the counter, and waits until the product list shows.
    HomeScreen& open()
    {
        ProviderScopeOptions options;
        // Each call makes a new QSettings on the same prefs.ini inside settingsDir, so preferences
        // stay in the temporary folder.
        options.settings = [path = settingsDir.filePath("prefs.ini")] {
            return std::make_unique<QSettings>(path, QSettings::IniFormat);
        };
        options.clock = clock;
        scope_ = std::make_unique<ProviderScope>(db(), options);
        window = std::make_unique<Navigator>();
        window->resize(1366, 860);
        home = new HomeScreen(*scope_, *window);
        window->push(home);
        window->show();
        // These are EXPECT, not ASSERT: a load that never finishes is recorded, but open() still
        // returns the screen.
        EXPECT_TRUE(waitFor([this] { return scope_->productsProvider().state().isLoaded(); }));
        EXPECT_TRUE(waitFor([this] { return scope_->customersProvider().state().isLoaded(); }));
        QCoreApplication::processEvents();
        return *home;
    }

    // Processes events until the condition holds or the timeout passes (5 s by default). It
    // returns false on timeout.
    static bool waitFor(const std::function<bool()>& condition, int timeoutMs = 5000)
    {
        return QTest::qWaitFor(condition, timeoutMs);
    }

    template <typename T>
    T* find(const char* objectName)
    {
        // Searches only under home, so open() must have run first.
        return home->findChild<T*>(QString::fromLatin1(objectName));
    }

    // Taps the customer field and gives the picker once it shows (null if it never does).
    CustomerPickDialog* openCustomerDialog()
    {
        QTest::mouseClick(find<QWidget>("customerField"), Qt::LeftButton);
        CustomerPickDialog* dialog = nullptr;
        const bool shown = waitFor([&] {
            dialog = home->findChild<CustomerPickDialog*>("customerDialog");
            return dialog && dialog->isVisible();
        });
        // Null when no visible picker appeared within the wait.
        return shown ? dialog : nullptr;
    }

    // "Now" for the scope; a test whose figures depend on the day pins it before open().
    Clock clock = systemClock();
    TempDatabase database;
    QTemporaryDir settingsDir;
    std::unique_ptr<ProviderScope> scope_;
    std::unique_ptr<Navigator> window;
    HomeScreen* home = nullptr;
};
