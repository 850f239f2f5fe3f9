#pragma once

#include <QSqlDatabase>
#include <QString>
#include <QStringList>

class FillMeter;

// Sums per party that the database keeps itself, so that the totals of the dashboard's figure
// lists are a sum over parties instead of over every document of the history:
//
//   kept_party_sums   per party side ('CUSTOMER': sales and customer payments; 'VENDOR':
//                     purchases and payments to suppliers) and party id (NULL read as ''),
//                     in paise:
//     payments        the paid amounts of the side's payments
//     dues            the balances due of the open documents (sales neither CANCELLED nor
//                     CONVERTED, purchases not CANCELLED) whose balance is above `payments`:
//                     those each owe more than all payments of their party
//     sales_received  the paid amounts above 0 of the sales not CANCELLED ('CUSTOMER' only)
//   kept_owing_documents  the open documents counted in `dues` (type, created_at, id), so
//                     that the list of what is to collect or to pay reads only its own rows,
//                     newest first
//
// A change of `payments` moves the documents whose balance lies between the old and the new sum
// into or out of `dues` and the owing documents, read through an index of the open documents by party and balance, so a
// write costs what crosses the threshold. Triggers on `transactions` change the sums inside the
// writing statement, so they move with the document's own transaction and roll back with it.
namespace KeptPartySums {

// Creates the table, the index and the triggers where any of them is missing (a new, older or
// restored file) and fills the table from the rows, in one write transaction. The meter, on the
// fill's step for them, hears how far it has come.
void install(QSqlDatabase& db, FillMeter* meter = nullptr);
// Whether the tables, the index and every trigger are there, so that install() has nothing to do.
bool isInstalled(QSqlDatabase& db);
// Where install() has work to do, drops the triggers first, so that the rows can be written
// before the fill without them (what survives of an incomplete part may not run).
void dropTriggersIfIncomplete(QSqlDatabase& db);
// The names of its tables, index and triggers.
QStringList objectNames();

// The side's dues summed over its parties, in paise ("CUSTOMER" or "VENDOR").
qint64 dues(QSqlDatabase& db, const QString& partyType);

// The paid amounts above 0 of sales not CANCELLED plus all customer payments, in paise.
qint64 received(QSqlDatabase& db);

// Whether some party of the side has payments summing below 0.
bool anyNegativePayments(QSqlDatabase& db, const QString& partyType);

} // namespace KeptPartySums
