#pragma once

#include <QElapsedTimer>
#include <QMetaType>
#include <QString>
#include <functional>
#include <optional>

// How far a long piece of work on the whole file (a backup, a restore, the filling of the kept
// sums, a Drive transfer) has come: the step it is on, the share of the whole done (0..1) and,
// once it can be told, the time left.
struct WorkProgress {
    QString step;
    double fraction = 0.0;
    std::optional<qint64> msLeft;

    // "About 3 min left", "About 40 s left"; empty while the time left is unknown.
    QString timeLeftText() const;
};
Q_DECLARE_METATYPE(WorkProgress)

// Where a worker hands its progress; called on the worker's thread.
using ProgressSink = std::function<void(const WorkProgress&)>;

// Turns a worker's steps into WorkProgress for a sink. Each step owns a share of the whole:
// begin(step, from, to), then at(partial) with the step's own fraction. The fraction never goes
// back; the time left is estimated from the time so far once a few percent are done. Reports
// come at most every `intervalMs`, besides each new step and the end. Used from one thread.
class ProgressTracker {
public:
    static constexpr double estimateAfter = 0.03;

    explicit ProgressTracker(ProgressSink sink, int intervalMs = 100);

    void begin(const QString& step, double from, double to);
    void at(double partial);
    // The whole done.
    void finish();
    bool active() const { return bool(sink_); }
    // For tests of the estimate: the time the work has taken so far.
    void setElapsed(std::function<qint64()> elapsedMs) { elapsed_ = std::move(elapsedMs); }

private:
    void report(double fraction, bool force);

    ProgressSink sink_;
    int intervalMs_;
    QElapsedTimer clock_;
    std::function<qint64()> elapsed_;
    QString step_;
    double from_ = 0.0;
    double to_ = 1.0;
    double fraction_ = 0.0;
    qint64 lastReportMs_ = -1;
};
