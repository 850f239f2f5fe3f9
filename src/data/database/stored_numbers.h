#pragma once

#include <span>
#include <string_view>

// The least value a stored number may hold: where only a positive makes sense (a price, a
// line's quantity) anything below it is unreadable like text. Every stored number is also
// within ±Money::maxAmount.
enum class StoredLeast { any, zero, aboveZero };

// One stored number that decides whether its row enters the figures. The record readers
// (RowReader::number, each fromRow and entersFigures) and the SQL predicates (readableLine,
// readableDocument, ProductFigureSql::entersFigures) are both made from these tables, so a row
// is out of a figure in C++ exactly when it is out of it in SQL.
struct StoredNumber {
    std::string_view column;
    StoredLeast least;
    bool optional; // NULL reads as 0 and stays readable
};

namespace StoredNumbers {

// A line of `transaction_items`: every line holds some of its product (a return a part of
// one), and no editor takes a negative price, discount or GST.
inline constexpr StoredNumber line[] {
    { "quantity", StoredLeast::aboveZero, false },   { "price", StoredLeast::zero, false },
    { "total", StoredLeast::zero, false },           { "gst_percent", StoredLeast::zero, true },
    { "gst_amount", StoredLeast::zero, true },       { "discount_percent", StoredLeast::zero, true },
    { "discount_amount", StoredLeast::zero, true },
};

// A document of `transactions`; its id must be text and its kind one the program knows too.
inline constexpr StoredNumber document[] {
    { "total_amount", StoredLeast::any, false },
    { "paid_amount", StoredLeast::any, true },
};

// A product: stock may fall below 0 when a sale outruns it; the editor takes no negative price.
inline constexpr StoredNumber product[] {
    { "price", StoredLeast::zero, false },         { "stock", StoredLeast::any, false },
    { "buy_price", StoredLeast::zero, true },      { "gst_percent", StoredLeast::any, true },
    { "min_stock", StoredLeast::any, true },       { "max_stock", StoredLeast::any, true },
};

// The least of `column` in `rules` (any for a column the table does not hold).
constexpr StoredLeast least(std::span<const StoredNumber> rules, std::string_view column)
{
    for (const StoredNumber& rule : rules) {
        if (rule.column == column)
            return rule.least;
    }
    return StoredLeast::any;
}

} // namespace StoredNumbers
