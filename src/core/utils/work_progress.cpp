#include "core/utils/work_progress.h"

#include <algorithm>
#include <cmath>

QString WorkProgress::timeLeftText() const
{
    if (!msLeft)
        return {};
    const qint64 seconds = std::max<qint64>(1, (*msLeft + 999) / 1000);
    if (seconds < 60)
        return QStringLiteral("About %1 s left").arg(seconds);
    return QStringLiteral("About %1 min left").arg((seconds + 30) / 60);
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
    report(from_, true);
}

void ProgressTracker::at(double partial)
{
    if (!std::isfinite(partial))
        return;
    report(from_ + (to_ - from_) * std::clamp(partial, 0.0, 1.0), false);
}

void ProgressTracker::finish()
{
    report(1.0, true);
}

void ProgressTracker::report(double fraction, bool force)
{
    if (!sink_)
        return;
    fraction_ = std::max(fraction_, fraction);
    const qint64 now = elapsed_();
    if (!force && lastReportMs_ >= 0 && now - lastReportMs_ < intervalMs_)
        return;
    lastReportMs_ = now;
    WorkProgress progress{step_, fraction_, std::nullopt};
    if (fraction_ >= 1.0)
        progress.msLeft = 0;
    else if (fraction_ >= estimateAfter && now > 0)
        progress.msLeft = std::llround(double(now) * (1.0 - fraction_) / fraction_);
    sink_(progress);
}
