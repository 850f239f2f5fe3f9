#pragma once

#include "services/backup/backup_service.h"
#include "services/scheduler/background_tasks.h"
#include "support/temp_database.h"

#include "support/qt_printers.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSettings>
#include <QStringList>
#include <QTemporaryDir>
#include <memory>

// A scheduler for tests: records what was registered and can be told to refuse.
class RecordingTaskScheduler : public TaskScheduler {
public:
    struct Registration {
        QString taskName;
        BackupSchedule schedule;
        QDateTime firstRun;
    };
    QList<Registration> registrations;
    QStringList cancelled;
    QString refusal; // thrown by both calls when not empty

    void registerPeriodic(const QString& taskName, BackupSchedule schedule, const QDateTime& firstRun) override;
    void cancel(const QString& taskName) override;
    QString runHint() const override { return QStringLiteral("test hint"); }
};

// A documents folder, a database with the full schema and a preferences file, all temporary.
class BackupFixture {
public:
    BackupFixture();

    // A folder inside one of its own, so that what lands beside it (an archive's "../a.jpg") lands
    // in the fixture too, never among other programs' temporary files.
    QString documents() const { return QDir(docs_.path()).filePath(QStringLiteral("documents")); }
    QString images() const { return QDir(documents()).filePath(QStringLiteral("images")); }
    TempDatabase& database() { return database_; }
    std::function<std::unique_ptr<QSettings>()> settingsFactory() const;
    BackupEnvironment environment();
    // Writes a file (and its folders) under the documents folder.
    void writeDocument(const QString& relativePath, const QByteArray& bytes) const;
    QByteArray readDocument(const QString& relativePath) const;
    // The database file's bytes with its write-ahead log folded in first, as closing the
    // connection (a restore does) leaves them.
    QByteArray checkpointedDatabase();
    // Fills the products table over several pages, then overwrites the start of one leaf page's
    // cell index in the file (as a failing disk would): SQLite still copies it, quick_check does
    // not pass it.
    void damageDatabase();

    RecordingTaskScheduler scheduler;
    BackgroundTasks tasks{scheduler};

private:
    QTemporaryDir docs_;
    QTemporaryDir prefs_;
    TempDatabase database_;
};

// Reads a whole file; empty when it cannot be read.
QByteArray readWholeFile(const QString& path);

// A shop's file made by the program's statements but keeping its texts in UTF-16 (as another
// SQLite tool may make it), with a product of each name.
QByteArray utf16ShopDatabase(const QStringList& products);

// Writes a ZIP archive at path holding each (name, bytes) entry; false when it could not.
bool writeZipArchive(const QString& path, const QList<QPair<QByteArray, QByteArray>>& entries);

// The text encoding SQLite names for the database file at path ("UTF-8", "UTF-16le", ...).
QString textEncodingOf(const QString& path);
