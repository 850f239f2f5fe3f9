#pragma once

#include "core/state/provider.h"
#include "core/state/when_ready.h"

#include <QFuture>
#include <QFutureWatcher>
#include <QList>
#include <QPointer>
#include <QPromise>
#include <QString>
#include <exception>
#include <functional>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

enum class LoadStatus { Loading, Loaded, Failed };

// What observers of a loaded value see.
//   Loading:  no value yet (first load, or a reload because a provider it depends on changed)
//   Loaded:   value holds the result
//   Failed:   error holds the failure's text (exception the failure itself)
// reloading marks a reload after invalidate(): the previous value (or error) stays meanwhile.
template <typename T>
struct LoadState {
    LoadStatus status = LoadStatus::Loading;
    std::optional<T> value;
    QString error;
    std::exception_ptr exception;
    bool reloading = false;

    bool isLoading() const { return status == LoadStatus::Loading; }
    bool isLoaded() const { return status == LoadStatus::Loaded; }
    bool isFailed() const { return status == LoadStatus::Failed; }
};

// An asynchronous value loaded by a loader that returns a QFuture.
//
// - Loads when first observed or read (state(), valueOr(), future()); kept afterwards.
// - invalidate() while observed reloads, keeping the previous value or error beside the
//   reloading mark; while unobserved it discards the value, and the next read loads afresh.
// - When a provider it dependsOn() is invalidated (or a selection it depends on is set), it
//   reloads in the Loading state without the previous value while observed, else discards.
//   Depending on a provider does not observe it (nothing is loaded just to follow it).
// - A newer load always wins: the outcome of a superseded load is dropped.
// - A failed load shows its error; the next invalidation or dependency change tries again.
// invalidate(), dependency changes and setValue() emit invalidated() for its own dependents.
template <typename T>
class LoadedProvider : public ProviderBase {
public:
    using Loader = std::function<QFuture<T>()>;

    explicit LoadedProvider(Loader loader, QObject* parent = nullptr)
        : ProviderBase(parent)
        , loader_(std::move(loader))
    {
    }

    // A read: starts the first load when none has started.
    const LoadState<T>& state()
    {
        ensureStarted();
        return state_;
    }

    // The value held now without waiting: fallback while loading for the first time or failed.
    T valueOr(T fallback)
    {
        const LoadState<T>& current = state();
        return current.value ? *current.value : std::move(fallback);
    }

    // Settles with the current load's outcome (at once when nothing is loading).
    QFuture<T> future()
    {
        ensureStarted();
        auto promise = std::make_shared<QPromise<T>>();
        QFuture<T> result = promise->future();
        promise->start();
        if (state_.isLoading() || state_.reloading)
            waiters_.push_back(promise);
        else
            resolve(*promise);
        return result;
    }

    void invalidate()
    {
        if (!isObserved() && waiters_.empty()) {
            discard();
        } else if (!started_ || state_.isLoading()) {
            started_ = true;
            startLoad();
        } else {
            const bool wasReloading = state_.reloading;
            state_.reloading = true;
            startLoad();
            if (!wasReloading)
                emit changed();
        }
        emit invalidated();
    }

    // The user's refresh action: reads the value again as invalidate() does. Writes need not call
    // either: the providers follow what each commit wrote.
    void refresh() { invalidate(); }

    // Settles when the load in progress (if any) has, without starting one.
    QFuture<void> settledLoad()
    {
        if (!started_ || !(state_.isLoading() || state_.reloading))
            return QtFuture::makeReadyFuture();
        return QFuture<void>(future());
    }

    void dependsOn(ProviderBase& source)
    {
        connect(&source, &ProviderBase::invalidated, this, [this] { sourceChanged(); });
    }

protected:
    explicit LoadedProvider(QObject* parent)
        : ProviderBase(parent)
    {
    }

    void setLoader(Loader loader) { loader_ = std::move(loader); }

    // Changes the value held in place (for a write the owner knows the effect of) and tells
    // observers and dependents; a load still running is newer and still wins. False, changing
    // nothing, while no value is held.
    template <typename Change>
    bool patchValue(Change&& change)
    {
        if (!patchShownValue(std::forward<Change>(change)))
            return false;
        emit invalidated();
        return true;
    }

