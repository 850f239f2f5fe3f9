#pragma once

#include <QSqlDatabase>
#include <functional>

// The fill of every sum the database keeps (KeptFigures, KeptReportSums, KeptPartySums) from
// the rows, run when a file opens with any of them missing or of an earlier form (a new, older,
// repaired or restored file): seconds at 100,000 documents, longer for a file ten times that.
namespace KeptSumsFill {

// Told how far a fill has come: first (0, steps), then (done, steps) after each step, the last
// call being (steps, steps). The steps are the fill's statements of distinct work (rounding the
// stored amounts, the balances, the per-day sums, the per-month product sums, ...), of unequal
// length; `steps` is the same in every call of one fill. Called on the thread that runs the fill
// (the database thread), between statements: it must return quickly and touch no widget.
using Progress = std::function<void(int step, int steps)>;

// Whether fill() has work to do.
bool isNeeded(QSqlDatabase& db);

// Fills what is missing inside the caller's transaction (or savepoint): the triggers of the
// incomplete parts are dropped first, the stored amounts rounded to paise, then each part is
// made and filled. A connection's page cache is raised for the fill and put back after it.
void fill(QSqlDatabase& db, const Progress& progress = {});

} // namespace KeptSumsFill
