#pragma once

#include <QSqlDatabase>
#include <QString>

// The statements of a backup's copy of the open file and of its check, for the backup service:
// a copy through VACUUM INTO rebuilds the rows into a file of its own in the rollback journal
// mode, the write-ahead log's pages in it.
namespace SnapshotCopy {

// The size of the connection's main database in bytes, from its pages: what the copy grows to.
double fileBytes(QSqlDatabase& db);

// Writes the connection's main database into a new file at `targetPath`. Throws DatabaseError.
void vacuumInto(QSqlDatabase& db, const QString& targetPath);

// The first thing SQLite's quick_check finds wrong in the file, without its "*** in database
// main ***" heading; empty when the check passes. Throws DatabaseError.
QString quickCheckFinding(QSqlDatabase& db);

} // namespace SnapshotCopy
