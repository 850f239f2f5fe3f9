/*
 * Sets up an expense screen over a temporary database, a temporary settings file and a manual
 * clock, all joined in one ProviderScope. open() pushes a new ExpenseScreen into the navigator and
 * shows it. addExpense and addCategory write rows synchronously through the scope's
 * ExpenseRepository, and rows() reads the database back. Tests therefore seed data before opening
 * the screen and check what was stored after it saves. waitFor, modal and find run the event loop
 * so tests can keep up with the screen's asynchronous loads and dialogs.
 */
#pragma once

// The expenses page over a fresh database, with "now" pinned so that months and years are known.

#include "ui/kit/confirm_dialog.h"
#include "ui/kit/message_bar.h"
#include "ui/kit/navigator.h"
#include "data/repositories/expense_repository.h"
#include "providers/expense_providers.h"
#include "providers/provider_scope.h"
#include "screens/expenses/expense_screen.h"
#include "support/manual_clock.h"
#include "support/stored_rows.h"
#include "support/temp_database.h"
#include "support/scope_internals.h"

#include <QApplication>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>
#include <memory>

class ExpenseScreenFixture : public ::testing::Test {
protected:
    // Members are built in declaration order, so the clock, the database and the settings folder
    // exist before the body builds the scope from them.
    ExpenseScreenFixture()
        : clock(QDateTime(QDate(2026, 1, 15), QTime(9, 30)))
    {
        ProviderScopeOptions options;
        const QString settingsFile = settingsDir.filePath("settings.ini");
        // The factory captures the file path by value and makes a new QSettings on each call.
        options.settings = [settingsFile] { return std::make_unique<QSettings>(settingsFile, QSettings::IniFormat); };
        options.clock = clock.clock();
        scope = std::make_unique<ProviderScope>(database.helper(), options);
    }

    ~ExpenseScreenFixture() override
    {
        // Closes any top-level widget left visible, such as an unanswered dialog.
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w->isVisible())
                w->close();
    }

    ExpenseScreen& open()
    {
        screen = new ExpenseScreen(*scope, navigator);
        navigator.push(screen);
        navigator.resize(1000, 760);
        navigator.show();
        return *screen;
    }

    static bool waitFor(const std::function<bool()>& condition, int timeoutMs = 5000)
    {
        // Processes events until the condition holds or the timeout passes, and returns the
        // condition's last result.
        return QTest::qWaitFor(condition, timeoutMs);
    }

    template <typename Dialog>
    Dialog* modal()
    {
        Dialog* dialog = nullptr;
        // Returns nullptr if no modal of that type appears within the wait.
        waitFor([&] { return (dialog = qobject_cast<Dialog*>(QApplication::activeModalWidget())) != nullptr; });
        return dialog;
    }

    template <typename T = QWidget>
    T* find(QWidget* within, const char* name)
    {
        T* widget = within->findChild<T*>(QString::fromLatin1(name));
        // A missing name records a failure that names it, and the helper returns nullptr.
        EXPECT_NE(widget, nullptr) << name;
        return widget;
    }

    ExpenseProviders& providers() { return scope->extension<ExpenseProviders>(); }

    Expense addExpense(const QDate& date, double amount, const QString& description = {},
                       const QString& categoryId = {}, const QString& categoryName = {})
    {
        Expense e;
        e.date = date;
        e.amount = Money::fromRupees(amount);
        e.description = description;
        e.categoryId = categoryId;
        e.categoryName = categoryName;
        ExpenseRepository& repository = internals(*scope).extension<ExpenseRepository>();
        // Inserts through the repository synchronously on the database helper and returns the
        // Expense as stored.
        return database.helper().runSync([&](QSqlDatabase& db) { return repository.insertExpenseOn(db, e); });
    }

    ExpenseCategory addCategory(const QString& name, double budget = 0)
    {
        ExpenseCategory c;
        c.name = name;
        c.budgetLimit = Money::fromRupees(budget);
        ExpenseRepository& repository = internals(*scope).extension<ExpenseRepository>();
        return database.helper().runSync([&](QSqlDatabase& db) { return repository.insertCategoryOn(db, c); });
    }

    QList<QVariantMap> rows(const QString& sql, const QVariantList& values = {})
    {
        // Runs any SQL, not only queries; one test uses it to create a trigger.
        return storedRows(database.helper(), sql, values);
    }

    static QString messageText(QWidget* within)
    {
        MessageBar* bar = MessageBar::current(within);
        return bar ? bar->text() : QString();
    }

    // The pinned time, 15 January 2026 at 9:30, fixes "this month" and "this year" for every
    // screen.
    ManualClock clock;
    TempDatabase database;
    QTemporaryDir settingsDir;
    std::unique_ptr<ProviderScope> scope;
    Navigator navigator; // destroyed before the scope
    ExpenseScreen* screen = nullptr;
};
