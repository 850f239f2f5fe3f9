#pragma once

#include <QLockFile>
#include <QString>
#include <chrono>
#include <memory>

// The one lock that backups, retention and restores hold, a lock file beside the database, so
// that the program and the background task never write archives or the database at once.
class BackupLock {
public:
    static constexpr std::chrono::milliseconds screenWait{2000};
    static constexpr std::chrono::milliseconds taskWait{10 * 60 * 1000};

    // What a caller that gave up waiting reports.
    static QString busyMessage();
    // "kestova.lock" in the database file's folder.
    static QString lockPathFor(const QString& databaseFilePath);

    // Waits up to `wait` for the lock; locked() tells whether it was taken. Released on destruction.
    BackupLock(const QString& databaseFilePath, std::chrono::milliseconds wait);

    bool locked() const { return locked_; }
    // Why the lock was not taken: the busy text while another run holds it, else what kept the
    // lock file from being written (a full disk, a folder that cannot be written to). Empty when locked.
    QString error() const { return error_; }

private:
    std::unique_ptr<QLockFile> file_;
    bool locked_ = false;
    QString error_;
};
