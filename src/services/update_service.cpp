/*
 * checkForUpdate hands back the future of its own promise and finishes that promise exactly once
 * on every path. That happens after a synchronous throw, after a failed or negative availability
 * check, or once the update future settles, whatever its outcome. Errors are only logged.
 */
#include "services/update_service.h"

#include <QDebug>
#include <QPromise>
#include <memory>

#include "core/state/operation_error.h"
#include "core/state/when_ready.h"
#include "services/app_store.h"

namespace {

// Settles when the future does, whatever its outcome; hands on whether it gave true.
template <typename T, typename Then>
void settleQuietly(QFuture<T> future, Then then)
{
    // The watcher deletes itself after its finished slot, so nothing else owns it.
    auto* watcher = new QFutureWatcher<T>();
    QObject::connect(watcher, &QFutureWatcherBase::finished, watcher, [watcher, then = std::move(then)]() mutable {
        watcher->deleteLater();
        FutureOutcome<T> outcome = takeOutcome(watcher->future());
        if (!outcome.ok())
            qInfo() << "Update check:" << errorMessage(outcome.error);
        then(outcome);
    });
    watcher->setFuture(future);
}

} // namespace

UpdateService::UpdateService(AppStore& store)
    : store(store)
{
}

QFuture<void> UpdateService::checkForUpdate()
{
    // Shared so the callbacks keep the promise alive until finish() runs.
    auto promise = std::make_shared<QPromise<void>>();
    QFuture<void> result = promise->future();
    promise->start();
    const auto done = [promise] { promise->finish(); };

    QFuture<bool> availability;
    // The store may throw before it returns a future; that is treated as no update.
    try {
        availability = store.isUpdateAvailable();
    } catch (...) {
        qInfo() << "Update check:" << errorMessage(std::current_exception());
        done();
        return result;
    }
    settleQuietly(availability, [store = &store, done](const FutureOutcome<bool>& outcome) {
        // A failed check and a false answer end the same way, with no update started.
        if (!outcome.ok() || !*outcome.value) {
            done();
            return;
        }
        QFuture<void> update;
        try {
            update = store->startImmediateUpdate();
        } catch (...) {
            qInfo() << "Update check:" << errorMessage(std::current_exception());
            done();
            return;
        }
        settleQuietly(update, [done](const FutureOutcome<void>&) { done(); });
    });
    return result;
}
