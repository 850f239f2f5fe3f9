#pragma once

#include <QString>

// The SQL side of Money::fromRupees: a stored REAL (or any expression of them) as a whole
// count of paise, computed by the same steps in the same order (times 100, the rounding offset
// added away from zero, truncated), so that SQLite and the program give the same count for
// every value. NULL stays NULL.
QString paiseSql(const QString& amount);
