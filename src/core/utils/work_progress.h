#pragma once

#include <QElapsedTimer>
#include <QList>
#include <QMetaType>
#include <QString>
#include <functional>
#include <initializer_list>
#include <optional>

// How far a long piece of work on the whole file (a backup, a restore, the filling of the kept
// sums, a Drive transfer) has come: the step it is on, the share of the whole done (0..1) and,
// once it can be told, the time left.
struct WorkProgress {
    QString step;
    double fraction = 0.0;
    std::optional<qint64> msLeft;
    // When it was told: the time the work had taken, and the share of the whole the step it was on
    // ends at. With them the time left is carried on while no report comes.
    qint64 msElapsed = 0;
    double stepEnd = 1.0;

    // "About 3 min left", "About 40 s left"; empty while the time left is unknown. Seconds below
    // `secondsBelow` s, minutes from there.
    QString timeLeftText(int secondsBelow = 60) const;
    // The time left `silentMs` after this report with none since. The fraction stood still, so
    // it is never less than the report told; it grows once the time taken so far, spent on no
    // more than the work up to the step's end, leaves more than that for the work after it.
    std::optional<qint64> msLeftAfter(qint64 silentMs) const;
};
Q_DECLARE_METATYPE(WorkProgress)

// Where a worker hands its progress; called on the worker's thread.
using ProgressSink = std::function<void(const WorkProgress&)>;

// Steps declared up front by what each costs (any unit: seconds measured on a large file), laid
// side by side over [from, to] of the whole: step i owns from(i)..to(i).
class WeightedSteps {
public:
    WeightedSteps(std::initializer_list<double> weights, double from = 0.0, double to = 1.0);
    double from(int step) const;
    double to(int step) const { return from(step + 1); }

private:
    QList<double> weights_;
    double from_;
    double to_;
};

// Turns a worker's steps into WorkProgress for a sink. Each step owns a share of the whole:
// begin(step, from, to), then at(partial) with the step's own fraction (or at(done, total)). The
// fraction never goes back. Once a few percent are done the time left is the work still to do at
// the pace measured: the current step's rest at its own pace (once it has done enough to tell,
// and never less than that pace implies), the steps after it at the pace of all the work so far.
// While the fraction stands still the time left holds, and grows as the silence outlasts it.
// Reports come at most every `intervalMs`, besides each new step and the end. Used from one thread.
class ProgressTracker {
public:
    static constexpr double estimateAfter = 0.03;
    // A step's own pace counts once this share of it is done, and alone once a tenth is.
    static constexpr double stepPaceAfter = 0.05;
    static constexpr double stepPaceAlone = 0.1;

    explicit ProgressTracker(ProgressSink sink, int intervalMs = 100);

    void begin(const QString& step, double from, double to);
    // Step `index` of `steps`.
    void begin(const QString& step, const WeightedSteps& steps, int index);
    void at(double partial);
    // The step's partial as done of total (bytes copied, pages checked); nothing while total is 0.
    void at(qint64 done, qint64 total);
    // The whole done.
    void finish();
    bool active() const { return bool(sink_); }
    // For tests of the estimate: the time the work has taken so far.
    void setElapsed(std::function<qint64()> elapsedMs) { elapsed_ = std::move(elapsedMs); }

private:
    void report(double fraction, bool force, bool stepBegins = false);
    // The time left as the work stood when its fraction last rose.
    std::optional<qint64> leftAtLastRise() const;

    ProgressSink sink_;
    int intervalMs_;
    QElapsedTimer clock_;
    std::function<qint64()> elapsed_;
    QString step_;
    double from_ = 0.0;
    double to_ = 1.0;
    double fraction_ = 0.0;
    qint64 stepBeganMs_ = 0;
    double stepBase_ = 0.0;
    qint64 roseMs_ = 0;
    qint64 lastReportMs_ = -1;
};
