/*
 * Sets SQLite's soft heap limit for the object's life and restores the limit it returned; glibc
 * builds then trim the heap.
 */
#include "data/database/sqlite_memory_cap.h"

#include <sqlite3.h>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

SqliteMemoryCap::SqliteMemoryCap(qint64 bytes)
    : before_(sqlite3_soft_heap_limit64(bytes))
{
}

SqliteMemoryCap::~SqliteMemoryCap()
{
    sqlite3_soft_heap_limit64(before_);
    handBack();
}

void SqliteMemoryCap::handBack()
{
#if defined(__GLIBC__)
    malloc_trim(0);
#endif
}
