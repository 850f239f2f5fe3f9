#pragma once

#include "core/utils/clock.h"

#include <QDateTime>
#include <QMutex>
#include <QMutexLocker>
#include <memory>

// A clock that tests set and move by hand. clock() hands out a Clock that follows later
// changes (it may be read on the database thread).
class ManualClock {
public:
    explicit ManualClock(QDateTime start = QDateTime(QDate(2025, 3, 7), QTime(10, 15)))
        : state_(std::make_shared<State>())
    {
        state_->now = start;
    }

    Clock clock() const
    {
        return [state = state_] {
            QMutexLocker lock(&state->mutex);
            return state->now;
        };
    }

    QDateTime now() const { return clock()(); }

    void set(const QDateTime& now)
    {
        QMutexLocker lock(&state_->mutex);
        state_->now = now;
    }

    void advance(qint64 milliseconds) { set(now().addMSecs(milliseconds)); }

private:
    struct State {
        QMutex mutex;
        QDateTime now;
    };
    std::shared_ptr<State> state_;
};
