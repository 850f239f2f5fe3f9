#pragma once

#include <QtGlobal>

// While it lives, SQLite's memory in this process (every connection's page cache and sorts) is
// kept near `bytes`: past it the caches reuse their pages rather than take more, and sorts spill
// to their temporary files sooner. For long work over a whole large file (a restore) that would
// otherwise hold its caches' full size. On destruction the limit before comes back, and the
// memory freed meanwhile is handed back to the system.
class SqliteMemoryCap {
public:
    explicit SqliteMemoryCap(qint64 bytes);
    ~SqliteMemoryCap();

    // Hands the memory freed so far (the caches of connections closed) back to the system: each
    // thread's allocations keep what they freed, and the peaks of several would add up.
    static void handBack();

    SqliteMemoryCap(const SqliteMemoryCap&) = delete;
    SqliteMemoryCap& operator=(const SqliteMemoryCap&) = delete;

private:
    qint64 before_;
};
