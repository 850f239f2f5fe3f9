#pragma once

#include <QSqlDatabase>

// What a whole-file job (the fill of the kept sums) leaves on the connection once it ends: the
// pages it read stay in the page cache, and the heap that held them and its sorts stays with the
// process, hundreds of megabytes at 1,000,000 documents, though a normal start needs a few.
namespace ConnectionMemory {

// Gives the connection's unused cache pages back, and the heap they took back to the system
// where the C library can: the next reads take their pages from the file again.
void giveBack(QSqlDatabase& db);

} // namespace ConnectionMemory
