#pragma once

#include <QList>
#include <QPair>
#include <QSet>
#include <QString>
#include <functional>

class BackupService;

// What a restore ended with. `restartNeeded` is set when the database file was replaced under
// the closed connection: the program must start afresh. A restore that fails after closing the
// connection opens it again on the old file.
struct RestoreResult {
    bool success = false;
    QString error;
    bool restartNeeded = false;
    int skippedEntries = 0;
};

// Puts an archive back: kestova.db and the pictures under images/. Everything is unpacked into
// staging folders beside its destination and checked first: the archive's database must be one
// this program made (no table, view or trigger of another kind); it is upgraded with none of its
// triggers running, and only its rows are taken: copied, by the columns the program declares, into
// a new file made as a new shop's is, then read through the records (a row they cannot read, or a
// text longer than any field keeps, refuses the restore). Stored paths outside the program's own
// folders are cleared. The database file is replaced last, by one rename; a failure or a crash
// before that leaves the database and the pictures as they were.
class BackupRestore {
public:
    // The restore's steps, in order, for tests that make one of them fail.
    // MovingPicture comes before each rename of a picture, Finishing after the database's.
    enum class Step { Staged, Validated, Locked, SafetyBackup, PicturesMoved, MovingPicture, DatabaseReplaced, Finishing };

    explicit BackupRestore(BackupService& service);

    // A step as the progress names it, and its share of the whole bar (0..1).
    struct StepShare {
        const char* step;
        double from;
        double to;
    };
    // The steps in their order, each with its share as measured at 1,000,000 documents.
    static QList<StepShare> stepShares();

    // Free bytes in a folder; the default asks the file system.
    void setFreeSpace(std::function<qint64(const QString& folder)> freeSpace) { freeSpace_ = std::move(freeSpace); }
    // Called before each step; a test throws from it to fail the restore there.
    void setStepHook(std::function<void(Step)> hook) { stepHook_ = std::move(hook); }

    RestoreResult restore(const QString& archivePath);

    // The text for an archive that holds no usable Kestova database.
    static QString notABackupMessage();
    // The text for a backup of a database newer than this program's.
    static QString newerVersionMessage();
    // At the program's start, before the database is opened: finishes or undoes a restore that a
    // crash cut short between moving the pictures and replacing the database.
    static void recoverInterrupted(const BackupService& service);
    // The path below images/ of an entry that may be restored, or empty when the entry must be
    // skipped (outside images/, "..", absolute, backslashes, over-long names).
    static QString pictureRelativePath(const QString& entryName);
    // A stored picture path ending in "/images/<name>" of a restored picture, pointed at this
    // images folder; any other text unchanged.
    static QString relinkedPath(const QString& stored, const QString& imagesDir, const QSet<QString>& restored);

private:
    void step(Step s);
    // Throws when a file system lacks room for the bytes its folders need together.
    void requireFreeSpace(const QList<QPair<QString, qint64>>& needs) const;

    BackupService& service_;
    std::function<qint64(const QString&)> freeSpace_;
    std::function<void(Step)> stepHook_;
    bool databaseClosed_ = false;
};
