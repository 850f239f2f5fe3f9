#include "data/database/kept_sums_fill.h"

#include "data/database/kept_figures.h"
#include "data/database/kept_party_sums.h"
#include "data/database/kept_report_sums.h"
#include "data/database/rounded_amounts.h"
#include "data/database/sql.h"

#include <QSqlQuery>

namespace {

// The page cache during a fill, in KiB: the rounding rewrites most pages of the lines, and a
// cache full of changed pages spills them to the file mid-transaction, each spill waiting for
// the journal to reach the disk (at 1,000,000 documents about half the rounding's time with the
// default 2 MiB). The cache grows only as pages are read, and shrinks back after the fill.
constexpr int fillCacheKiB = 256 * 1024;

// The roundings, the balances, the report sums' steps and the party sums.
constexpr int fillStepCount = 1 + 1 + KeptReportSums::fillSteps + 1;

class LargerCache {
public:
    explicit LargerCache(QSqlDatabase& db)
        : db_(db)
    {
        QSqlQuery size = Sql::exec(db_, QStringLiteral("PRAGMA cache_size"));
        before_ = size.next() ? size.value(0).toInt() : 0;
        Sql::exec(db_, QStringLiteral("PRAGMA cache_size = -%1").arg(fillCacheKiB));
    }
    ~LargerCache()
    {
        if (before_ != 0)
            QSqlQuery(db_).exec(QStringLiteral("PRAGMA cache_size = %1").arg(before_));
    }
    LargerCache(const LargerCache&) = delete;
    LargerCache& operator=(const LargerCache&) = delete;

private:
    QSqlDatabase& db_;
    int before_ = 0;
};

} // namespace

namespace KeptSumsFill {

bool isNeeded(QSqlDatabase& db)
{
    return !KeptFigures::isInstalled(db) || !KeptReportSums::isInstalled(db) || !KeptPartySums::isInstalled(db);
}

void fill(QSqlDatabase& db, const Progress& progress)
{
    int done = 0;
    const auto stepDone = [&] {
        ++done;
        if (progress)
            progress(done, fillStepCount);
    };
    if (progress)
        progress(0, fillStepCount);
    const LargerCache cache(db);
    // The parts kept whole go on following the rounded rows (their sums do not change); the
    // others are filled from them afterwards.
    KeptFigures::dropTriggersIfIncomplete(db);
    KeptReportSums::dropTriggersIfIncomplete(db);
    KeptPartySums::dropTriggersIfIncomplete(db);
    RoundedAmounts::roundStoredRows(db);
    stepDone();
    KeptFigures::install(db);
    stepDone();
    KeptReportSums::install(db, stepDone);
    KeptPartySums::install(db);
    stepDone();
}

} // namespace KeptSumsFill
