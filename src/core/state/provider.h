#pragma once

// The provider framework: shared state that screens observe instead of holding it themselves.
//
//   ProviderBase         a QObject with changed() (what observers see changed) and
//                        invalidated() (the data behind it changed: dependents recompute)
//   PlainProvider<T>     a value made synchronously on first read and kept (plain_provider.h)
//   SelectionProvider<T> a value screens set, starting from an initial value (plain_provider.h)
//   LoadedProvider<T>    an asynchronous load: loading, loaded or failed, plus a reloading mark
//   ListNotifier<T>      a loaded list whose owner adds write operations that reload it
//   FamilyProvider<K,T>  a loaded value per key, each kept once made (family_provider.h)
//
// Everything runs on the UI thread; loads run wherever their futures run (the database worker)
// and are continued through QFutureWatchers the providers own.
//
// Observing: a widget holds the Observer returned by observe() for as long as it shows the
// provider (normally as a member). A provider is "observed" while at least one Observer on it
// is alive; that decides whether invalidate() reloads or only discards.

#include <QMetaObject>
#include <QObject>
#include <QPointer>
#include <functional>

class Observer;

class ProviderBase : public QObject {
    Q_OBJECT
public:
    explicit ProviderBase(QObject* parent = nullptr);

    // Keeps the provider observed until the returned handle is dropped or released. onChange
    // (optional) runs after every changed() while context lives; context may be null when no
    // callback is given. The first observer of a loaded value starts its load.
    [[nodiscard]] Observer observe(QObject* context, std::function<void()> onChange = {});
    bool isObserved() const { return observers_ > 0; }

signals:
    void changed();
    void invalidated();

protected:
    virtual void firstObserved() {}

private:
    friend class Observer;
    int observers_ = 0;
};

// RAII handle of one observation. Movable, not copyable; outliving the provider is harmless.
class Observer {
public:
    Observer() = default;
    ~Observer();
    Observer(const Observer&) = delete;
    Observer& operator=(const Observer&) = delete;
    Observer(Observer&& other) noexcept;
    Observer& operator=(Observer&& other) noexcept;

    void release();
    bool isActive() const { return !provider_.isNull(); }

private:
    friend class ProviderBase;
    Observer(ProviderBase* provider, QMetaObject::Connection connection);

    QPointer<ProviderBase> provider_;
    QMetaObject::Connection connection_;
};
