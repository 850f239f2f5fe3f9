#include "data/database/log_checkpoint.h"

#include <QFile>
#include <QFileInfo>
#include <QThread>
#include <QtGlobal>
#include <algorithm>
#include <atomic>
#include <sqlite3.h>
#include <thread>

namespace {

// The bytes this process has written so far; -1 where the system does not tell.
qint64 checkpointBytesWritten()
{
#if defined(Q_OS_LINUX)
    QFile io(QStringLiteral("/proc/self/io"));
    if (!io.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray& line : io.readAll().split('\n')) {
        if (line.startsWith("wchar:"))
            return line.mid(6).trimmed().toLongLong();
    }
#endif
    return -1;
}

} // namespace

namespace LogCheckpoint {

void run(const QString& path, const std::function<void(double)>& at)
{
    const qint64 logBytes = QFileInfo(path + QStringLiteral("-wal")).size();
    sqlite3* db = nullptr;
    if (logBytes > 0 && sqlite3_open_v2(QFile::encodeName(path).constData(), &db, SQLITE_OPEN_READWRITE, nullptr) == SQLITE_OK) {
        sqlite3_busy_timeout(db, 5000);
        const qint64 writtenBefore = checkpointBytesWritten();
        std::atomic<bool> done = false;
        // Best effort: a log left uncopied is copied by the next checkpoint.
        std::thread copier([db, &done] {
            // A connection finds the log at its first read: before it, a checkpoint copies nothing.
            sqlite3_exec(db, "SELECT count(*) FROM sqlite_master", nullptr, nullptr, nullptr);
            int logFrames = -1;
            int copied = -1;
            const int rc = sqlite3_wal_checkpoint_v2(db, nullptr, SQLITE_CHECKPOINT_PASSIVE, &logFrames, &copied);
            if (rc != SQLITE_OK || logFrames < 0 || copied < logFrames)
                qWarning("The write-ahead log was copied in part: %d of %d pages (%s)", copied, logFrames, sqlite3_errmsg(db));
            done = true;
        });
        while (!done) {
            QThread::msleep(50);
            const qint64 written = checkpointBytesWritten();
            if (at && writtenBefore >= 0 && written >= writtenBefore)
                at(std::min(0.97, double(written - writtenBefore) / double(logBytes)));
        }
        copier.join();
    }
    sqlite3_close(db);
    if (at)
        at(1.0);
}

} // namespace LogCheckpoint
