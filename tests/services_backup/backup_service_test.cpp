/*
 * Drives the backup service end to end against a fixture database and documents folder. A manual
 * clock fixes archive names and schedule times. Helpers read an archive back two ways: by walking
 * the raw ZIP central directory to check each entry's method, flags and Unix mode, and through
 * ZipArchive::Reader to get an entry's content. The database entry is then reopened on its own
 * SQLite connection for an integrity check and a product count. The tests cover archive layout,
 * snapshots taken under concurrent writes, missing or damaged databases, retention, locking, a
 * chosen folder with fallback, preferences, and the size and next-run texts.
 */
#include "core/state/operation_error.h"
#include "services/backup/backup_service.h"
#include "services/backup/zip_archive.h"
#include "services/scheduler/background_tasks.h"
#include "data/database/sql.h"
#include "support/backup_fixture.h"
#include "support/manual_clock.h"
#include "support/wait_until.h"

#include <QFileDevice>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QThread>
#include <QtEndian>
#include <atomic>
#include <csignal>
#include <sys/resource.h>
#include <gtest/gtest.h>
#include <thread>

namespace {

// One central-directory record as written on disk.
struct CentralRecord {
    // Entry name, decoded as UTF-8 from the bytes that follow the 46-byte fixed header.
    QString name;
    // Version made by; in the ZIP format its low byte is the specification version times ten, so
    // 20 means 2.0.
    quint16 madeBy = 0;
    // General-purpose flags: bit 11 (0x0800) marks UTF-8 names, and bits 1-2 give the deflate
    // level.
    quint16 flags = 0;
    // Compression method; 8 is deflate.
    quint16 method = 0;
    // Unix permission bits, taken from the high 16 bits of the external attributes.
    quint32 mode = 0;
};

// Assumes the end-of-central-directory record sits exactly 22 bytes from the end, which holds only
// when there is no archive comment; hence the expectation on the comment length. From the
// directory offset stored there, it steps 46 bytes plus the name, extra and comment lengths per
// record. It stops at the first position without a central-header signature or without room for a
// fixed header. A file shorter than 22 bytes gives an empty list.
QList<CentralRecord> centralRecords(const QString& path)
{
    const QByteArray bytes = readWholeFile(path);
    QList<CentralRecord> records;
    if (bytes.size() < 22)
        return records;
    const char* end = bytes.constData() + bytes.size() - 22;
    EXPECT_EQ(qFromLittleEndian<quint32>(end), 0x06054b50u);
    EXPECT_EQ(qFromLittleEndian<quint16>(end + 20), 0) << "archive comment";
    // Offset 16 of the end record holds where the central directory starts.
    qint64 at = qFromLittleEndian<quint32>(end + 16);
    while (at + 46 <= bytes.size() && qFromLittleEndian<quint32>(bytes.constData() + at) == 0x02014b50u) {
        const char* r = bytes.constData() + at;
        const quint16 nameLength = qFromLittleEndian<quint16>(r + 28);
        records.append({QString::fromUtf8(r + 46, nameLength), qFromLittleEndian<quint16>(r + 4),
                        qFromLittleEndian<quint16>(r + 8), qFromLittleEndian<quint16>(r + 10),
                        qFromLittleEndian<quint32>(r + 38) >> 16});
        at += 46 + nameLength + qFromLittleEndian<quint16>(r + 30) + qFromLittleEndian<quint16>(r + 32);
    }
    return records;
}

// Content of the entry called name, streamed chunk by chunk into one buffer; empty when no entry
// has that name, and concatenated if several share it.
QByteArray entryBytes(const QString& archive, const QString& name)
{
    ZipArchive::Reader reader(archive);
    QByteArray bytes;
    for (const auto& entry : reader.entries()) {
        if (entry.name == name)
            reader.read(entry, [&bytes](const char* data, qint64 n) { bytes.append(data, n); });
    }
    return bytes;
}

// integrity_check and the product count of a database file, through a connection of its own.
QPair<QString, int> checkDatabase(const QString& path)
{
    QPair<QString, int> result;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase("QSQLITE", "check");
        db.setDatabaseName(path);
        EXPECT_TRUE(db.open());
        QSqlQuery q(db);
        q.exec("PRAGMA integrity_check");
        result.first = q.next() ? q.value(0).toString() : QString();
        q.exec("SELECT COUNT(*) FROM products");
        result.second = q.next() ? q.value(0).toInt() : -1;
    }
    QSqlDatabase::removeDatabase("check");
    return result;
}

