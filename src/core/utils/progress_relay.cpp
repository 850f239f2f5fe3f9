/*
 * Passes worker progress to the relay's thread through a Shared record guarded by its mutex. Each
 * sink writes the newest report there and posts at most one queued deliver, which copies it into
 * current_ and emits progressed. A new sink, clear or destruction detaches the old record. Late
 * reports then find no target, and deliveries already queued find a record that no longer matches,
 * so both are dropped.
 */
#include "core/utils/progress_relay.h"

#include <QMetaObject>
#include <QMutex>
#include <QMutexLocker>

struct ProgressRelay::Shared {
    QMutex mutex;
    ProgressRelay* target = nullptr; // null once the relay moved on or is gone
    std::optional<WorkProgress> newest;
    bool queued = false;
};

ProgressRelay::ProgressRelay(QObject* parent)
    : QObject(parent)
{
}

ProgressRelay::~ProgressRelay()
{
    clear();
}

ProgressSink ProgressRelay::sink()
{
    clear();
    shared_ = std::make_shared<Shared>();
    shared_->target = this;
    return [shared = shared_](const WorkProgress& progress) {
        QMutexLocker lock(&shared->mutex);
        if (!shared->target)
            return;
        shared->newest = progress;
        // A delivery is already queued and will pick up this newer report.
        if (shared->queued)
            return;
        shared->queued = true;
        // Posting is safe from any thread; the relay clears `target` under this lock before it goes.
        QMetaObject::invokeMethod(shared->target, [target = shared->target, shared] { target->deliver(shared); },
                                  Qt::QueuedConnection);
    };
}

void ProgressRelay::clear()
{
    if (shared_) {
        QMutexLocker lock(&shared_->mutex);
        shared_->target = nullptr;
    }
    shared_.reset();
    // progressed fires only when there was a current report to drop.
    if (current_) {
        current_.reset();
        emit progressed();
    }
}

void ProgressRelay::deliver(const std::shared_ptr<Shared>& shared)
{
    // A delivery queued for an earlier sink still holds that sink's record, which no longer
    // matches shared_.
    if (shared != shared_)
        return; // of work that ended
    {
        QMutexLocker lock(&shared->mutex);
        // Reset under the lock, so a report arriving after the unlock queues a fresh delivery.
        shared->queued = false;
        if (!shared->newest)
            return;
        current_ = shared->newest;
    }
    emit progressed();
}
