#pragma once

#include <QSet>
#include <QString>
#include <functional>

class BackupService;

// What a restore ended with. `restartNeeded` is set once the open database was closed for it:
// from then on the program must start afresh, whether the restore went through or not.
struct RestoreResult {
    bool success = false;
    QString error;
    bool restartNeeded = false;
    int skippedEntries = 0;
};

// Puts an archive back: kestova.db and the pictures under images/. Everything is unpacked into
// staging folders beside its destination and checked first; the database file is replaced last,
// by one rename, so a failure before that leaves the database as it was.
class BackupRestore {
public:
    // The restore's steps, in order, for tests that make one of them fail.
    enum class Step { Staged, Validated, Locked, SafetyBackup, PicturesMoved, DatabaseReplaced };

    explicit BackupRestore(BackupService& service);

    // Free bytes in a folder; the default asks the file system.
    void setFreeSpace(std::function<qint64(const QString& folder)> freeSpace) { freeSpace_ = std::move(freeSpace); }
    // Called before each step; a test throws from it to fail the restore there.
    void setStepHook(std::function<void(Step)> hook) { stepHook_ = std::move(hook); }

    RestoreResult restore(const QString& archivePath);

    // The text for an archive that holds no usable Kestova database.
    static QString notABackupMessage();
    // The path below images/ of an entry that may be restored, or empty when the entry must be
    // skipped (outside images/, "..", absolute, backslashes, over-long names).
    static QString pictureRelativePath(const QString& entryName);
    // A stored picture path ending in "/images/<name>" of a restored picture, pointed at this
    // images folder; any other text unchanged.
    static QString relinkedPath(const QString& stored, const QString& imagesDir, const QSet<QString>& restored);

private:
    void step(Step s);

    BackupService& service_;
    std::function<qint64(const QString&)> freeSpace_;
    std::function<void(Step)> stepHook_;
    bool databaseClosed_ = false;
};