void insertProduct(QSqlDatabase& db, const QString& id)
{
    // Timestamps are left empty; only the id and a name built from it, such as "P p1", are set.
    Sql::exec(db, "INSERT INTO products (id, name, created_at, updated_at) VALUES (?, ?, '', '')", {id, "P " + id});
}

// Members are built in declaration order, so fx and clock exist before the service's environment
// is assembled from them.
class BackupServiceTest : public ::testing::Test {
protected:
    BackupFixture fx;
    // Set to 23:59:04 on 31 January 2025, just past the nightly 23:59 slot, so archive names and
    // first-run times below are predictable.
    ManualClock clock{QDateTime(QDate(2025, 1, 31), QTime(23, 59, 4))};
    // An immediately invoked lambda takes the fixture's environment whole and replaces only its
    // clock.
    BackupService service{[this] {
        BackupEnvironment env = fx.environment();
        env.clock = clock.clock();
        return env;
    }()};
};

// The staff_docs file must stay out: only the database and files below images are archived, which
// the count of three entries checks.
TEST_F(BackupServiceTest, ArchiveHoldsTheDatabaseThenEveryPictureDeflatedAsUtf8Mode0644)
{
    fx.database().helper().runSync([](QSqlDatabase& db) { insertProduct(db, "p1"); });
    fx.writeDocument("images/a.jpg", QByteArray(3000, 'a'));
    fx.writeDocument("images/sub/b.png", "png bytes");
    fx.writeDocument("staff_docs/id.pdf", "not part of a backup");

    const BackupResult result = service.createLocalBackup();
    ASSERT_TRUE(result.success) << result.error.value_or("").toStdString();
    // The file name carries the clock's time with colons turned into hyphens, so 23:59:04 becomes
    // 23-59-04.
    EXPECT_EQ(QFileInfo(*result.path).fileName(), "kestova_backup_2025-01-31T23-59-04.zip");
    EXPECT_EQ(*result.size, QFileInfo(*result.path).size());

    const QList<CentralRecord> records = centralRecords(*result.path);
    QStringList names;
    for (const CentralRecord& r : records) {
        names << r.name;
        // Every entry is deflated, even one as small as the nine-byte PNG.
        EXPECT_EQ(r.method, 8) << r.name.toStdString();
        EXPECT_TRUE(r.flags & 0x0800) << r.name.toStdString();
        EXPECT_EQ(r.madeBy & 0xff, 20);
        EXPECT_EQ(r.mode & 0777, 0644u);
        // Bits 1-2 name the deflate level: the database at the fastest (most of a backup's time
        // went into deflating it at the default), the pictures at the default.
        EXPECT_EQ(r.flags & 0x0006, r.name == "kestova.db" ? 0x0004 : 0) << r.name.toStdString();
    }
    ASSERT_EQ(names.size(), 3);
    // The database entry precedes every picture.
    EXPECT_EQ(names.first(), "kestova.db");
    EXPECT_TRUE(names.contains("images/a.jpg"));
    EXPECT_TRUE(names.contains("images/sub/b.png"));
    EXPECT_EQ(entryBytes(*result.path, "images/a.jpg"), QByteArray(3000, 'a'));

    // Writing the entry out and reopening it shows it is a complete SQLite file holding the one
    // product inserted above.
    QTemporaryDir out;
    QFile db(out.filePath("restored.db"));
    ASSERT_TRUE(db.open(QIODevice::WriteOnly));
    db.write(entryBytes(*result.path, "kestova.db"));
    db.close();
    EXPECT_EQ(checkDatabase(db.fileName()), qMakePair(QString("ok"), 1));

    ASSERT_TRUE(service.getLastBackupTime().has_value());
    // The recorded time comes from the injected clock, not the wall clock.
    EXPECT_EQ(*service.getLastBackupTime(), clock.now());
    // Nothing but the archive is left in the backup folder.
    EXPECT_EQ(QDir(service.getBackupDir()).entryList(QDir::Files | QDir::Hidden).size(), 1);
}

