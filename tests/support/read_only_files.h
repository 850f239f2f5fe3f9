#pragma once

#include <sqlite3.h>

// While it lives, SQLite opens every database file in this process for reading alone, as it does
// a file its user may not write (chmod, chattr +i, a read-only drive): the open succeeds and the
// first write fails with SQLITE_READONLY. Unlike chmod it holds for root.
class ReadOnlyFiles {
public:
    ReadOnlyFiles()
        : base(sqlite3_vfs_find(nullptr))
        , vfs(*base)
    {
        vfs.zName = "kestova-read-only-files";
        vfs.pAppData = base;
        vfs.xOpen = &openReadOnly;
        sqlite3_vfs_register(&vfs, 1);
    }
    ~ReadOnlyFiles() { sqlite3_vfs_unregister(&vfs); }

    ReadOnlyFiles(const ReadOnlyFiles&) = delete;
    ReadOnlyFiles& operator=(const ReadOnlyFiles&) = delete;

private:
    static int openReadOnly(sqlite3_vfs* self, const char* name, sqlite3_file* file, int flags, int* outFlags)
    {
        auto* real = static_cast<sqlite3_vfs*>(self->pAppData);
        if (flags & SQLITE_OPEN_MAIN_DB)
            flags = (flags & ~(SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE)) | SQLITE_OPEN_READONLY;
        return real->xOpen(real, name, file, flags, outFlags);
    }

    sqlite3_vfs* base;
    sqlite3_vfs vfs;
};
