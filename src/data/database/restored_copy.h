#pragma once

#include <QList>
#include <QSqlDatabase>
#include <QString>
#include <functional>

// A restored database is made afresh, never taken as it came: a new file by the program's own
// statements, holding the archive's rows, which must then read through the records' readers.
namespace RestoredCopy {

// What reading every row of a table found.
struct TableFindings {
    QString table;
    int unreadable = 0; // rows a record reader refuses
    int tooLong = 0;    // rows with a text longer than TextLimits::longestStoredText
};

// Sets up a connection to a new staging file that is thrown away on any failure and synced whole
// before it is used: no journal, no syncs, and a page cache large enough for the indexes of a
// large file yet bounded.
void buildWithoutJournal(QSqlDatabase& fresh);

// Makes the tables of a new file on `fresh` (an empty database), then copies into them, in one
// transaction, the rows of the database file at `stagedPath` (upgraded to the current version),
// naming only the columns the program declares. Nothing of the staged file's schema comes along.
// A staged file in UTF-16 gives its rows too: the new file keeps them in UTF-8. Each piece of a
// large table is read back through its record as soon as it is in, while its pages are in the
// cache: gives what the reading found, as readEveryRow() would. `progress` hears the rows
// copied of the rows to copy (0..1).
// Throws DatabaseError when a table or column is missing or a row does not fit a table.
QList<TableFindings> copyAndRead(QSqlDatabase& fresh, const QString& stagedPath,
                                 const std::function<void(double)>& progress = {});

// Reads every row of every table of the program through its record reader, in the program's
// table order; only tables with a finding are listed.
QList<TableFindings> readEveryRow(QSqlDatabase& db);

// Rewrites one text column of a program's table through `change`, in pieces of rows, inside the
// caller's transaction; a table without the column is left alone.
void rewriteColumn(QSqlDatabase& db, const QString& table, const QString& column,
                   const std::function<QString(const QString&)>& change);

// Whether SQLite's quick_check passes the file. `progress` hears the share of the file read so
// far (0..1) from a thread of its own while the check runs (see ReadBytesWatch).
bool passesQuickCheck(QSqlDatabase& db, const std::function<void(double)>& progress = {});

// Gives back the connection's page cache and the memory its sorts held.
void releaseMemory(QSqlDatabase& db);

} // namespace RestoredCopy
