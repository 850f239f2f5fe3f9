#pragma once

#include "core/ui/message_bar.h"
#include "core/ui/navigator.h"
#include "data/repositories/customer_repository.h"
#include "data/repositories/product_repository.h"
#include "data/repositories/transaction_repository.h"
#include "data/repositories/vendor_repository.h"
#include "providers/provider_scope.h"
#include "support/barcode_scanner_fake.h"
#include "support/fake_image_picker.h"
#include "support/manual_clock.h"
#include "support/stored_rows.h"
#include "support/temp_database.h"
#include "support/wait_until.h"

#include <QApplication>
#include <QImage>
#include <QSettings>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <memory>

// A navigator over a home route and a scope on a fresh database with a fixed clock, for the
// supplier and customer screens and purchase entry.
class PartyFixture : public ::testing::Test {
protected:
    PartyFixture()
    {
        ProviderScopeOptions options;
        const QString settingsFile = settingsDir.filePath("settings.ini");
        options.settings = [settingsFile] { return std::make_unique<QSettings>(settingsFile, QSettings::IniFormat); };
        options.clock = clock.clock();
        scope = std::make_unique<ProviderScope>(database.helper(), options);
        navigator.resize(1100, 780);
        navigator.push(new QWidget);
    }

    ~PartyFixture() override
    {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w != &navigator && w->isVisible())
                w->close();
    }

    Vendor addVendor(const QString& name, const QString& phone = {}, const QString& email = {})
    {
        Vendor v;
        v.name = name;
        v.phone = phone;
        v.email = email;
        return addVendor(v);
    }

    Vendor addVendor(Vendor v)
    {
        VendorRepository& repository = scope->vendorRepository();
        return database.helper().runSync([&](QSqlDatabase& db) { return repository.insertVendorOn(db, v); });
    }

    Customer addCustomer(const QString& name, const QString& phone = {})
    {
        Customer c;
        c.name = name;
        c.phone = phone;
        CustomerRepository& repository = scope->customerRepository();
        return database.helper().runSync([&](QSqlDatabase& db) { return repository.insertCustomerOn(db, c); });
    }

    Product addProduct(const QString& name, double price, double stock, const QString& sku = {},
                       const QString& barcode = {})
    {
        Product p;
        p.name = name;
        p.price = price;
        p.buyPrice = price * 0.7;
        p.stock = stock;
        p.sku = sku;
        p.barcode = barcode;
        p.gstPercent = 18;
        p.unit = "pcs";
        ProductRepository& repository = scope->productRepository();
        return database.helper().runSync([&](QSqlDatabase& db) { return repository.insertProductOn(db, p); });
    }

    AppTransaction addTransaction(AppTransaction t)
    {
        if (!t.createdAt.isValid())
            t.createdAt = clock.now();
        t.updatedAt = t.createdAt;
        TransactionRepository& repository = scope->transactionRepository();
        return database.helper().runSync([&](QSqlDatabase& db) { return repository.insertTransactionOn(db, t); });
    }

    QList<QVariantMap> rows(const QString& sql, const QVariantList& values = {})
    {
        return storedRows(database.helper(), sql, values);
    }

    double stockOf(const QString& productId) { return storedStock(database.helper(), productId); }

    QString messageText(QWidget* within)
    {
        MessageBar* bar = MessageBar::current(within);
        return bar ? bar->text() : QString();
    }

    template <typename Screen>
    Screen* push(Screen* screen)
    {
        navigator.push(screen, &navigator, [this](const QVariant& value) {
            popped = true;
            result = value;
        });
        navigator.show();
        return screen;
    }

    template <typename Dialog>
    Dialog* modal()
    {
        Dialog* dialog = nullptr;
        waitUntil([&] { return (dialog = qobject_cast<Dialog*>(QApplication::activeModalWidget())) != nullptr; });
        return dialog;
    }

    // A small picture file in the pick folder.
    QString picture(const QString& name, const char* format = "PNG")
    {
        const QString path = pictures.filePath(name);
        QImage image(40, 30, QImage::Format_RGB32);
        image.fill(Qt::darkCyan);
        EXPECT_TRUE(image.save(path, format));
        return path;
    }

    ManualClock clock { QDateTime(QDate(2025, 3, 14), QTime(11, 0)) };
    TempDatabase database;
    QTemporaryDir settingsDir;
    QTemporaryDir pictures;
    std::unique_ptr<ProviderScope> scope;
    Navigator navigator;
    FakeImagePicker picker;
    ScriptedBarcodeScanner scanner;
    bool popped = false;
    QVariant result;
};
