#pragma once

#include <QString>
#include <QStringList>
#include <functional>

// The last part of a restore, which moves the staged pictures and then the staged database into
// place, kept whole across a crash. A journal beside the database names the staging folders and
// the pictures; a picture that is replaced is moved aside, not overwritten. Until the database's
// rename the old pictures can be put back; from it on the restore stands. A start that finds the
// journal finishes the one or the other, so the database and the pictures always match.
class RestoreJournal {
public:
    struct Places {
        QString databaseFile;
        QString documentsDir;  // holds images/ and the picture folders below
        QString databaseStage; // beside the database file: holds the staged kestova.db
        QString pictureStage;  // in the documents folder: the staged pictures, by their path below images/
        QString asideFolder;   // in the documents folder: the pictures replaced, by the same paths
    };

    RestoreJournal(Places places, QStringList pictures);

    // Writes the journal to disk; a crash from here on is mended by the next start.
    void open();
    // Moves every picture into place (those that cannot go safely are skipped and counted), the
    // picture it replaces aside first. `beforeRename` runs before each rename.
    int movePictures(const std::function<void()>& beforeRename);
    // Renames the staged database over the live one: the restore stands from here.
    void replaceDatabase();
    // Before replaceDatabase(): moves the pictures back as they were. Throws when one cannot go
    // back; the journal then stays, for the next start to try again.
    void rollBack();
    // After replaceDatabase() or rollBack(): removes the staging folders and the pictures set
    // aside, then the journal. Never throws: what cannot go now goes at the next start.
    void close() noexcept;

    // At the program's start, before the database is opened: a restore cut short is undone, or,
    // when its database was renamed already, finished. Does nothing while a restore runs (the
    // backup lock is held). Never throws.
    static void recover(const QString& databaseFile, const QString& documentsDir);
    // "kestova-restore.journal" beside the database file.
    static QString pathFor(const QString& databaseFile);

private:
    QString images() const;
    QString stagedDatabase() const;

    Places places_;
    QStringList pictures_;
    QStringList replaced_; // of pictures_, those that stood in images/ when the journal was written
    bool begun_ = false;   // replaced_ is known
};
