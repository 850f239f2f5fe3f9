#include "data/database/connection_memory.h"

#include "data/database/sql.h"

#include <sqlite3.h>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace ConnectionMemory {

void giveBack(QSqlDatabase& db)
{
    sqlite3_db_release_memory(Sql::handleOf(db));
    // Freed pages of a few kilobytes each stay in the heap of the thread that took them, which
    // the C library returns to the system only when asked.
#if defined(__GLIBC__)
    malloc_trim(0);
#endif
}

} // namespace ConnectionMemory