TEST_F(BackupServiceTest, SnapshotTakenDuringAnotherConnectionsInsertsIsConsistent)
{
    // A writer on its own connection commits batches of 20 inserts while the backup snapshots the
    // file. A snapshot that caught half a batch would give a count not divisible by 20.
    std::atomic<bool> stop{false};
    std::atomic<int> inserted{0};
    const QString path = fx.database().filePath();
    std::thread writer([&] {
        {
            QSqlDatabase db = QSqlDatabase::addDatabase("QSQLITE", "writer");
            db.setDatabaseName(path);
            // The busy timeout lets the writer wait instead of failing while the snapshot holds
            // the database.
            db.setConnectOptions("QSQLITE_BUSY_TIMEOUT=5000");
            db.open();
            // Bounded at 500 batches, so the thread ends even if stop is never set.
            for (int i = 0; !stop && i < 500; ++i) {
                QSqlQuery(db).exec("BEGIN");
                for (int j = 0; j < 20; ++j)
                    QSqlQuery(db).exec(QString("INSERT INTO products (id, name, created_at, updated_at) "
                                               "VALUES ('w%1_%2', 'x', '', '')").arg(i).arg(j));
                QSqlQuery(db).exec("COMMIT");
                ++inserted;
                QThread::yieldCurrentThread(); // lets the snapshot's reader in between batches
            }
        }
        // Runs after the scope, once the connection object is gone.
        QSqlDatabase::removeDatabase("writer");
    });
    // The backup starts only after five batches have committed, so the snapshot falls mid-stream;
    // if they never arrive within the wait, the test fails here.
    ASSERT_TRUE(waitUntil([&] { return inserted >= 5; }, 10000));
    const BackupResult result = service.createLocalBackup();
    // Stop and join come before any ASSERT, because a std::thread destroyed while still joinable
    // calls std::terminate.
    stop = true;
    writer.join();
    ASSERT_TRUE(result.success) << result.error.value_or("").toStdString();

    QTemporaryDir out;
    QFile db(out.filePath("copy.db"));
    ASSERT_TRUE(db.open(QIODevice::WriteOnly));
    db.write(entryBytes(*result.path, "kestova.db"));
    db.close();
    const auto [integrity, products] = checkDatabase(db.fileName());
    EXPECT_EQ(integrity, "ok");
    EXPECT_EQ(products % 20, 0) << "a snapshot holds whole transactions only";
}

TEST_F(BackupServiceTest, NoDatabaseIsAFailureAndWritesNothing)
{
    // Neither a connection nor a file at the path: the service has no source to read.
    BackupEnvironment env = fx.environment();
    env.database = nullptr;
    env.databaseFilePath = QDir(fx.documents()).filePath("missing/kestova.db");
    BackupService missing(env);
    const BackupResult result = missing.createLocalBackup();
    EXPECT_FALSE(result.success);
    EXPECT_EQ(result.error.value_or(""), "No database to back up");
    EXPECT_TRUE(missing.getLocalBackups().isEmpty());
    // A failed run leaves the last backup time unset.
    EXPECT_FALSE(missing.getLastBackupTime().has_value());
}

TEST_F(BackupServiceTest, BackgroundCopyWithoutAnOpenConnectionReadsTheFile)
{
    fx.database().helper().runSync([](QSqlDatabase& db) { insertProduct(db, "p1"); });
    // A null connection with the fixture's real file path: the copy is read from the file, which
    // holds the product inserted above.
    BackupEnvironment env = fx.environment();
    env.database = nullptr;
    BackupService task(env);
    const BackupResult result = task.createLocalBackup();
    ASSERT_TRUE(result.success) << result.error.value_or("").toStdString();
    EXPECT_FALSE(entryBytes(*result.path, "kestova.db").isEmpty());
}

