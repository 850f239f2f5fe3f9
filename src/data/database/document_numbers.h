#pragma once

#include <QSqlDatabase>
#include <QString>

// The document numbers of a series as the program makes them: the series' three letters in
// any ASCII letter case, "-", two characters of the year, "-", then the sequence in digits
// ("INV-25-0042"). A partial index over those numbers by series and sequence makes the
// highest sequence in use one seek, whatever the size of the history.
namespace DocumentNumbers {

// Creates the index where it is missing; safe to run on every open.
void createIndex(QSqlDatabase& db);

// The highest sequence stored under the series ("INV" or "QUO"), of every type and year; 0
// when none. Numbers of another form (a supplier's own, one typed by hand) do not count.
qint64 highestSequence(QSqlDatabase& db, const QString& series);

} // namespace DocumentNumbers
