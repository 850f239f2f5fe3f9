#pragma once

#include <QSqlDatabase>
#include <functional>

struct sqlite3;

// How far a fill of the kept sums has come, told by the code that runs its steps: each step
// begins in turn (nextStep), then tells its own share done as its parts end (at) or, inside one
// long statement, from the steps SQLite's machine takes against the steps the statement is
// expected to take (expect). While it lives it holds the connection's progress handler, which
// also fails the running statement as interrupted once `stop` answers true.
class FillMeter {
public:
    // (step, partial): the step's own share done, 0 as it begins, rising towards 1.
    using Sink = std::function<void(int step, double partial)>;

    FillMeter(QSqlDatabase& db, Sink sink, std::function<bool()> stop = {});
    ~FillMeter();

    FillMeter(const FillMeter&) = delete;
    FillMeter& operator=(const FillMeter&) = delete;

    // The next step begins (the first call begins step 0).
    void nextStep();
    int step() const { return step_; }
    // The step's share done; a share below one told before is ignored.
    void at(double partial);
    // The statements run from here are expected to take about `machineSteps` steps of SQLite's
    // machine in all: the step's share moves from `from` towards `to` as they take them, short of
    // `to` when the estimate was low. Ends at the next at() or nextStep().
    void expect(double machineSteps, double from, double to);

    // How often the handler runs, in machine steps: about a millisecond of work at most.
    static constexpr int stepsPerCall = 1000;

private:
    static int onSteps(void* self);

    sqlite3* handle_;
    Sink sink_;
    std::function<bool()> stop_;
    int step_ = -1;
    double partial_ = 0.0;
    // The estimate of expect(), while one holds.
    bool counting_ = false;
    double counted_ = 0.0;
    double expected_ = 0.0;
    double from_ = 0.0;
    double to_ = 0.0;
};

// The same for code that may run without a meter (a test's own fill, a benchmark's).
inline void fillAt(FillMeter* meter, double partial)
{
    if (meter)
        meter->at(partial);
}
inline void fillExpect(FillMeter* meter, double machineSteps, double from, double to)
{
    if (meter)
        meter->expect(machineSteps, from, to);
}
inline void fillNextStep(FillMeter* meter)
{
    if (meter)
        meter->nextStep();
}
