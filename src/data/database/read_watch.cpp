/*
 * Adds a file system to SQLite that forwards every call to the default one and counts the bytes
 * read from a main database file. SQLite allocates each open file with this file system's header
 * first and the default's own file right after it. The header carries the ReadWatch that hears the
 * reads. A ReadWatch puts itself into that header through a file control of its own when it is
 * built and takes itself out when it is destroyed, so only connections opened through
 * databaseName() are heard. It adds up the bytes, and once an interval has passed it asks `poll`
 * whether to stop, then interrupts the running statement if told to.
 */
#include "data/database/read_watch.h"

#include "data/database/sql.h"

#include <QUrl>
#include <mutex>
#include <sqlite3.h>

namespace {

// The name the file system is registered under, named by the URI that databaseName() builds.
constexpr const char* readWatchVfsName = "kestova-read-watch";
// A file control of its own: hands the file the watch to tell (SQLite passes unknown ones on).
constexpr int attachReadWatch = 0x4b520001;

// The counting file: its header, then the real file of the default file system.
struct WatchedFile {
    // Kept first, so the sqlite3_file* that SQLite passes to the methods is this struct's address.
    sqlite3_file base;
    // Null until a ReadWatch attaches, and null again once it detaches: reads then go uncounted.
    ReadWatch* watch;
    // Only reads of the database itself are counted; reads of journals, the write-ahead log and
    // temporary files are not.
    bool mainDatabase;
};

// The default file system at registration; every call is forwarded to it.
sqlite3_vfs* readWatchRoot = nullptr;

sqlite3_file* realFile(sqlite3_file* file)
{
    // The real file lies just past the header, in the szOsFile bytes that SQLite allocates for
    // each file.
    return reinterpret_cast<sqlite3_file*>(reinterpret_cast<WatchedFile*>(file) + 1);
}

int watchedClose(sqlite3_file* file)
{
    return realFile(file)->pMethods->xClose(realFile(file));
}

int watchedRead(sqlite3_file* file, void* buffer, int amount, sqlite3_int64 offset)
{
    const int rc = realFile(file)->pMethods->xRead(realFile(file), buffer, amount, offset);
    auto* watched = reinterpret_cast<WatchedFile*>(file);
    // A short read at the end of the file still counts the full amount asked for, since SQLite
    // fills the rest of the buffer.
    if (watched->watch && watched->mainDatabase && (rc == SQLITE_OK || rc == SQLITE_IOERR_SHORT_READ))
        watched->watch->read(amount);
    return rc;
}

int watchedWrite(sqlite3_file* file, const void* buffer, int amount, sqlite3_int64 offset)
{
    return realFile(file)->pMethods->xWrite(realFile(file), buffer, amount, offset);
}

int watchedTruncate(sqlite3_file* file, sqlite3_int64 size)
{
    return realFile(file)->pMethods->xTruncate(realFile(file), size);
}

int watchedSync(sqlite3_file* file, int flags)
{
    return realFile(file)->pMethods->xSync(realFile(file), flags);
}

int watchedFileSize(sqlite3_file* file, sqlite3_int64* size)
{
    return realFile(file)->pMethods->xFileSize(realFile(file), size);
}

int watchedLock(sqlite3_file* file, int level)
{
    return realFile(file)->pMethods->xLock(realFile(file), level);
}

int watchedUnlock(sqlite3_file* file, int level)
{
    return realFile(file)->pMethods->xUnlock(realFile(file), level);
}

int watchedCheckReservedLock(sqlite3_file* file, int* out)
{
    return realFile(file)->pMethods->xCheckReservedLock(realFile(file), out);
}

int watchedFileControl(sqlite3_file* file, int op, void* arg)
{
    if (op == attachReadWatch) {
        // `arg` is null when the watch detaches. Answering OK here is what makes ReadWatch
        // attached; on another file system this code goes on to the default one, which does not
        // answer OK to it.
        reinterpret_cast<WatchedFile*>(file)->watch = static_cast<ReadWatch*>(arg);
        return SQLITE_OK;
    }
    return realFile(file)->pMethods->xFileControl(realFile(file), op, arg);
}

int watchedSectorSize(sqlite3_file* file)
{
    return realFile(file)->pMethods->xSectorSize(realFile(file));
}

int watchedDeviceCharacteristics(sqlite3_file* file)
{
    return realFile(file)->pMethods->xDeviceCharacteristics(realFile(file));
}

int watchedShmMap(sqlite3_file* file, int region, int size, int extend, void volatile** out)
{
    return realFile(file)->pMethods->xShmMap(realFile(file), region, size, extend, out);
}

int watchedShmLock(sqlite3_file* file, int offset, int n, int flags)
{
    return realFile(file)->pMethods->xShmLock(realFile(file), offset, n, flags);
}

void watchedShmBarrier(sqlite3_file* file)
{
    realFile(file)->pMethods->xShmBarrier(realFile(file));
}

int watchedShmUnmap(sqlite3_file* file, int deleteFlag)
{
    return realFile(file)->pMethods->xShmUnmap(realFile(file), deleteFlag);
}

int watchedFetch(sqlite3_file* file, sqlite3_int64 offset, int amount, void** out)
{
    // Pages mapped into memory are read without xRead: none are handed out, so each is counted.
    (void)file;
    (void)offset;
    (void)amount;
    *out = nullptr;
    // OK with no page tells SQLite to read the page through xRead, where it is counted.
    return SQLITE_OK;
}

int watchedUnfetch(sqlite3_file* file, sqlite3_int64 offset, void* page)
{
    // Only a page that the real file handed out goes back to it, and watchedFetch hands out none.
    return page ? realFile(file)->pMethods->xUnfetch(realFile(file), offset, page) : SQLITE_OK;
}

// Version 3 of the table, with the shared-memory and fetch methods, in the order of
// sqlite3_io_methods' fields.
const sqlite3_io_methods watchedMethods = {
    3,
    watchedClose,
    watchedRead,
    watchedWrite,
    watchedTruncate,
    watchedSync,
    watchedFileSize,
    watchedLock,
    watchedUnlock,
    watchedCheckReservedLock,
    watchedFileControl,
    watchedSectorSize,
    watchedDeviceCharacteristics,
    watchedShmMap,
    watchedShmLock,
    watchedShmBarrier,
    watchedShmUnmap,
    watchedFetch,
    watchedUnfetch,
};

int watchedOpen(sqlite3_vfs*, const char* name, sqlite3_file* file, int flags, int* outFlags)
{
    auto* watched = reinterpret_cast<WatchedFile*>(file);
    // Set before the real open, so a file whose open fails holds no stale watch.
    watched->watch = nullptr;
    watched->mainDatabase = (flags & SQLITE_OPEN_MAIN_DB) != 0;
    sqlite3_file* real = realFile(file);
    // Opens the real file in place, right after the header.
    const int rc = readWatchRoot->xOpen(readWatchRoot, name, real, flags, outFlags);
    // Without methods the real file is not open and SQLite closes neither it nor this one.
    file->pMethods = real->pMethods ? &watchedMethods : nullptr;
    return rc;
}

int watchedDelete(sqlite3_vfs*, const char* name, int syncDir)
{
    return readWatchRoot->xDelete(readWatchRoot, name, syncDir);
}

int watchedAccess(sqlite3_vfs*, const char* name, int flags, int* out)
{
    return readWatchRoot->xAccess(readWatchRoot, name, flags, out);
}

int watchedFullPathname(sqlite3_vfs*, const char* name, int size, char* out)
{
    return readWatchRoot->xFullPathname(readWatchRoot, name, size, out);
}

void* watchedDlOpen(sqlite3_vfs*, const char* name)
{
    return readWatchRoot->xDlOpen(readWatchRoot, name);
}

void watchedDlError(sqlite3_vfs*, int size, char* out)
{
    readWatchRoot->xDlError(readWatchRoot, size, out);
}

void (*watchedDlSym(sqlite3_vfs*, void* handle, const char* symbol))(void)
{
    return readWatchRoot->xDlSym(readWatchRoot, handle, symbol);
}

void watchedDlClose(sqlite3_vfs*, void* handle)
{
    readWatchRoot->xDlClose(readWatchRoot, handle);
}

int watchedRandomness(sqlite3_vfs*, int size, char* out)
{
    return readWatchRoot->xRandomness(readWatchRoot, size, out);
}

int watchedSleep(sqlite3_vfs*, int microseconds)
{
    return readWatchRoot->xSleep(readWatchRoot, microseconds);
}

int watchedCurrentTime(sqlite3_vfs*, double* out)
{
    return readWatchRoot->xCurrentTime(readWatchRoot, out);
}

int watchedGetLastError(sqlite3_vfs*, int size, char* out)
{
    // A default file system without xGetLastError gives 0, meaning no error text.
    return readWatchRoot->xGetLastError ? readWatchRoot->xGetLastError(readWatchRoot, size, out) : 0;
}

int watchedCurrentTimeInt64(sqlite3_vfs*, sqlite3_int64* out)
{
    return readWatchRoot->xCurrentTimeInt64(readWatchRoot, out);
}

sqlite3_vfs watchedVfs;

void registerReadWatchVfs()
{
    // call_once lets connections opening at once on several threads register the file system only
    // once.
    static std::once_flag once;
    std::call_once(once, [] {
        readWatchRoot = sqlite3_vfs_find(nullptr);
        watchedVfs = sqlite3_vfs{};
        watchedVfs.iVersion = 2;
        // Room for the header and for the default file system's own file after it.
        watchedVfs.szOsFile = int(sizeof(WatchedFile)) + readWatchRoot->szOsFile;
        watchedVfs.mxPathname = readWatchRoot->mxPathname;
        watchedVfs.zName = readWatchVfsName;
        watchedVfs.xOpen = watchedOpen;
        watchedVfs.xDelete = watchedDelete;
        watchedVfs.xAccess = watchedAccess;
        watchedVfs.xFullPathname = watchedFullPathname;
        watchedVfs.xDlOpen = watchedDlOpen;
        watchedVfs.xDlError = watchedDlError;
        watchedVfs.xDlSym = watchedDlSym;
        watchedVfs.xDlClose = watchedDlClose;
        watchedVfs.xRandomness = watchedRandomness;
        watchedVfs.xSleep = watchedSleep;
        watchedVfs.xCurrentTime = watchedCurrentTime;
        watchedVfs.xGetLastError = watchedGetLastError;
        watchedVfs.xCurrentTimeInt64 = watchedCurrentTimeInt64;
        // Passing 0 keeps the default file system the default, so only a URI that names this one
        // uses it.
        sqlite3_vfs_register(&watchedVfs, 0);
    });
}

} // namespace

