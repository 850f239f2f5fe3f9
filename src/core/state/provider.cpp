/*
 * Counts the observers of a provider and ties each count to a movable Observer handle. observe()
 * connects an optional callback to changed(), raises the count and calls firstObserved() on the
 * first observer. Releasing, destroying or assigning over a handle disconnects it and lowers the
 * count once, since a moved-from handle is emptied.
 */
#include "core/state/provider.h"

#include "core/state/operation_error.h"

#include <QDebug>

ProviderBase::ProviderBase(QObject* parent)
    : QObject(parent)
{
}

Observer ProviderBase::observe(QObject* context, std::function<void()> onChange)
{
    QMetaObject::Connection connection;
    if (onChange) {
        Q_ASSERT(context);
        // A throwing callback is caught and logged here rather than let out of the Qt slot.
        connection = connect(this, &ProviderBase::changed, context, [onChange = std::move(onChange)] {
            try {
                onChange();
            } catch (...) {
                qWarning() << "Provider observer failed:" << errorMessage(std::current_exception());
            }
        });
    }
    ++observers_;
    // Only the step from zero to one observers calls firstObserved().
    if (observers_ == 1)
        firstObserved();
    return Observer(this, connection);
}

Observer::Observer(ProviderBase* provider, QMetaObject::Connection connection)
    : provider_(provider)
    , connection_(connection)
{
}

Observer::~Observer()
{
    release();
}

Observer::Observer(Observer&& other) noexcept
    : provider_(other.provider_)
    , connection_(other.connection_)
{
    other.provider_.clear();
    other.connection_ = {};
}

Observer& Observer::operator=(Observer&& other) noexcept
{
    if (this != &other) {
        release();
        provider_ = other.provider_;
        connection_ = other.connection_;
        other.provider_.clear();
        other.connection_ = {};
    }
    return *this;
}

void Observer::release()
{
    // The QPointer is null once the provider is destroyed, so a handle outliving it touches no
    // count.
    if (provider_) {
        QObject::disconnect(connection_);
        --provider_->observers_;
    }
    provider_.clear();
    connection_ = {};
}
