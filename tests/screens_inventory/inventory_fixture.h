/*
 * Inventory screen tests get a ProviderScope on a fresh temporary database, with preferences in an
 * INI file in a temporary directory. They also get an 1100 × 800 navigator whose first route is a
 * plain widget, so pushed screens always sit above a route. Helpers insert products through the
 * scope's repository on the database connection, read stored rows with SQL, read the current
 * message bar text and push screens. The destructor closes any other visible top-level window.
 */
#pragma once

#include "ui/kit/message_bar.h"
#include "ui/kit/navigator.h"
#include "data/repositories/product_repository.h"
#include "providers/provider_scope.h"
#include "support/barcode_scanner_fake.h"
#include "support/fake_image_picker.h"
#include "support/fake_share_service.h"
#include "support/scope_internals.h"
#include "support/stored_rows.h"
#include "support/temp_database.h"
#include "support/wait_until.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>
#include <memory>

// A navigator over a home route and a scope on a fresh database (preferences in a file of
// their own), with the platform fakes the inventory screens take.
class InventoryFixture : public ::testing::Test {
protected:
    InventoryFixture()
    {
        ProviderScopeOptions options;
        const QString settingsFile = settingsDir.filePath("settings.ini");
        // The path is captured by value, so every call opens a new QSettings on the same INI file.
        options.settings = [settingsFile] { return std::make_unique<QSettings>(settingsFile, QSettings::IniFormat); };
        scope = std::make_unique<ProviderScope>(database.helper(), options);
        navigator.resize(1100, 800);
        navigator.push(new QWidget);
    }

    ~InventoryFixture() override
    {
        // Dialogs or windows left open by a test are closed while the scope and database still
        // exist.
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w != &navigator && w->isVisible())
                w->close();
    }

    Product addProduct(Product p)
    {
        ProductRepository& repository = internals(*scope).productRepository();
        // The insert runs on the helper's connection, and the product is returned as
        // insertProductOn gives it back.
        return database.helper().runSync([&](QSqlDatabase& db) { return repository.insertProductOn(db, p); });
    }

    Product addProduct(const QString& name, double price = 10, double stock = 5, const QString& sku = {},
                       const QString& barcode = {})
    {
        Product p;
        p.name = name;
        p.price = Money::fromRupees(price);
        p.stock = stock;
        p.sku = sku;
        p.barcode = barcode;
        return addProduct(p);
    }

    QList<QVariantMap> rows(const QString& sql, const QVariantList& values = {})
    {
        return storedRows(database.helper(), sql, values);
    }

    QString messageText(QWidget* within)
    {
        MessageBar* bar = MessageBar::current(within);
        // When no message bar is current within the widget, the result is an empty string.
        return bar ? bar->text() : QString();
    }

    // Pushes screen over the home route and shows the navigator; popped tells when it closed.
    template <typename Screen>
    Screen* push(Screen* screen)
    {
        navigator.push(screen, &navigator, [this](const QVariant&) { popped = true; });
        navigator.show();
        return screen;
    }

    // Members are destroyed in reverse order, so the scope goes before settingsDir and database,
    // which it was built on.
    TempDatabase database;
    QTemporaryDir settingsDir;
    std::unique_ptr<ProviderScope> scope;
    Navigator navigator;
    ScriptedBarcodeScanner scanner;
    RecordingShareService share;
    FakeImagePicker picker;
    // popped is set only by the callback given in push, and nothing shown resets it.
    bool popped = false;
};