TEST_F(BackupServiceTest, RetentionKeepsThreeNewestDatedBackupsAndLeavesOtherArchives)
{
    const QDir dir(service.getBackupDir());
    const QStringList dated{"kestova_backup_2024-01-01T10-00-00.zip", "kestova_backup_2024-01-02T10-00-00.zip",
                            "kestova_backup_2024-01-03T10-00-00.zip", "kestova_backup_2024-01-04T10-00-00.zip",
                            "kestova_backup_2024-01-05T10-00-00.zip"};
    // The dated archives get modification times on days 0 to 4; holiday.zip and X.ZIP get days -10
    // and -20, older than all of them.
    const QDateTime base(QDate(2024, 1, 1), QTime(10, 0));
    // Flushing before setFileTime keeps the buffered write, issued at close, from overwriting the
    // modification time just set.
    auto place = [&](const QString& name, int day) {
        QFile file(dir.filePath(name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("zip");
        file.flush();
        file.setFileTime(base.addDays(day), QFileDevice::FileModificationTime);
    };
    for (int i = 0; i < dated.size(); ++i)
        place(dated[i], i);
    place("holiday.zip", -10);
    place("X.ZIP", -20);

    // With the new backup there are six dated archives. The three newest (new, 01-05, 01-04) stay,
    // and 01-01 to 01-03 go.
    ASSERT_TRUE(service.createLocalBackup().success);

    QStringList listed;
    for (const QFileInfo& info : service.getLocalBackups())
        listed << info.fileName();
    // holiday.zip is kept and listed even though it is the oldest; the upper-case X.ZIP below is
    // left on disk but not listed.
    EXPECT_EQ(listed, (QStringList{"kestova_backup_2025-01-31T23-59-04.zip", dated[4], dated[3], "holiday.zip"}));
    EXPECT_TRUE(dir.exists("X.ZIP"));
}

TEST_F(BackupServiceTest, HeldLockRefusesWithTheBusyText)
{
    // With zero wait the lock is taken at once or not at all. It is held for the whole test, so
    // the service finds it taken.
    BackupLock other(fx.database().filePath(), std::chrono::milliseconds(0));
    ASSERT_TRUE(other.locked());
    const BackupResult result = service.createLocalBackup();
    EXPECT_EQ(result.error.value_or(""), "Another backup or restore is running.");
    EXPECT_TRUE(service.getLocalBackups().isEmpty());
}

TEST_F(BackupServiceTest, ALockFileThatCannotBeWrittenIsToldAsItIsNotAsBusy)
{
    // With no byte allowed into a file, the lock file's write fails as it does on a full disk.
    rlimit before{};
    // SIGXFSZ is ignored because its default action ends the process; once ignored, the over-limit
    // write fails with EFBIG, whose text is "File too large". Limits are restored right after the
    // call and before any assertion, so a failing check cannot leave the process unable to write.
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &before), 0);
    const auto previous = std::signal(SIGXFSZ, SIG_IGN);
    rlimit none = before;
    none.rlim_cur = 0;
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &none), 0);
    const BackupResult result = service.createLocalBackup();
    setrlimit(RLIMIT_FSIZE, &before);
    std::signal(SIGXFSZ, previous);

    const QString lockFile = BackupLock::lockPathFor(fx.database().filePath());
    // The message names the lock path and the system error text, not the busy text of the previous
    // test.
    EXPECT_EQ(result.error.value_or(""), QString("Cannot write the lock file %1: File too large.").arg(lockFile));
    // The failed write leaves neither the lock file nor its probe file behind.
    EXPECT_FALSE(QFileInfo::exists(lockFile));
    EXPECT_FALSE(QFileInfo::exists(lockFile + ".probe"));
    EXPECT_TRUE(service.getLocalBackups().isEmpty());
}

TEST_F(BackupServiceTest, TemporaryCopyLivesInAPrivateFolderAndIsReplaced)
{
    // The temporary copy has a fixed name, in a folder of its own rather than the system temporary
    // folder itself. That folder denies group read and other read or write.
    const QString first = service.buildTempZip();
    EXPECT_EQ(QFileInfo(first).fileName(), "kestova_backup.zip");
    const QFileInfo folder(QFileInfo(first).absolutePath());
    EXPECT_NE(folder.absoluteFilePath(), QFileInfo(QDir::tempPath()).absoluteFilePath());
    EXPECT_EQ(folder.permissions() & (QFile::ReadGroup | QFile::ReadOther | QFile::WriteOther), QFile::Permissions());
    fx.writeDocument("images/new.jpg", "new");
    // A second build returns the same path and holds the picture added since, so the archive is
    // rebuilt rather than reused.
    const QString second = service.buildTempZip();
    EXPECT_EQ(second, first);
    EXPECT_EQ(entryBytes(second, "images/new.jpg"), "new");
    EXPECT_TRUE(service.getLocalBackups().isEmpty()) << "a temporary copy is not a dated backup";
}

