#pragma once

#include <sqlite3.h>

// While it lives, every SQLite connection opened in this process may not grow its file by a
// single page (PRAGMA max_page_count, set as each opens): a write that needs room fails with
// SQLITE_FULL, as on a full disk. A file whose free pages were vacuumed away has no room at all.
class FileGrowthLimit {
public:
    FileGrowthLimit() { sqlite3_auto_extension(reinterpret_cast<void (*)()>(&limit)); }
    ~FileGrowthLimit() { sqlite3_cancel_auto_extension(reinterpret_cast<void (*)()>(&limit)); }

    FileGrowthLimit(const FileGrowthLimit&) = delete;
    FileGrowthLimit& operator=(const FileGrowthLimit&) = delete;

private:
    static int limit(sqlite3* db, const char**, const sqlite3_api_routines*)
    {
        // SQLite raises a limit below the file's size to its size.
        sqlite3_exec(db, "PRAGMA max_page_count = 1", nullptr, nullptr, nullptr);
        return SQLITE_OK;
    }
};