    // The same, telling only the observers: for an owner that told its dependents already.
    template <typename Change>
    bool patchShownValue(Change&& change)
    {
        if (!state_.value)
            return false;
        change(*state_.value);
        emit changed();
        return true;
    }

    // Publishes a value directly as loaded; a load still running is superseded.
    void setValue(T value)
    {
        supersede();
        started_ = true;
        state_ = LoadState<T>{};
        state_.status = LoadStatus::Loaded;
        state_.value = std::move(value);
        resolveWaiters();
        emit changed();
        emit invalidated();
    }

private:
    void firstObserved() override { ensureStarted(); }

    void ensureStarted()
    {
        if (started_)
            return;
        started_ = true;
        startLoad();
    }

    void startLoad()
    {
        supersede();
        const quint64 generation = generation_;
        QFuture<T> future;
        try {
            future = loader_();
        } catch (...) {
            future = failedFuture<T>(std::current_exception());
        }
        auto* watcher = new QFutureWatcher<T>(this);
        watcher_ = watcher;
        connect(watcher, &QFutureWatcherBase::finished, this, [this, watcher, generation] {
            watcher->deleteLater();
            if (generation != generation_)
                return;
            watcher_.clear();
            settle(takeOutcome(watcher->future()));
        });
        watcher->setFuture(future);
    }

    // Drops the load in flight: its outcome will be ignored.
    void supersede()
    {
        ++generation_;
        if (watcher_)
            watcher_->deleteLater();
        watcher_.clear();
    }

    void settle(FutureOutcome<T> outcome)
    {
        state_.reloading = false;
        if (outcome.ok()) {
            state_.status = LoadStatus::Loaded;
            state_.value = std::move(outcome.value);
            state_.error.clear();
            state_.exception = nullptr;
        } else {
            state_.status = LoadStatus::Failed;
            state_.value.reset();
            state_.error = errorMessage(outcome.error);
            state_.exception = outcome.error;
        }
        resolveWaiters();
        emit changed();
    }

    void discard()
    {
        supersede();
        const bool hadState = started_;
        started_ = false;
        state_ = LoadState<T>{};
        if (hadState)
            emit changed();
    }

    void sourceChanged()
    {
        if (!isObserved() && waiters_.empty()) {
            discard();
        } else {
            const bool visible = !state_.isLoading() || state_.reloading;
            state_ = LoadState<T>{};
            started_ = true;
            startLoad();
            if (visible)
                emit changed();
        }
        emit invalidated();
    }

    void resolve(QPromise<T>& promise)
    {
        if (state_.isLoaded())
            promise.addResult(*state_.value);
        else
            promise.setException(state_.exception);
        promise.finish();
    }

    void resolveWaiters()
    {
        std::vector<std::shared_ptr<QPromise<T>>> waiting;
        waiting.swap(waiters_);
        for (const auto& promise : waiting)
            resolve(*promise);
    }

    Loader loader_;
    LoadState<T> state_;
    bool started_ = false; // false: nothing loaded or loading (never read, or discarded)
    quint64 generation_ = 0;
    QPointer<QFutureWatcher<T>> watcher_;
    std::vector<std::shared_ptr<QPromise<T>>> waiters_;
};

// A loaded list whose owner adds write operations. An operation runs its repository call, then
// passes the call's future to reloadAfter(). The list reloads through whatever follows the
// stored tables (the change feed, which hears of the commit first); the write's result passes
// on once that reload is in. On failure the error passes on to the caller and the list stays.
template <typename T>
class ListNotifier : public LoadedProvider<QList<T>> {
public:
    using typename LoadedProvider<QList<T>>::Loader;

    explicit ListNotifier(Loader loader, QObject* parent = nullptr)
        : LoadedProvider<QList<T>>(std::move(loader), parent)
    {
    }

protected:
    explicit ListNotifier(QObject* parent)
        : LoadedProvider<QList<T>>(parent)
    {
    }

    template <typename R>
    QFuture<R> reloadAfter(QFuture<R> write)
    {
        return settleAfter(this, std::move(write), [this] { return this->settledLoad(); });
    }
};
