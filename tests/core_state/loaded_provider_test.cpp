/*
 * Unit tests for the state providers. They are driven by ScriptedLoads, which counts loader calls
 * and lets a test settle call n with succeed or fail in any order. The tests pin down
 * LoadedProvider's behaviour: lazy loading on the first observe or read, a reloading mark kept
 * beside the old value when invalidated while observed, discarding when unobserved, the newest
 * load winning, the error state, and future(). Further cases cover invalidation through dependsOn
 * chains, ListNotifier writes that settle only once the reloaded list holds them, per-key
 * FamilyProvider entries, and PlainProvider construction on first read.
 */
#include "core/state/family_provider.h"
#include "core/state/loaded_provider.h"
#include "core/state/plain_provider.h"
#include "scripted_loads.h"

#include <QSignalSpy>
#include <gtest/gtest.h>

namespace {

struct LoadedProviderTest : ::testing::Test {
    ScriptedLoads<int> loads;
    // Built without loading, which the first test proves with calls() still 0. loads is declared
    // first so the loader exists before this member is initialised.
    LoadedProvider<int> provider{loads.loader()};
    QObject context;
    int notifications = 0;

    Observer observe()
    {
        return provider.observe(&context, [this] { ++notifications; });
    }
};

TEST_F(LoadedProviderTest, LoadsOnlyWhenFirstObservedOrRead)
{
    EXPECT_EQ(loads.calls(), 0);
    // The first observer starts load 0 and a second observer shares it; the state is loading with
    // no value until load 0 succeeds.
    Observer observer = observe();
    ASSERT_EQ(loads.calls(), 1);
    EXPECT_TRUE(provider.state().isLoading());
    EXPECT_FALSE(provider.state().value.has_value());
    Observer second = observe();
    EXPECT_EQ(loads.calls(), 1) << "a second observer must not load again";

    loads.succeed(0, 7);
    EXPECT_TRUE(provider.state().isLoaded());
    EXPECT_EQ(provider.state().value, 7);
    EXPECT_GT(notifications, 0);

    // It shares loads, so its first read becomes call index 1. valueOr returns the fallback while
    // that load is pending.
    LoadedProvider<int> readOnly{loads.loader()};
    EXPECT_EQ(readOnly.valueOr(-1), -1);
    EXPECT_EQ(loads.calls(), 2) << "a read starts the load";
    loads.succeed(1, 3);
    EXPECT_EQ(readOnly.valueOr(-1), 3);
    EXPECT_EQ(loads.calls(), 2) << "a loaded value is kept";
}

TEST_F(LoadedProviderTest, InvalidateWhileObservedKeepsPreviousValueBesideReloadingMark)
{
    Observer observer = observe();
    loads.succeed(0, 1);
    notifications = 0;

    // While observed, invalidate starts call 1 at once but keeps value 1 with reloading set, and
    // notifies observers exactly once.
    provider.invalidate();
    ASSERT_EQ(loads.calls(), 2);
    EXPECT_TRUE(provider.state().isLoaded());
    EXPECT_TRUE(provider.state().reloading);
    EXPECT_EQ(provider.state().value, 1);
    EXPECT_EQ(notifications, 1) << "observers see the reloading mark";

    loads.succeed(1, 2);
    EXPECT_FALSE(provider.state().reloading);
    EXPECT_EQ(provider.state().value, 2);
}

TEST_F(LoadedProviderTest, InvalidateWhileUnobservedDiscardsAndNextReadLoadsAfresh)
{
    {
        // The observer is destroyed at the end of the block, leaving the provider unobserved.
        Observer observer = observe();
        loads.succeed(0, 1);
    }
    EXPECT_FALSE(provider.isObserved());
    provider.invalidate();
    EXPECT_EQ(loads.calls(), 1) << "nothing observes it, so nothing reloads";

    // Reading state() on a discarded provider starts the next load, so the count goes from 1 to 2
    // between these two lines.
    EXPECT_TRUE(provider.state().isLoading());
    EXPECT_FALSE(provider.state().value.has_value()) << "the discarded value must not come back";
    ASSERT_EQ(loads.calls(), 2);
    loads.succeed(1, 5);
    EXPECT_EQ(provider.state().value, 5);

    Observer released = observe();
    // After release the provider counts as unobserved, so the invalidate below discards instead of
    // reloading.
    released.release();
    provider.invalidate();
    EXPECT_EQ(loads.calls(), 2) << "a released observer no longer counts";
}

TEST_F(LoadedProviderTest, NewerLoadWinsOverOlderFinishingLate)
{
    Observer observer = observe();
    loads.succeed(0, 1);

    // Older finishes after the newer one.
    provider.invalidate();
    // Two invalidations start calls 1 and 2. Settling 2 first gives 30, and the late 20 from call
    // 1 is ignored.
    provider.invalidate();
    ASSERT_EQ(loads.calls(), 3);
    loads.succeed(2, 30);
    loads.succeed(1, 20);
    EXPECT_EQ(provider.state().value, 30);
    EXPECT_FALSE(provider.state().reloading);

    // Older finishes first: it must not be shown while the newer one runs.
    provider.invalidate();
    provider.invalidate();
    ASSERT_EQ(loads.calls(), 5);
    // The older call 3 failing is ignored; the value 30 stays, marked reloading, until the newer
    // call 4 delivers 50.
    loads.fail(3, "stale failure");
    EXPECT_TRUE(provider.state().isLoaded());
    EXPECT_TRUE(provider.state().reloading);
    EXPECT_EQ(provider.state().value, 30);
    loads.succeed(4, 50);
    EXPECT_EQ(provider.state().value, 50);

    // During the first load too.
    LoadedProvider<int> fresh{loads.loader()};
    Observer freshObserver = fresh.observe(&context);
    // Observing made call 5 and invalidate made call 6 while the first load was still pending;
    // call 6's value 2 is kept and call 5's 1 is dropped.
    fresh.invalidate();
    ASSERT_EQ(loads.calls(), 7);
    EXPECT_TRUE(fresh.state().isLoading());
    loads.succeed(6, 2);
    loads.succeed(5, 1);
    EXPECT_EQ(fresh.state().value, 2);
}

TEST_F(LoadedProviderTest, FailedLoadShowsErrorAndNextInvalidationTriesAgain)
{
    Observer observer = observe();
    loads.fail(0, "no such table: products");
    EXPECT_TRUE(provider.state().isFailed());
    EXPECT_EQ(provider.state().error, "no such table: products");
    EXPECT_FALSE(provider.state().value.has_value());
    EXPECT_EQ(provider.valueOr(-1), -1);

    // After a failure, invalidate retries with reloading set; the success then clears the error.
    provider.invalidate();
    ASSERT_EQ(loads.calls(), 2);
    EXPECT_TRUE(provider.state().reloading);
    loads.succeed(1, 9);
    EXPECT_TRUE(provider.state().isLoaded());
    EXPECT_TRUE(provider.state().error.isEmpty());
    EXPECT_EQ(provider.state().value, 9);

    // A reload that fails replaces the value by the error.
    provider.invalidate();
    loads.fail(2, "disk I/O error");
    EXPECT_TRUE(provider.state().isFailed());
    EXPECT_FALSE(provider.state().value.has_value());
}

TEST_F(LoadedProviderTest, LoaderThrowingSynchronouslyFails)
{
    // A loader that throws instead of returning a future counts as a failed load carrying the
    // exception's message.
    LoadedProvider<int> throwing{[]() -> QFuture<int> { throw OperationError("not open"); }};
    Observer observer = throwing.observe(&context);
    ScriptedLoads<int>::deliver();
    EXPECT_TRUE(throwing.state().isFailed());
    EXPECT_EQ(throwing.state().error, "not open");
}

TEST_F(LoadedProviderTest, FutureSettlesWithTheCurrentLoad)
{
    // future() counts as a read, so it starts call 0. The waiting reader keeps the provider from
    // discarding on invalidate, so call 1 starts, and only call 1's value settles the future.
    QFuture<int> first = provider.future();
    ASSERT_EQ(loads.calls(), 1) << "waiting for the value is a read";
    provider.invalidate();
    ASSERT_EQ(loads.calls(), 2) << "a waiting reader keeps the load alive";
    loads.succeed(0, 1);
    EXPECT_FALSE(first.isFinished()) << "the superseded load must not settle readers";
    loads.succeed(1, 2);
    ASSERT_TRUE(first.isFinished());
    EXPECT_EQ(first.result(), 2);

    QFuture<int> ready = provider.future();
    EXPECT_TRUE(ready.isFinished());
    EXPECT_EQ(ready.result(), 2);

    Observer observer = observe();
    provider.invalidate();
    // Requested after invalidate, this future follows call 2 and settles with its error.
    QFuture<int> failing = provider.future();
    loads.fail(2, "locked");
    ASSERT_TRUE(failing.isFinished());
    EXPECT_EQ(takeOutcome(failing).ok(), false);
    EXPECT_EQ(errorMessage(takeOutcome(failing).error), "locked");
}

TEST(DependentProviderTest, DependencyChangeReloadsInLoadingStateOrDiscards)
{
    ScriptedLoads<int> loads;
    SelectionProvider<int> period{1};
    LoadedProvider<int> stats{[&] { return loads.load(); }};
    stats.dependsOn(period);
    QObject context;
    QSignalSpy statsInvalidated(&stats, &ProviderBase::invalidated);

    {
        Observer observer = stats.observe(&context);
        loads.succeed(0, 10);
        // Unlike invalidate, a dependency change while observed drops the old value and shows
        // plain loading, and it emits invalidated for the provider's own dependents.
        period.set(2);
        ASSERT_EQ(loads.calls(), 2);
        EXPECT_TRUE(stats.state().isLoading());
        EXPECT_FALSE(stats.state().reloading);
        EXPECT_FALSE(stats.state().value.has_value()) << "the previous period's figures must not show";
        EXPECT_EQ(statsInvalidated.count(), 1) << "the change passes on to its own dependents";
        loads.succeed(1, 20);
        EXPECT_EQ(stats.state().value, 20);

        period.set(2);
        EXPECT_EQ(loads.calls(), 2) << "setting the same period changes nothing";
    }

    // With no observer the change only discards; the state() read on the next line starts call 2.
    period.set(3);
    EXPECT_EQ(loads.calls(), 2) << "unobserved: discarded, not reloaded";
    EXPECT_FALSE(stats.state().value.has_value());
    ASSERT_EQ(loads.calls(), 3);
    loads.succeed(2, 30);
    EXPECT_EQ(stats.state().value, 30);
}

TEST(DependentProviderTest, InvalidatingASourceThatNothingObservesStillReachesDependents)
{
    ScriptedLoads<int> productLoads;
    ScriptedLoads<int> countLoads;
    LoadedProvider<int> products{productLoads.loader()};
    LoadedProvider<int> lowStock{countLoads.loader()};
    // The dependency is never loaded itself, yet invalidating it still reloads lowStock.
    lowStock.dependsOn(products);
    QObject context;

    Observer observer = lowStock.observe(&context);
    countLoads.succeed(0, 1);
    EXPECT_EQ(productLoads.calls(), 0) << "depending on a provider does not load it";

    products.invalidate();
    ASSERT_EQ(countLoads.calls(), 2);
    EXPECT_TRUE(lowStock.state().isLoading());
    countLoads.succeed(1, 2);
    EXPECT_EQ(lowStock.state().value, 2);
}

TEST(ListNotifierTest, WriteSettlesOnceTheListHoldsItAndAFailedOneLeavesIt)
{
    struct Numbers : ListNotifier<int> {
        using ListNotifier<int>::ListNotifier;
        // Exposes reloadAfter so the test can pass its own write futures.
        QFuture<void> write(QFuture<void> call) { return reloadAfter(std::move(call)); }
    };
    ScriptedLoads<QList<int>> loads;
    Numbers numbers{loads.loader()};
    QObject context;
    Observer observer = numbers.observe(&context);
    loads.succeed(0, {1, 2});

    // Builds a future that has already failed with an OperationError.
    auto failedWrite = [] {
        QPromise<void> promise;
        promise.start();
        promise.setException(std::make_exception_ptr(OperationError("UNIQUE constraint failed")));
        promise.finish();
        return promise.future();
    };
    QFuture<void> failed = numbers.write(failedWrite());
    ScriptedLoads<int>::deliver();
    ASSERT_TRUE(failed.isFinished());
    EXPECT_EQ(errorMessage(takeOutcome(failed).error), "UNIQUE constraint failed");
    EXPECT_EQ(loads.calls(), 1) << "a failed write leaves the list as it was";
    EXPECT_EQ(numbers.state().value, QList<int>({1, 2}));

    QPromise<void> call;
    call.start();
    QFuture<void> done = numbers.write(call.future());
    EXPECT_EQ(loads.calls(), 1);
    // What the change feed does once the write is committed, before the writer hears of it.
    numbers.invalidate();
    call.finish();
    ScriptedLoads<int>::deliver();
    ASSERT_EQ(loads.calls(), 2);
    EXPECT_TRUE(numbers.state().reloading);
    EXPECT_FALSE(done.isFinished()) << "the write settles once the list holds it";
    loads.succeed(1, {1, 2, 3});
    ScriptedLoads<int>::deliver();
    ASSERT_TRUE(done.isFinished());
    EXPECT_TRUE(takeOutcome(done).ok());
    EXPECT_EQ(numbers.state().value, QList<int>({1, 2, 3}));
}

TEST(FamilyProviderTest, EachKeyLoadsOnItsOwnAndIsKept)
{
    QStringList requested;
    std::map<QString, std::shared_ptr<QPromise<int>>> promises;
    // Records each requested key and keeps that key's promise, so the test can settle entries one
    // by one.
    FamilyProvider<QString, int> family{[&](const QString& key) {
        requested << key;
        auto promise = std::make_shared<QPromise<int>>();
        promise->start();
        promises[key] = promise;
        return promise->future();
    }};
    SelectionProvider<int> year{2024};
    family.dependsOn(year);

    QObject context;
    Observer a = family("a").observe(&context);
    Observer b = family.at("b").observe(&context);
    // operator() and at() return the same entry for a key.
    EXPECT_EQ(&family("a"), &family.at("a"));
    EXPECT_EQ(requested, QStringList({"a", "b"}));
    promises["a"]->addResult(1);
    promises["a"]->finish();
    ScriptedLoads<int>::deliver();
    EXPECT_EQ(family("a").state().value, 1);
    EXPECT_TRUE(family("b").state().isLoading());

    family.invalidate("a");
    EXPECT_EQ(requested, QStringList({"a", "b", "a"}));
    // "b" is requested three times: on its first observe, on invalidate() of the whole family, and
    // when the year dependency changes.
    family.invalidate();
    year.set(2025);
    EXPECT_EQ(requested.count("b"), 3) << "the whole family reloads, and follows its sources";
}

TEST(PlainProviderTest, MadeOnceOnFirstRead)
{
    int made = 0;
    // The factory runs only on the first get; the count stays 1 after the later access through
    // operator->.
    PlainProvider<QString> plain{[&] {
        ++made;
        return std::make_unique<QString>("repository");
    }};
    EXPECT_EQ(made, 0);
    EXPECT_EQ(plain.get(), "repository");
    EXPECT_EQ(plain->size(), 10);
    EXPECT_EQ(made, 1);
}

} // namespace
