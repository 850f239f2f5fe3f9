#pragma once

#include <QList>
#include <QSqlDatabase>
#include <QString>

// A restored database is made afresh, never taken as it came: a new file by the program's own
// statements, holding the archive's rows, which must then read through the records' readers.
namespace RestoredCopy {

// Makes the tables of a new file on `fresh` (an empty database), then copies into them, in one
// transaction, the rows of the database file at `stagedPath` (upgraded to the current version),
// naming only the columns the program declares. Nothing of the staged file's schema comes along.
// A staged file in UTF-16 gives its rows too: the new file keeps them in UTF-8.
// Throws DatabaseError when a table or column is missing or a row does not fit a table.
void copyInto(QSqlDatabase& fresh, const QString& stagedPath);

// What reading every row of a table found.
struct TableFindings {
    QString table;
    int unreadable = 0; // rows a record reader refuses
    int tooLong = 0;    // rows with a text longer than TextLimits::longestStoredText
};

// Reads every row of every table of the program through its record reader, in the program's
// table order; only tables with a finding are listed.
QList<TableFindings> readEveryRow(QSqlDatabase& db);

} // namespace RestoredCopy
