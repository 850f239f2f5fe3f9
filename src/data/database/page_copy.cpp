#include "data/database/page_copy.h"

#include "data/database/database_error.h"
#include "data/database/sql.h"

#include <QFile>
#include <sqlite3.h>

namespace {

// Pages per step: 16 MiB of 4 KiB pages, a tenth of a second or so.
constexpr int pageCopyPagesPerStep = 4096;

// The target's own connection, closed on every way out.
class PageCopyTarget {
public:
    explicit PageCopyTarget(const QString& path)
    {
        const int rc = sqlite3_open_v2(QFile::encodeName(path).constData(), &handle_,
                                       SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
        if (rc != SQLITE_OK)
            fail(rc);
    }
    ~PageCopyTarget() { sqlite3_close(handle_); }
    PageCopyTarget(const PageCopyTarget&) = delete;
    PageCopyTarget& operator=(const PageCopyTarget&) = delete;

    sqlite3* handle() const { return handle_; }

    void exec(const char* sql)
    {
        if (const int rc = sqlite3_exec(handle_, sql, nullptr, nullptr, nullptr); rc != SQLITE_OK)
            fail(rc);
    }
    [[noreturn]] void fail(int rc) const
    {
        throw DatabaseError(QString::fromUtf8(handle_ ? sqlite3_errmsg(handle_) : sqlite3_errstr(rc)),
                            QString::number(handle_ ? sqlite3_extended_errcode(handle_) : rc));
    }

private:
    sqlite3* handle_ = nullptr;
};

void copyPagesInto(sqlite3* source, const QString& targetPath, const std::function<bool(double)>& onStep)
{
    PageCopyTarget target(targetPath);
    // A scratch file until the copy is whole: no journal, no syncs.
    target.exec("PRAGMA journal_mode = OFF");
    target.exec("PRAGMA synchronous = OFF");
    sqlite3_backup* backup = sqlite3_backup_init(target.handle(), "main", source, "main");
    if (!backup)
        target.fail(sqlite3_errcode(target.handle()));
    int rc = SQLITE_OK;
    bool stopped = false;
    while (rc == SQLITE_OK || rc == SQLITE_BUSY || rc == SQLITE_LOCKED) {
        rc = sqlite3_backup_step(backup, pageCopyPagesPerStep);
        const int pages = sqlite3_backup_pagecount(backup);
        const double done = pages > 0 ? 1.0 - double(sqlite3_backup_remaining(backup)) / pages : 1.0;
        if (rc != SQLITE_DONE && onStep && onStep(done)) {
            stopped = true;
            break;
        }
        if (rc == SQLITE_BUSY || rc == SQLITE_LOCKED)
            sqlite3_sleep(10);
    }
    sqlite3_backup_finish(backup);
    if (stopped)
        throw DatabaseError(QStringLiteral("interrupted"), QString::number(SQLITE_INTERRUPT));
    if (rc != SQLITE_DONE)
        target.fail(rc);
    // The pages came with the source's mark of the write-ahead log, which the next read takes up:
    // back to the rollback journal, so that the copy is a file alone.
    target.exec("SELECT count(*) FROM sqlite_schema");
    target.exec("PRAGMA journal_mode = DELETE");
}

} // namespace

namespace PageCopy {

void copy(QSqlDatabase& from, const QString& targetPath, const std::function<bool(double done)>& onStep)
{
    QFile::remove(targetPath);
    try {
        copyPagesInto(Sql::handleOf(from), targetPath, onStep);
    } catch (...) {
        QFile::remove(targetPath);
        QFile::remove(targetPath + QStringLiteral("-journal"));
        QFile::remove(targetPath + QStringLiteral("-wal"));
        QFile::remove(targetPath + QStringLiteral("-shm"));
        throw;
    }
    if (onStep)
        onStep(1.0);
}

} // namespace PageCopy
