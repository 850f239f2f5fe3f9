#pragma once

#include "data/models/app_transaction.h"

#include <QDateTime>
#include <QList>
#include <QString>
#include <optional>

// Goods given back from a sale or a purchase: what each line has already gone back, and the
// RETURN record a new return makes.

// For each line of source, in order, the quantity already given back by the RETURN records its
// "[Refund: id]" markers link (records that are not a RETURN of source are ignored). Each
// product's returned total is spread over the source's lines of that product in line order,
// each line taking at most its own quantity.
QList<double> givenBackQuantities(const AppTransaction& source, const QList<AppTransaction>& linkedRecords);

// What the returns and refunds the source's "[Refund: id]" markers link took off its total: the
// sum of their totals, each record counted once (records that are not a RETURN of source are
// ignored). 0 when nothing linked is found, whatever the stored amounts.
Money amountGivenBack(const AppTransaction& source, const QList<AppTransaction>& linkedRecords);

// What each line can still go back: its quantity less what has gone back, not below 0; none
// for a line whose quantity, price or total cannot be read.
QList<double> returnableQuantities(const AppTransaction& source, const QList<double>& givenBack);

// Refuses (OperationError naming the product) lines that give back more of a product than the
// source's lines of that product can still give back: their quantities less givenBack. A stale
// screen's second refund of the same goods ends here.
void checkCanGiveBack(const AppTransaction& source, const QList<double>& givenBack,
                      const QList<TransactionItem>& lines);

// A return quantity typed into the sheet: empty is 0; a readable number of 0 or more is held to
// what remains and to two decimals, so that what shows is what is returned. None for anything
// else (unreadable or negative): the sheet refuses it rather than return nothing.
std::optional<double> readReturnQuantity(const QString& text, double remaining);

struct ReturnPlan {
    AppTransaction record;      // the RETURN to store (no id or number yet)
    Money amount;               // its total, taken off the sale's total
    bool sourceRefunded = false; // every line of this return has now gone back in full
};

// The return of `quantities` (one per line of sale) given `givenBack`. Each line gives back
// quantity/sold of its total and of its GST and discount amounts; the amount is
// never above the sale's current total, and when the sale has then gone back in full it is the
// whole current total. Lines at 0 are left out. None when nothing is returned. Throws
// OperationError when a quantity is negative or above what the line can still give back, or
// when the sale's amounts cannot be read (UnreadableDocument::checkTakesPayments).
std::optional<ReturnPlan> planReturn(const AppTransaction& sale, const QList<double>& givenBack,
                                     const QList<double>& quantities, const QDateTime& now);
