#pragma once

#include <QSqlDatabase>
#include <QString>
#include <functional>

// A copy of a database page by page through SQLite's backup API, on the connection's own thread:
// the pages as they are, with no rebuilding of rows or indexes, and what the write-ahead log holds
// in. The copy is a file of its own in the rollback journal mode. For a copy of the open file
// taken just before it closes (the restore's safety copy).
namespace PageCopy {

// Copies the connection's main database into a new file at `targetPath` (replaced if there).
// `onStep` hears the share of pages copied (0..1) between pieces and answers true to stop: the
// copy then fails as interrupted. The copy is not synced: it is read back at once. Throws
// DatabaseError; the part written is removed.
void copy(QSqlDatabase& from, const QString& targetPath, const std::function<bool(double done)>& onStep);

} // namespace PageCopy
