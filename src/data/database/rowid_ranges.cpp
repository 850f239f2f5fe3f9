#include "data/database/rowid_ranges.h"

#include "data/database/sql.h"

#include <QSqlQuery>
#include <algorithm>

namespace {

// About this many rowids to a range at a million documents, and never fewer ranges than the
// least: a small file still moves through its pass.
constexpr qint64 rowidsPerRange = 8192;
constexpr qint64 fewestRanges = 4;
constexpr qint64 mostRanges = 256;

} // namespace

namespace RowidRanges {

QString condition(const QString& row)
{
    return QStringLiteral("%1.rowid BETWEEN ? AND ?").arg(row);
}

void run(QSqlDatabase& db, const QString& table, const QString& statement, const std::function<void(double)>& at)
{
    QSqlQuery bounds = Sql::exec(db, QStringLiteral("SELECT min(rowid), max(rowid) FROM %1").arg(table));
    if (!bounds.next() || bounds.isNull(0)) {
        if (at)
            at(1.0);
        return;
    }
    const qint64 first = bounds.value(0).toLongLong();
    const qint64 last = bounds.value(1).toLongLong();
    bounds.finish();
    // Unsigned: the span of the extreme rowids does not fit a signed one.
    quint64 span = quint64(last) - quint64(first) + 1;
    if (span == 0)
        span = ~quint64(0); // every rowid there is
    const quint64 ranges = std::clamp<quint64>(span / rowidsPerRange, fewestRanges, mostRanges);
    const quint64 width = std::max<quint64>(1, (span + ranges - 1) / ranges);
    for (quint64 done = 0; done < span; done += width) {
        const bool lastRange = span - done <= width;
        const qint64 from = qint64(quint64(first) + done);
        // Both ends held: the highest rowid may have none past it.
        const qint64 to = lastRange ? last : qint64(quint64(from) + width - 1);
        Sql::exec(db, statement, { from, to });
        if (at)
            at(lastRange ? 1.0 : double(done + width) / double(span));
    }
}

} // namespace RowidRanges