TEST_F(BackupServiceTest, PreferencesReadBackAndUnknownTextsFallBack)
{
    auto settings = fx.settingsFactory();
    // "Daily" with a capital is not a stored schedule value and "yesterday" is not a time, so they
    // read back as off and unset.
    settings()->setValue("backup_schedule", "Daily");
    settings()->setValue("backup_last_time", "yesterday");
    EXPECT_EQ(service.getSchedule(), BackupSchedule::off);
    EXPECT_FALSE(service.getLastBackupTime().has_value());
    EXPECT_FALSE(service.getDriveAutoBackup());
    EXPECT_EQ(service.getBackupPath(), "");

    service.setSchedule(BackupSchedule::weekly);
    EXPECT_EQ(service.getSchedule(), BackupSchedule::weekly);
    ASSERT_EQ(fx.scheduler.registrations.size(), 1);
    EXPECT_EQ(fx.scheduler.registrations[0].taskName, "nightly_backup");
    // The clock reads 23:59:04 on 31 January, past that day's 23:59 slot, so the first run is
    // 23:59 on 1 February even for a weekly schedule.
    EXPECT_EQ(fx.scheduler.registrations[0].firstRun, QDateTime(QDate(2025, 2, 1), QTime(23, 59)));

    service.setSchedule(BackupSchedule::off);
    EXPECT_EQ(fx.scheduler.registrations.size(), 1) << "off only cancels";
    // Two cancellations: each setSchedule call cancels the existing task, and the weekly one does
    // so before registering.
    EXPECT_EQ(fx.scheduler.cancelled.size(), 2);

    fx.scheduler.refusal = "timer refused";
    // The scheduler's refusal surfaces as an OperationError thrown after the value is stored.
    EXPECT_THROW(service.setSchedule(BackupSchedule::daily), OperationError);
    EXPECT_EQ(service.getSchedule(), BackupSchedule::daily) << "the new value stays stored";

    service.setDriveAutoBackup(true);
    EXPECT_TRUE(service.getDriveAutoBackup());
}

