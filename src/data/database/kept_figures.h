#pragma once

#include <QSqlDatabase>
#include <QString>
#include <QStringList>

class FillMeter;

// Figures over all of `transactions` that the database keeps itself as the rows change, so
// that reading them after a sale costs the same whatever the size of the history:
//
//   kept_balances         one row (id 1): the sums behind the open balances, in paise
//
// Triggers on insert, update and delete of `transactions` change them inside the writing
// statement, so they move with the document's own transaction and roll back with it.
namespace KeptFigures {

// Creates the table and triggers where any of them is missing or of an earlier form (a new,
// older or restored file) and fills the table from the rows, in one write transaction. A meter
// hears how far the pass over the documents has come.
void install(QSqlDatabase& db, FillMeter* meter = nullptr);
// Whether the table and every trigger are there in their current form.
bool isInstalled(QSqlDatabase& db);
// Where install() has work to do, drops the triggers first, so that the rows can be written
// before the fill without them (what survives of an incomplete part may not run).
void dropTriggersIfIncomplete(QSqlDatabase& db);
// The names of its tables and triggers.
QStringList objectNames();

// The kept sums, in paise.
struct Balances {
    qint64 saleTotal = 0;        // not-cancelled, not-converted sales: total_amount
    qint64 salePaid = 0;         // the same sales: paid_amount
    qint64 customerPayments = 0; // payments of customers: paid_amount
    qint64 purchaseTotal = 0;    // not-cancelled purchases: total_amount
    qint64 purchasePaid = 0;     // the same purchases: paid_amount
    qint64 vendorPayments = 0;   // payments to suppliers: paid_amount
};

Balances balances(QSqlDatabase& db);

} // namespace KeptFigures
