#pragma once

#include <QDate>
#include <QDateTime>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>
#include <functional>

class FillMeter;

// Sums over the rows of `transactions` and `transaction_items` that the database keeps itself
// by local day, and per product by month, by year and for all time, so that a report over a
// long period reads kept rows instead of every document of the period:
//
//   kept_day_sums        per day (the first ten characters of created_at, local time): the
//                        period figures of the reports, in paise
//   kept_product_months  per month (the first seven characters of created_at), product id and
//                        line name: the revenue in paise, the quantity and the number of the
//                        lines of not-cancelled sales (a row whose lines have all gone has 0
//                        and lists nothing)
//   kept_product_years   the same per year (the first four)
//   kept_product_totals  the same for all time, per product id and line name
//
// Triggers on both tables change them inside the writing statement, so they move with the
// document's own transaction and roll back with it. A line counts while its document exists and
// qualifies, whichever of the two was stored first.
namespace KeptReportSums {

// Creates the tables and triggers where any of them is missing (a new, older or restored
// file) and fills the tables from the rows, in one write transaction. Of its fillSteps steps (the
// day sums, the product months, the years and totals) the meter is on the first as it is called:
// install() begins each later one and tells how far each has come, also when there was nothing
// to fill.
inline constexpr int fillSteps = 3;
void install(QSqlDatabase& db, FillMeter* meter = nullptr);
// Whether every table and trigger is there, so that install() has nothing to do.
bool isInstalled(QSqlDatabase& db);
// Where install() has work to do, drops the triggers first, so that the rows can be written
// before the fill without them (what survives of an incomplete part may not run).
void dropTriggersIfIncomplete(QSqlDatabase& db);
// The names of its tables and triggers.
QStringList objectNames();

// The kept figures of the days first <= day < end, in paise.
struct DaySums {
    qint64 saleTotal = 0;        // not-cancelled sales: total_amount
    qint64 salePaid = 0;         // the same sales: paid_amount
    qint64 customerPayments = 0; // payments of customers: paid_amount
    qint64 purchaseTotal = 0;    // not-cancelled purchases: total_amount
    qint64 completedReturns = 0; // completed returns: total_amount
};

// An invalid date leaves that side open.
DaySums daySums(QSqlDatabase& db, const QDate& first, const QDate& end);

// True when the time is the first moment of its local day: a bound the day sums can serve.
bool startsItsDay(const QDateTime& time);

// The text the kept rows are keyed by: "yyyy-MM-dd", "yyyy" and "yyyy-MM" (of the day's month).
QString dayKey(const QDate& day);
QString yearKey(int year);
QString monthKey(const QDate& day);

} // namespace KeptReportSums
