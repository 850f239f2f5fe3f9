#pragma once

#include <QSqlDatabase>
#include <QString>
#include <QStringList>

// The checks a file's open makes of the sums the database keeps before it trusts them: the kept
// tables are derived data, and a repaired or hand-altered file may have lost their rows or hold
// values no sum can reach. A part that fails counts as missing and is filled again from the rows.
// Each check is bounded work, the same at 100,000 documents as at 1,000,000.
namespace KeptSumChecks {

// Whether a row of a kept table holds a value that is no kept sum: an `integers` column (paise,
// counts) that is not an integer, a `reals` column (quantities) that is not a number, or either
// beyond the paise of Money::maxAmount.
QString unreadableRow(const QStringList& integers, const QStringList& reals = {});

// A partial index of the rows of `table` for which `unreadable` holds, over its key: empty while
// the sums are sound, so that finding a bad row is one seek.
QString unreadableIndex(const QString& index, const QString& table, const QString& key, const QString& unreadable);

// Whether the index of unreadableIndex() holds a row.
bool anyUnreadable(QSqlDatabase& db, const QString& index, const QString& table, const QString& unreadable);

// Whether the SELECT yields a row (it should end in LIMIT 1).
bool anyRow(QSqlDatabase& db, const QString& select);

} // namespace KeptSumChecks
