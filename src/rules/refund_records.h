#pragma once

#include "data/models/app_transaction.h"

#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

// A refund of chosen lines of a sale or purchase: a RETURN record with status REFUNDED that
// points back to its source, carries the damage photos as "[photo:<path>]" markers in its notes
// and changes no stock.

// The marker of one damage photo.
QString photoMarker(const QString& path);
// The paths of the photo markers in the notes, trimmed, in text order.
QStringList photoMarkerPaths(const QString& notes);
// The notes without photo and refund markers, trimmed (inner line breaks stay).
QString notesWithoutDocumentMarkers(const QString& notes);

// One chosen line of the refund: its position in the source and the quantity given back.
struct RefundChoice {
    int line = 0;
    double quantity = 0.0;
};

// quantity / sold x (line total + GST amount), in paise; 0 for a line without quantity.
Money refundLineAmount(const TransactionItem& line, double quantity);

// The record of a refund of `amount` (stored as typed; the store caps it at the source's total).
// Its lines are the chosen lines with a quantity above 0, in the order chosen, each at its line
// amount; its notes read "Refund for <number or id> — Items: <name> x<int>, ... — <reason> —
// [photo:...]" with the empty parts left out.
AppTransaction buildRefundRecord(const AppTransaction& source, const QList<RefundChoice>& choices, Money amount,
                                 const QString& reason, const QStringList& photos, const QDateTime& now);

// What a refund history row shows for a linked id: the record's number when it has one, else
// the id (its first 8 characters upper-cased when longer).
QString refundHistoryLabel(const QString& id, const std::optional<AppTransaction>& record);
