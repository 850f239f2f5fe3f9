#pragma once

#include <QSqlDatabase>
#include <functional>
#include <span>

// The fill of every sum the database keeps (KeptFigures, KeptReportSums, KeptPartySums) from
// the rows, run when a file opens with any of them missing or of an earlier form (a new, older,
// repaired or restored file): seconds at 100,000 documents, longer for a file ten times that.
namespace KeptSumsFill {

// One step of the fill: what the owner reads while it runs, and its share of the fill's time as
// measured at 1,000,000 documents.
struct Step {
    const char* name;
    double share;
};
// The steps in their order: the rounding, the balances, the days, the product months, the years,
// the party sums.
std::span<const Step> steps();

// Told how far a fill has come: (step, 0) as each step of steps() begins, in order, then
// (step, partial) with the step's own share done, rising within it as its parts end, from the
// first second of a long one; the last call is (last step, 1). The first call comes before any
// statement of the fill. Called on the thread that runs the fill (the database thread), inside
// its statements too: it must return quickly, touch no widget and run no statement.
using Progress = std::function<void(int step, double partial)>;

// Whether fill() has work to do.
bool isNeeded(QSqlDatabase& db);

// Fills what is missing inside the caller's transaction (or savepoint): the triggers of the
// incomplete parts are dropped first, the stored amounts rounded to paise, then each part is
// made and filled. The connection's page cache is raised for the fill and put back after it. Once `stop` answers true the running statement fails as
// interrupted. The connection's progress handler is the fill's while it runs.
void fill(QSqlDatabase& db, const Progress& progress = {}, const std::function<bool()>& stop = {});

} // namespace KeptSumsFill
