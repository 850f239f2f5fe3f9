#pragma once

#include "core/utils/work_progress.h"

#include <QObject>
#include <memory>
#include <optional>

// Carries a worker's progress to the thread this object lives on (the window's): the sink it
// gives may be called from any thread, keeps only the newest report and queues one delivery at a
// time, so a fast worker never floods the event loop. Nothing is delivered after the relay is gone.
class ProgressRelay : public QObject {
    Q_OBJECT
public:
    explicit ProgressRelay(QObject* parent = nullptr);
    ~ProgressRelay() override;

    // A sink for one piece of work; reports of earlier sinks are dropped from then on.
    ProgressSink sink();
    // No work in progress: what a worker still reports is dropped.
    void clear();
    std::optional<WorkProgress> current() const { return current_; }

signals:
    void progressed();

private:
    struct Shared;
    void deliver(const std::shared_ptr<Shared>& shared);

    std::shared_ptr<Shared> shared_;
    std::optional<WorkProgress> current_;
};
