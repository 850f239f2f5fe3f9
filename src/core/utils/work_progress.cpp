#include "core/utils/work_progress.h"

#include <algorithm>
#include <cmath>
#include <numeric>

namespace {

// The least the work after the step can take: as though the step ended now, everything so far
// having gone into the work up to its end.
double leftAfterStep(qint64 elapsedMs, double stepEnd)
{
    if (stepEnd <= 0.0 || stepEnd >= 1.0)
        return 0.0;
    return double(elapsedMs) * (1.0 - stepEnd) / stepEnd;
}

} // namespace

QString WorkProgress::timeLeftText(int secondsBelow) const
{
    if (!msLeft)
        return {};
    const qint64 seconds = std::max<qint64>(1, (*msLeft + 999) / 1000);
    if (seconds < secondsBelow)
        return QStringLiteral("About %1 s left").arg(seconds);
    return QStringLiteral("About %1 min left").arg((seconds + 30) / 60);
}

std::optional<qint64> WorkProgress::msLeftAfter(qint64 silentMs) const
{
    if (!msLeft || fraction >= 1.0)
        return msLeft;
    const double grown = leftAfterStep(msElapsed + std::max<qint64>(0, silentMs), stepEnd);
    return std::max(*msLeft, qint64(std::llround(grown)));
}

WeightedSteps::WeightedSteps(std::initializer_list<double> weights, double from, double to)
    : weights_(weights)
    , from_(from)
    , to_(to)
{
}

double WeightedSteps::from(int step) const
{
    if (step <= 0)
        return from_;
    const double whole = std::accumulate(weights_.cbegin(), weights_.cend(), 0.0);
    if (whole <= 0.0)
        return to_;
    const double before = std::accumulate(weights_.cbegin(), weights_.cbegin() + std::min<qsizetype>(step, weights_.size()), 0.0);
    return from_ + (to_ - from_) * before / whole;
}

ProgressTracker::ProgressTracker(ProgressSink sink, int intervalMs)
    : sink_(std::move(sink))
    , intervalMs_(intervalMs)
{
    clock_.start();
    elapsed_ = [this] { return clock_.elapsed(); };
}

void ProgressTracker::begin(const QString& step, double from, double to)
{
    step_ = step;
    from_ = std::clamp(from, 0.0, 1.0);
    to_ = std::clamp(to, from_, 1.0);
    report(from_, true, true);
}

void ProgressTracker::begin(const QString& step, const WeightedSteps& steps, int index)
{
    begin(step, steps.from(index), steps.to(index));
}

void ProgressTracker::at(double partial)
{
    if (!std::isfinite(partial))
        return;
    report(from_ + (to_ - from_) * std::clamp(partial, 0.0, 1.0), false);
}

void ProgressTracker::at(qint64 done, qint64 total)
{
    if (total > 0)
        at(double(done) / double(total));
}

void ProgressTracker::finish()
{
    report(1.0, true);
}

std::optional<qint64> ProgressTracker::leftAtLastRise() const
{
    const double f = fraction_;
    const double t = double(roseMs_);
    if (f >= 1.0)
        return 0;
    if (f < estimateAfter || t <= 0.0)
        return std::nullopt;
    // ms per whole, over all the work so far.
    const double pace = t / f;
    // The step's own work: from where the whole stood when it began (a step may begin below).
    const double width = to_ - stepBase_;
    const double stepDone = std::clamp(f - stepBase_, 0.0, std::max(0.0, width));
    const double stepLeft = std::max(0.0, to_ - f);
    const double afterStep = 1.0 - std::max(f, to_);
    double stepPace = pace;
    const double stepTime = t - double(stepBeganMs_);
    if (width > 0.0 && stepDone / width >= stepPaceAfter && stepTime > 0.0) {
        const double own = stepTime / stepDone;
        // A step slower than the rest is believed at once: the time left never falls below what
        // its own rest takes at its pace. A faster one is believed as it shows more of itself.
        const double trust = std::min(1.0, stepDone / width / stepPaceAlone);
        stepPace = own > pace ? own : trust * own + (1.0 - trust) * pace;
    }
    return std::llround(stepLeft * stepPace + afterStep * pace);
}

void ProgressTracker::report(double fraction, bool force, bool stepBegins)
{
    if (!sink_)
        return;
    const qint64 now = elapsed_();
    if (fraction > fraction_ || stepBegins) {
        fraction_ = std::max(fraction_, fraction);
        roseMs_ = now;
    }
    if (stepBegins) {
        stepBeganMs_ = now;
        stepBase_ = fraction_;
    }
    if (!force && lastReportMs_ >= 0 && now - lastReportMs_ < intervalMs_)
        return;
    lastReportMs_ = now;
    WorkProgress progress{step_, fraction_, leftAtLastRise(), now, std::max(fraction_, to_)};
    if (progress.msLeft && fraction_ < 1.0) {
        // Since the last rise the fraction stood still: what it told then holds, or grows.
        WorkProgress atRise = progress;
        atRise.msElapsed = roseMs_;
        progress.msLeft = atRise.msLeftAfter(now - roseMs_);
    }
    sink_(progress);
}
