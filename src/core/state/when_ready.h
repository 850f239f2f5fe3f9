#pragma once

// Continuing on the UI thread after an asynchronous step.
//
// A screen never waits on a future and never uses QFuture::then with a context (Qt 6.4 asserts
// when the context dies first). It hands the future to whenReady() with itself as context: the
// continuation runs on the context's thread once the future finishes, and never runs when the
// context is destroyed before that (the QFutureWatcher is the context's child).

#include "core/state/operation_error.h"

#include <QDebug>
#include <QFuture>
#include <QFutureWatcher>
#include <QObject>
#include <QPromise>
#include <exception>
#include <memory>
#include <optional>
#include <type_traits>
#include <utility>

// What a finished future ended with: its value (none for QFuture<void>) or its failure.
template <typename T>
struct FutureOutcome {
    std::optional<T> value;
    std::exception_ptr error;
    bool ok() const { return !error; }
};

template <>
struct FutureOutcome<void> {
    std::exception_ptr error;
    bool ok() const { return !error; }
};

// Reads the outcome of a finished future. A future cancelled without an exception (its promise
// was dropped) counts as a failure "The operation was cancelled".
template <typename T>
FutureOutcome<T> takeOutcome(QFuture<T> future)
{
    FutureOutcome<T> outcome;
    try {
        future.waitForFinished(); // rethrows the stored exception
        bool hasResult = true;
        if constexpr (std::is_void_v<T>)
            hasResult = !future.isCanceled();
        else
            hasResult = future.resultCount() > 0;
        if (!hasResult)
            throw OperationError(QStringLiteral("The operation was cancelled"));
        if constexpr (!std::is_void_v<T>)
            outcome.value = future.result();
    } catch (...) {
        outcome.error = std::current_exception();
    }
    return outcome;
}

// Runs onValue(value) (onValue() for QFuture<void>) or onError(message) on the context's thread
// when the future finishes; nothing runs if the context is destroyed first. An exception thrown
// by either callback is logged and goes no further (it would otherwise leave a Qt slot).
template <typename T, typename OnValue, typename OnError>
void whenReady(QObject* context, QFuture<T> future, OnValue onValue, OnError onError)
{
    Q_ASSERT(context);
    auto* watcher = new QFutureWatcher<T>(context);
    QObject::connect(watcher, &QFutureWatcherBase::finished, watcher,
                     [watcher, onValue = std::move(onValue), onError = std::move(onError)]() mutable {
                         watcher->deleteLater();
                         FutureOutcome<T> outcome = takeOutcome(watcher->future());
                         try {
                             if (!outcome.ok())
                                 onError(errorMessage(outcome.error));
                             else if constexpr (std::is_void_v<T>)
                                 onValue();
                             else
                                 onValue(std::move(*outcome.value));
                         } catch (...) {
                             qWarning() << "Continuation failed:" << errorMessage(std::current_exception());
                         }
                     });
    watcher->setFuture(future);
}

// As above; a failure is only logged.
template <typename T, typename OnValue>
void whenReady(QObject* context, QFuture<T> future, OnValue onValue)
{
    whenReady(context, std::move(future), std::move(onValue),
              [](const QString& message) { qWarning() << "Operation failed:" << message; });
}

// Passes the future's outcome on through a new future, after running action(value) (action()
// for QFuture<void>) on the context's thread when it succeeded. An exception from action
// becomes the failure. If the context is destroyed first, the returned future is cancelled.
template <typename T, typename Action>
QFuture<T> afterSuccess(QObject* context, QFuture<T> future, Action action)
{
    Q_ASSERT(context);
    auto promise = std::make_shared<QPromise<T>>();
    QFuture<T> passed = promise->future();
    promise->start();
    auto* watcher = new QFutureWatcher<T>(context);
    QObject::connect(watcher, &QFutureWatcherBase::finished, watcher,
                     [watcher, promise, action = std::move(action)]() mutable {
                         watcher->deleteLater();
                         FutureOutcome<T> outcome = takeOutcome(watcher->future());
                         if (outcome.ok()) {
                             try {
                                 if constexpr (std::is_void_v<T>) {
                                     action();
                                 } else {
                                     action(std::as_const(*outcome.value));
                                     promise->addResult(std::move(*outcome.value));
                                 }
                             } catch (...) {
                                 outcome.error = std::current_exception();
                             }
                         }
                         if (outcome.error)
                             promise->setException(outcome.error);
                         promise->finish();
                     });
    watcher->setFuture(future);
    return passed;
}

// Passes future's outcome on once it has settled and, when it succeeded, once the future that
// then() gives (called on the context's thread) has settled as well, whatever its outcome: for a
// write whose caller should hear of it after what follows from it is in. If the context is
// destroyed first, the returned future is cancelled.
template <typename T, typename Then>
QFuture<T> settleAfter(QObject* context, QFuture<T> future, Then then)
{
    Q_ASSERT(context);
    auto promise = std::make_shared<QPromise<T>>();
    QFuture<T> passed = promise->future();
    promise->start();
    auto* watcher = new QFutureWatcher<T>(context);
    QObject::connect(watcher, &QFutureWatcherBase::finished, watcher,
                     [context, watcher, promise, then = std::move(then)]() mutable {
                         watcher->deleteLater();
                         auto outcome = std::make_shared<FutureOutcome<T>>(takeOutcome(watcher->future()));
                         auto pass = [promise, outcome] {
                             if (outcome->error) {
                                 promise->setException(outcome->error);
                             } else if constexpr (!std::is_void_v<T>) {
                                 promise->addResult(std::move(*outcome->value));
                             }
                             promise->finish();
                         };
                         if (outcome->error) {
                             pass();
                             return;
                         }
                         QFuture<void> next = then();
                         auto* follower = new QFutureWatcher<void>(context);
                         QObject::connect(follower, &QFutureWatcherBase::finished, follower, [follower, pass] {
                             follower->deleteLater();
                             pass();
                         });
                         follower->setFuture(next);
                     });
    watcher->setFuture(future);
    return passed;
}

// A future that has already failed with the given exception.
template <typename T>
QFuture<T> failedFuture(std::exception_ptr error)
{
    QPromise<T> promise;
    QFuture<T> future = promise.future();
    promise.start();
    promise.setException(error);
    promise.finish();
    return future;
}
