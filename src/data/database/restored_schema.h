#pragma once

#include <QSqlDatabase>
#include <QStringList>

// A database file from elsewhere (a backup being put back), looked at before anything writes to
// it: no statement of the program may run code that came with the file, and no figure the file
// keeps is taken on trust.
namespace RestoredSchema {

// Keeps the connection from running the file's triggers and views, and the functions its schema
// names from doing anything beyond computing a value: for the connection that upgrades the file.
void disarm(QSqlDatabase& db);

// The tables, views and triggers of the file that the program does not make (a table of another
// name, a view in any place, a trigger other than those of the kept sums).
QStringList foreignObjects(QSqlDatabase& db);

// Drops, in one transaction, what the program derives from the rows and makes again when it
// opens the file: every trigger and index, the tables of the kept sums and SQLite's planner
// statistics. Call it only on a file without foreign objects.
void dropDerived(QSqlDatabase& db);

// Brings the file from `fromVersion` to the current version in one exclusive transaction, rolled
// back whole when a step fails. Throws DatabaseError.
void upgrade(QSqlDatabase& db, int fromVersion);

} // namespace RestoredSchema
