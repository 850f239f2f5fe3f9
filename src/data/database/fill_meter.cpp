/*
 * Reports the progress of a fill through a SQLite progress handler installed for the object's
 * lifetime. The handler fires every stepsPerCall machine steps, interrupts the statement once stop
 * answers true, and, while an expect() is active, turns the counted steps into a share between
 * from and to. Only rising values reach the sink.
 */
#include "data/database/fill_meter.h"

#include "data/database/sql.h"

#include <algorithm>
#include <sqlite3.h>

FillMeter::FillMeter(QSqlDatabase& db, Sink sink, std::function<bool()> stop)
    : handle_(Sql::handleOf(db))
    , sink_(std::move(sink))
    , stop_(std::move(stop))
{
    sqlite3_progress_handler(handle_, stepsPerCall, &FillMeter::onSteps, this);
}

FillMeter::~FillMeter()
{
    // Removes the handler, so the connection never calls back into a destroyed meter.
    sqlite3_progress_handler(handle_, 0, nullptr, nullptr);
}

void FillMeter::nextStep()
{
    ++step_;
    partial_ = 0.0;
    counting_ = false;
    if (sink_)
        sink_(step_, 0.0);
}

void FillMeter::at(double partial)
{
    counting_ = false;
    partial = std::clamp(partial, 0.0, 1.0);
    // Shares only rise. A lower or equal value is dropped.
    if (partial <= partial_)
        return;
    partial_ = partial;
    if (sink_)
        sink_(step_, partial_);
}

void FillMeter::expect(double machineSteps, double from, double to)
{
    at(from);
    counting_ = machineSteps > 0;
    counted_ = 0.0;
    expected_ = machineSteps;
    from_ = from;
    to_ = to;
}

int FillMeter::onSteps(void* self)
{
    auto* meter = static_cast<FillMeter*>(self);
    if (meter->stop_ && meter->stop_())
        return 1;
    if (meter->counting_) {
        meter->counted_ += stepsPerCall;
        // An estimate that was low holds the bar short of the end rather than past it.
        const double share = std::min(0.97, meter->counted_ / meter->expected_);
        const double partial = meter->from_ + (meter->to_ - meter->from_) * share;
        if (partial > meter->partial_) {
            meter->partial_ = partial;
            if (meter->sink_)
                meter->sink_(meter->step_, partial);
        }
    }
    return 0;
}