QString ReadWatch::databaseName(const QString& path)
{
    registerReadWatchVfs();
    // The path is percent-encoded except for '/', so a space or '?' in it cannot end the path
    // early: "/a b.db" becomes "file:/a%20b.db?vfs=" followed by the name.
    return QStringLiteral("file:%1?vfs=%2")
        .arg(QString::fromLatin1(QUrl::toPercentEncoding(path, "/")), QString::fromLatin1(readWatchVfsName));
}

ReadWatch::ReadWatch(QSqlDatabase& db, std::function<bool(qint64)> poll, int intervalMs)
    : handle_(Sql::handleOf(db))
    , poll_(std::move(poll))
    , intervalMs_(intervalMs)
{
    // Started here, so the first poll comes one interval after the watch begins, not at the first
    // read.
    sinceLast_.start();
    // Reaches watchedFileControl only when the main file was opened through the counting file
    // system.
    attached_ = sqlite3_file_control(handle_, "main", attachReadWatch, this) == SQLITE_OK;
}

ReadWatch::~ReadWatch()
{
    // Taken out of the file before the watch goes, so no later read calls a destroyed watch.
    if (attached_)
        sqlite3_file_control(handle_, "main", attachReadWatch, nullptr);
}

void ReadWatch::read(qint64 bytes)
{
    // Every read adds to the total, but `poll` runs at most once per interval: with 50 ms, reads
    // at 10 and 30 ms only add, and a read at 55 ms polls with all three.
    bytes_ += bytes;
    if (sinceLast_.elapsed() < intervalMs_)
        return;
    sinceLast_.restart();
    bool stop = false;
    try {
        stop = poll_(bytes_);
    } catch (...) {
        stop = true; // nothing may unwind through SQLite
    }
    // The running statement then fails as interrupted when SQLite next checks for an interrupt.
    if (stop)
        sqlite3_interrupt(handle_);
}
