/*
 * Backs a backup's copy: the file's size from its page count and page size, the copy itself
 * through VACUUM INTO with the target path bound as a parameter, and SQLite's quick_check cut down
 * to its first finding.
 */
#include "data/database/snapshot_copy.h"

#include "data/database/sql.h"

#include <QSqlQuery>
#include <QStringList>

namespace SnapshotCopy {

double fileBytes(QSqlDatabase& db)
{
    QSqlQuery pages = Sql::exec(db, QStringLiteral("SELECT page_count * page_size FROM pragma_page_count(), pragma_page_size()"));
    return pages.next() ? pages.value(0).toDouble() : 0.0;
}

void vacuumInto(QSqlDatabase& db, const QString& targetPath)
{
    Sql::exec(db, QStringLiteral("VACUUM INTO ?"), {targetPath});
}

QString quickCheckFinding(QSqlDatabase& db)
{
    QSqlQuery check = Sql::exec(db, QStringLiteral("PRAGMA quick_check"));
    const QString first = check.next() ? check.value(0).toString() : QStringLiteral("no answer");
    if (first == QLatin1String("ok"))
        return {};
    const QStringList lines = first.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    // A finding under a heading such as "*** in database main ***" comes back as the line after
    // the heading; a single line comes back as it is.
    return lines.value(lines.size() > 1 && lines.first().startsWith(QLatin1String("***")) ? 1 : 0);
}

} // namespace SnapshotCopy
