/*
 * Supplies backup tests with temporary surroundings and helpers that work on raw files.
 * BackupFixture owns a documents folder, a preferences folder and a TempDatabase. environment()
 * hands pointers to these and to the fixture's tasks to the backup code, so the fixture must
 * outlive that environment. RecordingTaskScheduler logs each registration or cancellation unless
 * refusal is set. damageDatabase edits the SQLite file's bytes directly, following the on-disk
 * header and page layout.
 */
#include "support/backup_fixture.h"

#include "core/state/operation_error.h"
#include "data/database/database_schema.h"
#include "data/database/sql.h"

#include <QSqlQuery>
#include <QtEndian>
#include <zip.h>

void RecordingTaskScheduler::registerPeriodic(const QString& taskName, BackupSchedule schedule,
                                              const QDateTime& firstRun)
{
    // A non-empty refusal is thrown before anything is recorded, so a refused call leaves the
    // lists unchanged.
    if (!refusal.isEmpty())
        throw OperationError(refusal);
    registrations.append({taskName, schedule, firstRun});
}

void RecordingTaskScheduler::cancel(const QString& taskName)
{
    if (!refusal.isEmpty())
        throw OperationError(refusal);
    cancelled.append(taskName);
}

BackupFixture::BackupFixture()
{
    QDir().mkpath(documents());
    database_.helper().runSync([](QSqlDatabase&) {}); // creates the file with its schema
}

std::function<std::unique_ptr<QSettings>()> BackupFixture::settingsFactory() const
{
    const QString file = QDir(prefs_.path()).filePath(QStringLiteral("prefs.ini"));
    // The path is captured by value, so each call of the factory opens a fresh QSettings on the
    // same INI file, which exists only while prefs_ does.
    return [file] { return std::make_unique<QSettings>(file, QSettings::IniFormat); };
}

BackupEnvironment BackupFixture::environment()
{
    BackupEnvironment env;
    env.database = &database_.helper();
    env.databaseFilePath = database_.filePath();
    env.documentsDir = documents();
    env.settings = settingsFactory();
    env.tasks = &tasks;
    env.lockWait = std::chrono::milliseconds(50);
    return env;
}

void BackupFixture::writeDocument(const QString& relativePath, const QByteArray& bytes) const
{
    const QString path = QDir(documents()).filePath(relativePath);
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
        throw OperationError(QStringLiteral("cannot write ") + path);
}

QByteArray BackupFixture::readDocument(const QString& relativePath) const
{
    return readWholeFile(QDir(documents()).filePath(relativePath));
}

QByteArray BackupFixture::checkpointedDatabase()
{
    // TRUNCATE copies every logged frame into the main file and empties the log, so the file's
    // bytes alone hold all committed rows.
    database_.helper().runSync([](QSqlDatabase& db) { Sql::exec(db, QStringLiteral("PRAGMA wal_checkpoint(TRUNCATE)")); });
    return readWholeFile(database_.filePath());
}

