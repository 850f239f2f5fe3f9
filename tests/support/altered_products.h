#pragma once

#include "data/database/database_helper.h"

#include <QString>

// Sets one column of a stored product to what a file edited by hand might hold there: `value`
// is an SQL literal ("'abc'", "''", "'12,5'", "NULL", "1e400"). A NULL where the program's own
// table says NOT NULL first rebuilds the table without its constraints, as such a file has it.
void alterStoredProduct(DatabaseHelper& db, const QString& id, const QString& column, const QString& value);
