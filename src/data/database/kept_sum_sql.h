#pragma once

#include "data/database/stored_numbers.h"

#include <QString>
#include <span>

// The pieces of SQL shared by the sums the database keeps with triggers (open balances, document
// counts, per-day and per-product sums) and by the sums the lists read. R stands for the row
// (NEW, OLD or a table alias).
struct KeptSum {
    const char* column;
    const char* condition;
    const char* amount;
};

// The text with "R." read as the given row.
QString keptSumForRow(QString text, const QString& row);
// An amount in whole paise: stored amounts are rounded to paise, so their sum is exact at any size.
QString keptSumPaise(const QString& amount);
// What one row of `transactions` adds to a kept sum: its amount in paise when the condition
// holds and the row is readable (readableDocument), else 0.
QString keptSumPart(const KeptSum& sum, const QString& row);

// Whether a stored value is a number the record readers read (RowReader::number, ::amount): an
// integer or a real, finite, and for an amount within ±Money::maxAmount. Text ('abc', ''), NULL
// and infinity (SQLite keeps 1e400 as one, and stores NaN as NULL) are not, nor is an amount
// whose paise would not fit: the lists show such a row marked, and it enters no figure.
// The one rule in SQL: every sum over stored amounts, the kept ones and their fill, takes it.
QString readableAmount(const QString& value);
// The same for a number only 0 or more makes sense for (a price), and one only above 0 does
// (a quantity sold): within 0..Money::maxAmount.
QString readableAtLeastZero(const QString& value);
QString readablePositive(const QString& value);
// The value read by its rule (NULL readable for an optional one), and every rule of a table
// held by `row` (an alias, or empty for the bare column names): the SQL side of RowReader.
QString readableStored(const StoredNumber& rule, const QString& value);
QString readableStored(std::span<const StoredNumber> rules, const QString& row);
// Whether the document `row` (of `transactions`) enters the figures: its id is text (its lines
// name it), its total and its paid amount (NULL read as 0) are readable (StoredNumbers::document). A document whose total
// is unreadable has no balance, and one whose paid amount is unreadable has none either, so
// neither adds anything to any figure, nor do its lines. An empty row names the table's own
// columns, as an index's definition does.
QString readableDocument(const QString& row);
// Whether the line `row` (of `transaction_items`) enters the figures: its quantity is above 0,
// its price and total 0 or more, and its GST and discount NULL or 0 or more, all within the
// bound of an amount (StoredNumbers::line: what the program stores, returns included).
QString readableLine(const QString& row);
