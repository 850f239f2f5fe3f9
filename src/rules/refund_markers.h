#pragma once

#include <QString>
#include <QStringList>

// A sale's or purchase's notes carry one "[Refund: <id>]" line for each return or refund made
// from it. Screens show the notes without them and list the linked ids apart.

// The ids of the markers, trimmed, in the order of the notes.
QStringList refundMarkerIds(const QString& notes);

// The notes with every marker removed, trimmed.
QString notesWithoutRefundMarkers(const QString& notes);

// The line appended to the source's notes for a return or refund with this id.
QString refundMarker(const QString& id);
