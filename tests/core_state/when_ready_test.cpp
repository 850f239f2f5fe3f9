/*
 * Checks whenReady and afterSuccess from both sides of a future. A continuation gets the value or
 * the error message on the context's thread, and nothing runs once the context is destroyed. A
 * throwing callback stays contained, and a promise dropped unfinished reads as cancelled.
 * afterSuccess runs its action only on success and hands on a future carrying the same outcome, or
 * the action's own failure.
 */
#include "core/state/when_ready.h"
#include "scripted_loads.h"

#include <QTest>
#include <QtConcurrent>
#include <gtest/gtest.h>

namespace {

TEST(WhenReadyTest, ContinuesOnTheContextThreadWithValueOrError)
{
    QObject context;
    // The test body runs on this thread, the one that owns context; the continuation must come
    // back to it even though the work ran on a pool thread.
    const Qt::HANDLE uiThread = QThread::currentThreadId();

    std::optional<int> value;
    Qt::HANDLE continuedOn = nullptr;
    whenReady(&context, QtConcurrent::run([] { return 42; }), [&](int v) {
        value = v;
        continuedOn = QThread::currentThreadId();
    }, [](const QString&) { FAIL() << "no error expected"; });
    ASSERT_TRUE(QTest::qWaitFor([&] { return value.has_value(); }, 2000));
    EXPECT_EQ(*value, 42);
    EXPECT_EQ(continuedOn, uiThread);

    QString error;
    whenReady(&context, QtConcurrent::run([]() -> int { throw OperationError("database is locked"); }),
              [](int) { FAIL() << "no value expected"; }, [&](const QString& message) { error = message; });
    ASSERT_TRUE(QTest::qWaitFor([&] { return !error.isEmpty(); }, 2000));
    EXPECT_EQ(error, "database is locked");

    bool voidDone = false;
    // A void future takes only the value callback.
    whenReady(&context, QtConcurrent::run([] {}), [&] { voidDone = true; });
    ASSERT_TRUE(QTest::qWaitFor([&] { return voidDone; }, 2000));
}

TEST(WhenReadyTest, NothingRunsOnceTheContextIsGone)
{
    QPromise<int> promise;
    promise.start();
    bool called = false;
    {
        QObject context;
        whenReady(&context, promise.future(), [&](int) { called = true; }, [&](const QString&) { called = true; });
    }
    // The context went out of scope above before the promise finished, so the continuation has
    // nothing left to run against.
    promise.addResult(1);
    promise.finish();
    ScriptedLoads<int>::deliver();
    EXPECT_FALSE(called);
}

TEST(WhenReadyTest, ExceptionFromCallbackStaysInside)
{
    QObject context;
    bool reached = false;
    whenReady(&context, QtConcurrent::run([] { return 1; }), [&](int) {
        reached = true;
        throw std::runtime_error("screen bug");
    });
    ASSERT_TRUE(QTest::qWaitFor([&] { return reached; }, 2000));
    ScriptedLoads<int>::deliver(); // reaching here means the exception did not end the program
}

TEST(WhenReadyTest, DroppedPromiseCountsAsCancelled)
{
    QFuture<int> future;
    {
        QPromise<int> promise;
        future = promise.future();
        // The promise is destroyed at the closing brace, started but never finished.
        promise.start();
    }
    FutureOutcome<int> outcome = takeOutcome(future);
    ASSERT_FALSE(outcome.ok());
    EXPECT_EQ(errorMessage(outcome.error), "The operation was cancelled");
}

TEST(AfterSuccessTest, RunsActionOnlyOnSuccessAndPassesTheOutcomeOn)
{
    QObject context;
    int actions = 0;
    QFuture<int> passed = afterSuccess(&context, QtConcurrent::run([] { return 5; }), [&](const int& v) {
        EXPECT_EQ(v, 5);
        ++actions;
    });
    // The returned future finishes only once the action has run, which the count checked next
    // relies on.
    ASSERT_TRUE(QTest::qWaitFor([&] { return passed.isFinished(); }, 2000));
    EXPECT_EQ(actions, 1);
    EXPECT_EQ(passed.result(), 5);

    QFuture<int> failed = afterSuccess(&context, QtConcurrent::run([]() -> int { throw OperationError("full"); }),
                                       [&](const int&) { ++actions; });
    ASSERT_TRUE(QTest::qWaitFor([&] { return failed.isFinished(); }, 2000));
    EXPECT_EQ(actions, 1);
    EXPECT_THROW(failed.waitForFinished(), OperationError) << "the original exception type reaches the caller";

    QFuture<void> actionFails = afterSuccess(&context, QtConcurrent::run([] {}),
                                             [] { throw OperationError("reload failed"); });
    ASSERT_TRUE(QTest::qWaitFor([&] { return actionFails.isFinished(); }, 2000));
    // The action's own exception becomes the outcome of the passed-on future.
    EXPECT_EQ(errorMessage(takeOutcome(actionFails).error), "reload failed");
}

} // namespace
