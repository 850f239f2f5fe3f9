#pragma once

#include <QSqlDatabase>

class FillMeter;

// The program stores every money amount of a document and its lines rounded to paise. A file
// written before that (or restored from such a backup) may hold fractions of a paisa, which the
// kept sums, whole paise per row, would each round away: their totals would then fall a few
// paise short of what the rows sum to. Run before the kept sums are filled from the rows.
namespace RoundedAmounts {

// Rounds the money amounts of `transactions` and `transaction_items` that carry fractions of a
// paisa to paise, as the kept sums round them; amounts that are not numbers or lie beyond what
// paise hold are left as stored. The caller owns the transaction. A meter hears how far it has
// come, the lines weighing as many times the documents as they have rows.
void roundStoredRows(QSqlDatabase& db, FillMeter* meter = nullptr);

} // namespace RoundedAmounts
