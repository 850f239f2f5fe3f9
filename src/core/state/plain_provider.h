#pragma once

#include "core/state/provider.h"

#include <functional>
#include <memory>
#include <utility>

// A value made synchronously on first read and kept for the provider's life (the database
// helper, the repositories). Never changes, so it never emits.
template <typename T>
class PlainProvider : public ProviderBase {
public:
    using Factory = std::function<std::unique_ptr<T>()>;

    explicit PlainProvider(Factory factory, QObject* parent = nullptr)
        : ProviderBase(parent)
        , factory_(std::move(factory))
    {
    }

    T& get()
    {
        if (!value_)
            value_ = factory_();
        return *value_;
    }
    T* operator->() { return &get(); }
    bool isMade() const { return value_ != nullptr; }

private:
    Factory factory_;
    std::unique_ptr<T> value_;
};

// A value that screens set directly, starting from an initial value. Setting a different value
// emits changed() and invalidated(), so providers that depend on it recompute; setting the value
// it already holds does nothing.
template <typename T>
class SelectionProvider : public ProviderBase {
public:
    explicit SelectionProvider(T initial, QObject* parent = nullptr)
        : ProviderBase(parent)
        , value_(std::move(initial))
    {
    }

    const T& value() const { return value_; }

    void set(T value)
    {
        if (value == value_)
            return;
        value_ = std::move(value);
        emit changed();
        emit invalidated();
    }

private:
    T value_;
};
