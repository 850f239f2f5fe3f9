#pragma once

#include <QString>

// A stored REAL (or an expression of them) as a whole count of paise: SQLite's ROUND of the
// rupees times 100, the very steps Money::fromRupees takes. Every kept sum's trigger, the owing
// documents' index and the rounding of old rows are built from this one text; changing it
// changes their stored definitions, and every existing file would refill its kept sums at open.
// NULL stays NULL.
QString paiseSql(const QString& amount);
