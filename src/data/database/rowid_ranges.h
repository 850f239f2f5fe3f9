#pragma once

#include <QSqlDatabase>
#include <QString>
#include <functional>

// A pass over every row of a table split into ranges of its rowids, so that a long fill can tell
// how far it has come: each range is one seek and one stretch of the table, and the ranges
// together hold every row once.
namespace RowidRanges {

// Runs `statement` once per range of the table's rowids, lowest first, its two "?" bound to the
// range's first and last rowid; `at` hears the share of the rowids done after each.
void run(QSqlDatabase& db, const QString& table, const QString& statement, const std::function<void(double)>& at = {});

// "t.rowid BETWEEN ? AND ?": the condition of a range for the row `row`.
QString condition(const QString& row);

} // namespace RowidRanges
