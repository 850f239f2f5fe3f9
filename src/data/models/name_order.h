#pragma once

#include <QString>

// The database's name order: SQLite compares the UTF-8 bytes, which is code point order (not
// the UTF-16 unit order QString::compare uses, which differs past U+FFFF).
bool nameOrderLess(const QString& a, const QString& b);