QByteArray readWholeFile(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void BackupFixture::damageDatabase()
{
    const int page = database_.helper().runSync([](QSqlDatabase& db) {
        Sql::exec(db, QStringLiteral("BEGIN"));
        // 400 rows with 100-character names come to roughly 40 KB of cells, which spreads products
        // over several leaf pages; the ids run from p0000 to p0399.
        for (int i = 0; i < 400; ++i)
            Sql::exec(db, QStringLiteral("INSERT INTO products (id, name, created_at, updated_at) VALUES (?, ?, '', '')"),
                      {QStringLiteral("p%1").arg(i, 4, 10, QLatin1Char('0')), QString(100, QLatin1Char('n'))});
        Sql::exec(db, QStringLiteral("COMMIT"));
        // The pages into the file itself, out of the write-ahead log.
        Sql::exec(db, QStringLiteral("PRAGMA wal_checkpoint(TRUNCATE)"));
        QSqlQuery leaves = Sql::exec(db, QStringLiteral("SELECT pageno FROM dbstat WHERE name = 'products' "
                                                        "AND pagetype = 'leaf' ORDER BY pageno"));
        QList<int> pages;
        while (leaves.next())
            pages.append(leaves.value(0).toInt());
        // Three leaf pages are the fewest that leave a middle one that is neither first nor last;
        // with ten pages, index 5 is taken.
        if (pages.size() < 3)
            throw OperationError(QStringLiteral("too few pages to damage"));
        return pages.at(pages.size() / 2);
    });
    QFile file(database_.filePath());
    if (!file.open(QIODevice::ReadWrite))
        throw OperationError(QStringLiteral("cannot open the database file"));
    file.seek(16);
    // Bytes 16 and 17 of an SQLite file header hold the page size, big-endian.
    const qint64 pageSize = qFromBigEndian<quint16>(file.read(2).constData());
    // The first two cell pointers: the page's rows come back out of order.
    file.seek((page - 1) * pageSize + 8);
    file.write(QByteArray(4, '\x5a'));
    // A new change counter, so that the open connection reads the page anew.
    file.seek(24);
    const quint32 counter = qFromBigEndian<quint32>(file.read(4).constData());
    char bumped[4];
    qToBigEndian<quint32>(counter + 1, bumped);
    file.seek(24);
    file.write(bumped, 4);
}

QByteArray utf16ShopDatabase(const QStringList& products)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("utf16.db"));
    {
        // The inner block ends the last QSqlDatabase handle before removeDatabase, which expects
        // the connection to be out of use.
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("utf16-shop"));
        db.setDatabaseName(path);
        db.open();
        // Only a file without tables takes an encoding.
        Sql::exec(db, QStringLiteral("PRAGMA encoding = 'UTF-16le'"));
        DatabaseSchema::createTables(db);
        DatabaseSchema::setUserVersion(db, DatabaseSchema::currentVersion);
        for (const QString& name : products)
            Sql::exec(db, QStringLiteral("INSERT INTO products (id, name, created_at, updated_at) VALUES (?, ?, ?, ?)"),
                      {name, name, QStringLiteral("2025-03-01T10:00:00.000"), QStringLiteral("2025-03-01T10:00:00.000")});
        db.close();
    }
    QSqlDatabase::removeDatabase(QStringLiteral("utf16-shop"));
    return readWholeFile(path);
}

QString textEncodingOf(const QString& path)
{
    QString encoding;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("encoding-of"));
        db.setDatabaseName(path);
        db.open();
        QSqlQuery q(db);
        if (q.exec(QStringLiteral("PRAGMA encoding")) && q.next())
            encoding = q.value(0).toString();
        q.finish();
        db.close();
    }
    QSqlDatabase::removeDatabase(QStringLiteral("encoding-of"));
    return encoding;
}

bool writeZipArchive(const QString& path, const QList<QPair<QByteArray, QByteArray>>& entries)
{
    int error = 0;
    zip_t* zip = zip_open(QFile::encodeName(path).constData(), ZIP_CREATE | ZIP_TRUNCATE, &error);
    if (!zip)
        return false;
    for (const auto& [name, bytes] : entries) {
        // libzip frees the copy once it is written.
        auto* copy = static_cast<char*>(malloc(size_t(std::max<qsizetype>(1, bytes.size()))));
        memcpy(copy, bytes.constData(), size_t(bytes.size()));
        zip_source_t* source = zip_source_buffer(zip, copy, zip_uint64_t(bytes.size()), 1);
        // On failure the source and the whole archive are dropped, so nothing is written at path.
        if (zip_file_add(zip, name.constData(), source, 0) < 0) {
            zip_source_free(source);
            zip_discard(zip);
            return false;
        }
    }
    // Entries are only written at zip_close, so its result decides success.
    return zip_close(zip) == 0;
}
