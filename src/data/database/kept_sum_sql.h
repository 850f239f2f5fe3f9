#pragma once

#include <QString>

// The pieces of SQL shared by the sums the database keeps with triggers (open balances, document
// counts, per-day and per-product sums). R stands for the row (NEW, OLD or a table alias).
struct KeptSum {
    const char* column;
    const char* condition;
    const char* amount;
};

// The text with "R." read as the given row.
QString keptSumForRow(QString text, const QString& row);
// An amount in whole paise: stored amounts are rounded to paise, so their sum is exact at any size.
QString keptSumPaise(const QString& amount);
// What one row adds to a kept sum: its amount in paise when the condition holds, else 0.
QString keptSumPart(const KeptSum& sum, const QString& row);
