#pragma once

#include "data/models/app_transaction.h"
#include "data/models/kpi_type.h"

#include <QColor>
#include <QList>
#include <QString>

// "Received", "To Collect", "To Pay".
QString title(KpiType type);
// Green, orange and red: the total, the amounts and the icons of its list.
QColor color(KpiType type);

// The transactions behind a figure, over all time, in the order given (newest first):
//   received:  sales not CANCELLED with a paid amount above 0, and every customer payment;
//   toCollect: sales neither CANCELLED nor CONVERTED whose balance due, less all payments of
//              their customer, is above 0;
//   toPay:     purchases not CANCELLED whose balance due, less all payments to their supplier,
//              is above 0.
// Each transaction is tested against the whole payment sum of its party. A row that enters no
// figure (AppTransaction::entersFigures) is neither listed nor summed.
QList<qsizetype> selectKpiTransactions(KpiType type, const QList<AppTransaction>& transactions);

// What a row shows as its amount: the paid amount for received, else the balance due.
Money kpiRowAmount(KpiType type, const AppTransaction& transaction);
