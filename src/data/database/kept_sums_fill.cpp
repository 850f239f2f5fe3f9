#include "data/database/kept_sums_fill.h"

#include "data/database/fill_meter.h"
#include "data/database/kept_figures.h"
#include "data/database/kept_party_sums.h"
#include "data/database/kept_report_sums.h"
#include "data/database/rounded_amounts.h"
#include "data/database/sql.h"

#include <QSqlQuery>

namespace {

// The page cache during a fill, in KiB: the rounding rewrites most pages of the documents and
// their indexes, and pages that leave a small cache are read and written again. The cache grows
// only as pages are read, and shrinks back after the fill. A sort takes up to as much again
// before it spills to a temporary file, so the two together stay well under what the program
// may take at 1,000,000 documents.
constexpr int fillCacheKiB = 128 * 1024;

// Measured at 1,000,000 documents, in seconds (two runs on a loaded machine); the owner reads the names.
constexpr KeptSumsFill::Step keptFillSteps[] = {
    { "Rounding the stored amounts", 24.6 },
    { "Adding up the balances", 6.3 },
    { "Adding up each day", 12.0 },
    { "Adding up the products of each month", 50.7 },
    { "Adding up each year", 6.7 },
    { "Adding up what each party owes", 14.0 },
};
static_assert(std::size(keptFillSteps) == 3 + KeptReportSums::fillSteps);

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

std::span<const Step> steps()
{
    return keptFillSteps;
}

bool isNeeded(QSqlDatabase& db)
{
    return !KeptFigures::isInstalled(db) || !KeptReportSums::isInstalled(db) || !KeptPartySums::isInstalled(db);
}

void fill(QSqlDatabase& db, const Progress& progress, const std::function<bool()>& stop)
{
    FillMeter meter(db, progress, stop);
    meter.nextStep();
    const LargerCache cache(db);
    // The parts kept whole go on following the rounded rows (their sums do not change); the
    // others are filled from them afterwards.
    KeptFigures::dropTriggersIfIncomplete(db);
    KeptReportSums::dropTriggersIfIncomplete(db);
    KeptPartySums::dropTriggersIfIncomplete(db);
    RoundedAmounts::roundStoredRows(db, &meter);
    meter.nextStep();
    KeptFigures::install(db, &meter);
    meter.nextStep();
    KeptReportSums::install(db, &meter);
    meter.nextStep();
    KeptPartySums::install(db, &meter);
    meter.at(1.0);
}

} // namespace KeptSumsFill
