#pragma once

#include "core/ui/confirm_dialog.h"
#include "core/ui/message_bar.h"
#include "core/ui/navigator.h"
#include "data/repositories/customer_repository.h"
#include "providers/provider_scope.h"
#include "support/manual_clock.h"
#include "support/stored_rows.h"
#include "support/temp_database.h"
#include "support/wait_until.h"

#include <QApplication>
#include <QSettings>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <memory>

// A navigator over a home route and a scope on a fresh database with a clock the test sets, for
// the contract and follow-up screens.
class RecordScreensFixture : public ::testing::Test {
protected:
    RecordScreensFixture()
    {
        ProviderScopeOptions options;
        const QString settingsFile = settingsDir.filePath("settings.ini");
        options.settings = [settingsFile] { return std::make_unique<QSettings>(settingsFile, QSettings::IniFormat); };
        options.clock = clock.clock();
        scope = std::make_unique<ProviderScope>(database.helper(), options);
        navigator.resize(1000, 780);
        home = new QWidget;
        navigator.push(home);
    }

    ~RecordScreensFixture() override
    {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w != &navigator && w->isVisible())
                w->close();
    }

    QList<QVariantMap> rows(const QString& sql, const QVariantList& values = {})
    {
        return storedRows(database.helper(), sql, values);
    }

    void addCustomer(const QString& name, const QString& phone = {})
    {
        Customer c;
        c.name = name;
        c.phone = phone;
        CustomerRepository& repository = scope->customerRepository();
        database.helper().runSync([&](QSqlDatabase& db) { return repository.insertCustomerOn(db, c); });
    }

    QString messageText(QWidget* within)
    {
        MessageBar* bar = MessageBar::current(within);
        return bar ? bar->text() : QString();
    }

    template <typename Screen>
    Screen* push(Screen* screen)
    {
        navigator.push(screen, &navigator);
        navigator.show();
        return screen;
    }

    template <typename Screen>
    Screen* top()
    {
        Screen* screen = nullptr;
        waitUntil([&] { return (screen = qobject_cast<Screen*>(navigator.currentRoute())) != nullptr; });
        return screen;
    }

    template <typename Dialog>
    Dialog* modal()
    {
        Dialog* dialog = nullptr;
        waitUntil([&] { return (dialog = qobject_cast<Dialog*>(QApplication::activeModalWidget())) != nullptr; });
        return dialog;
    }

    ManualClock clock { QDateTime(QDate(2027, 3, 10), QTime(11, 0)) };
    TempDatabase database;
    QTemporaryDir settingsDir;
    std::unique_ptr<ProviderScope> scope;
    Navigator navigator;
    QWidget* home = nullptr;
};
