#pragma once

#include "core/state/when_ready.h"
#include "providers/provider_scope.h"
#include "support/manual_clock.h"
#include "support/temp_database.h"

#include <QCoreApplication>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>
#include <memory>
#include <vector>

// A provider scope over a fresh temporary database, preferences in a file of their own and a
// clock the test sets (clock.set() in the test's constructor or at any later point).
class ScopeTest : public TempDatabaseTest {
protected:
    ManualClock clock;
    QTemporaryDir prefs;
    ProviderScope scope { db(), ProviderScopeOptions {
                                    [this] { return std::make_unique<QSettings>(prefs.filePath("p.ini"), QSettings::IniFormat); },
                                    clock.clock() } };
    QObject context;
    std::vector<Observer> observers;

    // Observes the provider for the rest of the test and waits until it is neither loading nor
    // reloading.
    template <typename P>
    const auto& settled(P& provider)
    {
        // What the test stored before is told to the providers first (as the program's event loop
        // would have told it long since), so it cannot arrive after this returns.
        QCoreApplication::processEvents();
        observers.push_back(provider.observe(&context));
        EXPECT_TRUE(QTest::qWaitFor([&] { return !provider.state().isLoading() && !provider.state().reloading; }, 5000));
        return provider.state();
    }

    template <typename T>
    FutureOutcome<T> finish(QFuture<T> future)
    {
        EXPECT_TRUE(QTest::qWaitFor([&] { return future.isFinished(); }, 5000));
        return takeOutcome(future);
    }
};
