#pragma once

#include <QSqlDatabase>
#include <QString>
#include <functional>

// A grouped fill over a large table in parts: one GROUP BY over every row sorts them all in one
// sorter, most of the time of a fill from a million documents; the same grouping run over one
// range of an indexed key at a time sorts a few thousand rows each. The parts are the runs of
// keys sharing their first characters (a month of `created_at`, a year of `month`), so a group
// keyed by a longer prefix of the same key never spans two parts.
namespace KeyPrefixParts {

struct KeyedTable {
    const char* table; // a table with an index (or a key) led by `key`
    const char* key;   // a TEXT column (NOT NULL)
    int length;        // the characters of the key a part shares
};

// Runs `statement` once per part, in key order, binding the part's bounds to its two "?" (the
// key first <= key < end), then `rest` once: the same statement over the rows whose key is not
// text (a blob or a number), which no part covers; notText() is its condition. Each row of the table lies in exactly one part or in the
// rest, whatever its key holds (text shorter than `length`, any characters). `at` hears the share
// of the parts done after each (the parts are found first, each by one seek).
QString notText(const QString& key);
void run(QSqlDatabase& db, const KeyedTable& keyed, const QString& statement, const QString& rest,
         const std::function<void(double)>& at = {});

} // namespace KeyPrefixParts