TEST_F(BackupServiceTest, BackupsGoToTheChosenFolderWhileItCanBeWritten)
{
    QTemporaryDir stick;
    // Uses wall-clock times because modification times are real. Stick files are 40 to 37 minutes
    // old and local ones 50 to 47, so every stick file is newer than every local one.
    auto place = [](const QString& folder, const QString& name, int minutesAgo) {
        QFile file(QDir(folder).filePath(name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("zip");
        file.flush();
        file.setFileTime(QDateTime::currentDateTime().addSecs(-60 * minutesAgo), QFileDevice::FileModificationTime);
    };
    const QString local = service.getBackupDir();
    for (int i = 0; i < 4; ++i) {
        place(stick.path(), QString("kestova_backup_2024-02-0%1T10-00-00.zip").arg(i + 1), 40 - i);
        place(local, QString("kestova_backup_2024-01-0%1T10-00-00.zip").arg(i + 1), 50 - i);
    }

    service.setBackupPath(stick.path());
    const BackupResult onStick = service.createLocalBackup();
    ASSERT_TRUE(onStick.success) << onStick.error.value_or("").toStdString();
    EXPECT_EQ(QFileInfo(*onStick.path).absolutePath(), stick.path());
    EXPECT_FALSE(onStick.notice.has_value());
    // Retention in the folder written: the stick keeps three, the default folder is left alone.
    EXPECT_EQ(QDir(stick.path()).entryList({"*.zip"}, QDir::Files).size(), 3);
    EXPECT_EQ(QDir(local).entryList({"*.zip"}, QDir::Files).size(), 4);
    // The list shows both folders, newest first.
    const QFileInfoList listed = service.getLocalBackups();
    // Seven: the new archive and two old ones on the stick, plus the four local ones; the last is
    // local 01-01, at 50 minutes the oldest.
    ASSERT_EQ(listed.size(), 7);
    EXPECT_EQ(listed.first().filePath(), *onStick.path);
    EXPECT_EQ(listed.last().fileName(), "kestova_backup_2024-01-01T10-00-00.zip");

    // The stick is gone: the default folder, and the notice says so; nothing is created there.
    const QString removed = stick.path() + "/unplugged";
    service.setBackupPath(removed);
    clock.advance(1000);
    const BackupResult fallback = service.createLocalBackup();
    ASSERT_TRUE(fallback.success);
    EXPECT_EQ(QFileInfo(*fallback.path).absolutePath(), local);
    ASSERT_TRUE(fallback.notice.has_value());
    EXPECT_EQ(*fallback.notice,
              QString("The backup folder %1 is not available, so the backup went to %2.").arg(removed, local));
    EXPECT_FALSE(QFileInfo::exists(removed));
    // Retention now runs in the local folder: the new archive plus the two newest of the four old
    // ones.
    EXPECT_EQ(QDir(local).entryList({"*.zip"}, QDir::Files).size(), 3);
}

TEST_F(BackupServiceTest, ADamagedDatabaseIsNoBackup)
{
    fx.damageDatabase();
    const BackupResult result = service.createLocalBackup();
    EXPECT_FALSE(result.success);
    EXPECT_TRUE(result.error.value_or("").startsWith("The database is damaged (")) << result.error.value_or("").toStdString();
    EXPECT_TRUE(service.getLocalBackups().isEmpty());
    EXPECT_FALSE(service.getLastBackupTime().has_value());
    // buildTempZip applies the same check but throws instead of returning a result.
    EXPECT_THROW(service.buildTempZip(), OperationError) << "nor is it exported or uploaded";
}

TEST(BackupTexts, SizesSchedulesAndNextRunLabels)
{
    // Below 1024 sizes are whole bytes. From 1024 up to 1048576 they are KB with one decimal, so
    // 1048575 bytes shows as 1024.0KB rather than switching to MB. 2621440 is 2.5 times 1048576.
    const QList<QPair<qint64, QString>> sizes{{0, "0B"},         {512, "512B"},       {1023, "1023B"},
                                              {1024, "1.0KB"},   {1048575, "1024.0KB"}, {1048576, "1.0MB"},
                                              {2621440, "2.5MB"}};
    for (const auto& [bytes, text] : sizes)
        EXPECT_EQ(BackupService::formatSize(bytes), text) << bytes;

    // Each schedule's stored value parses back to the same schedule.
    for (BackupSchedule s : BackupScheduleText::all())
        EXPECT_EQ(BackupScheduleText::fromValue(BackupScheduleText::value(s)), s);
    // Stored values differ from display labels: "Weekly" parses to off, while the monthly label is
    // "Monthly".
    EXPECT_EQ(BackupScheduleText::fromValue("Weekly"), BackupSchedule::off);
    EXPECT_EQ(BackupScheduleText::label(BackupSchedule::monthly), "Monthly");

    const QDate day(2025, 6, 10);
    // The daily slot is 23:59. Up to exactly five minutes before it the label counts minutes:
    // 23:54:00 gives 5m and 23:00 gives 59m. One second past five minutes, it names tomorrow
    // instead. From an hour out it shows whole hours, truncated: 22:59 gives 1h and midnight,
    // 23h59m away, gives 23h. Past the slot, as at 23:59:30, the next day's run is called tonight.
    const QList<QPair<QTime, QString>> labels{
        {QTime(23, 54, 0), "Next backup: in 5m (11:59 PM)"},
        {QTime(23, 54, 1), "Next backup: tomorrow at 11:59 PM"},
        {QTime(23, 59, 30), "Next backup: tonight at 11:59 PM (in 23h)"},
        {QTime(23, 0, 0), "Next backup: in 59m (11:59 PM)"},
        {QTime(22, 59, 0), "Next backup: tonight at 11:59 PM (in 1h)"},
        {QTime(0, 0, 0), "Next backup: tonight at 11:59 PM (in 23h)"},
    };
    for (const auto& [time, text] : labels)
        EXPECT_EQ(BackgroundTasks::nextNightLabel(BackupSchedule::daily, QDateTime(day, time)), text)
            << time.toString().toStdString();
    EXPECT_EQ(BackgroundTasks::nextNightLabel(BackupSchedule::off, QDateTime(day, QTime(12, 0))), "Auto backup is off");
    // A time past 23:59 rolls over to the following day's slot.
    EXPECT_EQ(BackgroundTasks::nextNight(QDateTime(day, QTime(23, 59, 30))), QDateTime(day.addDays(1), QTime(23, 59)));
}

} // namespace
