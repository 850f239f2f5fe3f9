/*
 * Hands out futures whose promises the test keeps, so each load stays pending until succeed or
 * fail finishes it by its call index, in any order. Finishing also drains events so watchers see
 * the result.
 */
#pragma once

#include "core/state/operation_error.h"
#include "support/wait_until.h"

#include <QCoreApplication>
#include <QFuture>
#include <QPromise>
#include <memory>
#include <vector>

// A loader whose loads the test finishes by hand, in any order.
template <typename T>
class ScriptedLoads {
public:
    QFuture<T> load()
    {
        auto promise = std::make_shared<QPromise<T>>();
        promise->start();
        pending_.push_back(promise);
        return promise->future();
    }
    auto loader()
    {
        // Captures this, so the ScriptedLoads must outlive every call of the returned loader.
        return [this] { return load(); };
    }

    int calls() const { return int(pending_.size()); }

    void succeed(int call, T value)
    {
        pending_.at(call)->addResult(std::move(value));
        pending_.at(call)->finish();
        deliver();
    }
    void fail(int call, const QString& message)
    {
        pending_.at(call)->setException(std::make_exception_ptr(OperationError(message)));
        pending_.at(call)->finish();
        deliver();
    }

    // Lets the watchers see the finished futures.
    static void deliver() { drainEvents(); }

private:
    std::vector<std::shared_ptr<QPromise<T>>> pending_;
};
