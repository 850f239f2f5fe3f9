#include "services/backup/backup_restore.h"
#include "services/backup/backup_service.h"
#include "services/backup/zip_archive.h"
#include "core/state/operation_error.h"
#include "data/database/sql.h"
#include "support/backup_fixture.h"
#include "support/manual_clock.h"

#include <QDirIterator>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QtEndian>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <zip.h>

namespace {

struct ZipItem {
    QByteArray name;
    QByteArray bytes;
    bool symlink = false;
};

void writeZip(const QString& path, const QList<ZipItem>& items)
{
    int error = 0;
    zip_t* zip = zip_open(QFile::encodeName(path).constData(), ZIP_CREATE | ZIP_TRUNCATE, &error);
    ASSERT_TRUE(zip);
    for (const ZipItem& item : items) {
        auto* copy = static_cast<char*>(malloc(std::max<qsizetype>(1, item.bytes.size())));
        memcpy(copy, item.bytes.constData(), item.bytes.size());
        zip_source_t* source = zip_source_buffer(zip, copy, item.bytes.size(), 1);
        const zip_int64_t index = zip_file_add(zip, item.name.constData(), source, 0);
        ASSERT_GE(index, 0) << item.name.toStdString();
        if (item.symlink)
            zip_file_set_external_attributes(zip, index, 0, ZIP_OPSYS_UNIX, (S_IFLNK | 0777u) << 16);
    }
    ASSERT_EQ(zip_close(zip), 0);
}

// Changes a field of every local and central header (offsets from each header's start).
void patchHeaders(const QString& path, int localOffset, int centralOffset, const std::function<void(char*)>& patch)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadWrite));
    QByteArray bytes = file.readAll();
    for (qsizetype at = 0; at + 4 <= bytes.size(); ++at) {
        const quint32 signature = qFromLittleEndian<quint32>(bytes.constData() + at);
        if (signature == 0x04034b50u && at + localOffset < bytes.size())
            patch(bytes.data() + at + localOffset);
        else if (signature == 0x02014b50u && at + centralOffset < bytes.size())
            patch(bytes.data() + at + centralOffset);
    }
    file.seek(0);
    file.write(bytes);
}

QByteArray databaseBytes(const std::function<void(QSqlDatabase&)>& change = {})
{
    QTemporaryDir dir;
    {
        DatabaseHelper helper(dir.filePath("kestova.db"));
        helper.runSync([&](QSqlDatabase& db) {
            Sql::exec(db, "INSERT INTO products (id, name, image_path, image_paths, created_at, updated_at) VALUES "
                          "('p1', 'Restored', '/home/other/Documents/images/a.jpg', "
                          "'[\"/home/other/Documents/images/sub/b.png\",\"/elsewhere/c.jpg\"]', '', '')");
            Sql::exec(db, "INSERT INTO transactions (id, type, notes, created_at, updated_at) VALUES "
                          "('t1', 'REFUND', 'broken [photo:/x/images/a.jpg] [photo:/x/images/gone.jpg]', '', '')");
            if (change)
                change(db);
        });
    }
    return readWholeFile(dir.filePath("kestova.db"));
}

// Names of everything below a folder, links not followed.
QStringList tree(const QString& folder)
{
    QStringList names;
    QDirIterator it(folder, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    while (it.hasNext())
        names << QDir(folder).relativeFilePath(it.next());
    names.sort();
    return names;
}

class RestoreTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        fx.database().helper().runSync([](QSqlDatabase& db) {
            Sql::exec(db, "INSERT INTO products (id, name, created_at, updated_at) VALUES ('live', 'Live', '', '')");
        });
        fx.writeDocument("images/a.jpg", "old a");
        fx.writeDocument("images/keep.jpg", "kept");
    }

    QString archive(const QList<ZipItem>& items)
    {
        const QString path = work.filePath(QString("a%1.zip").arg(++made));
        writeZip(path, items);
        return path;
    }

    RestoreResult restore(const QString& path)
    {
        BackupRestore restore(service);
        restore.setFreeSpace(freeSpace);
        restore.setStepHook(hook);
        return restore.restore(path);
    }

    QStringList liveProducts()
    {
        QStringList names;
        QSqlDatabase db = QSqlDatabase::addDatabase("QSQLITE", "look");
        db.setDatabaseName(fx.database().filePath());
        db.open();
        QSqlQuery q(db);
        q.exec("SELECT name FROM products ORDER BY name");
        while (q.next())
            names << q.value(0).toString();
        db.close();
        db = QSqlDatabase();
        QSqlDatabase::removeDatabase("look");
        return names;
    }

    BackupFixture fx;
    ManualClock clock{QDateTime(QDate(2025, 4, 1), QTime(9, 30, 5))};
    BackupService service{[this] {
        BackupEnvironment env = fx.environment();
        env.clock = clock.clock();
        return env;
    }()};
    QTemporaryDir work;
    int made = 0;
    std::function<qint64(const QString&)> freeSpace = [](const QString&) { return qint64(1) << 40; };
    std::function<void(BackupRestore::Step)> hook;
};

TEST_F(RestoreTest, RestoresDatabaseAndPicturesAndPointsStoredPathsHere)
{
    const QString path = archive({{"kestova.db", databaseBytes()},
                                  {"images/a.jpg", "new a"},
                                  {"images/sub/b.png", "b"},
                                  {"images/", ""}});
    const RestoreResult result = restore(path);
    ASSERT_TRUE(result.success) << result.error.toStdString();
    EXPECT_TRUE(result.restartNeeded);
    EXPECT_THROW(fx.database().helper().runSync([](QSqlDatabase&) {}), DatabaseError) << "the old connection is closed";

    EXPECT_EQ(liveProducts(), QStringList{"Restored"});
    EXPECT_EQ(fx.readDocument("images/a.jpg"), "new a");
    EXPECT_EQ(fx.readDocument("images/sub/b.png"), "b");
    EXPECT_EQ(fx.readDocument("images/keep.jpg"), "kept") << "a restore never deletes";

    QSqlDatabase db = QSqlDatabase::addDatabase("QSQLITE", "paths");
    db.setDatabaseName(fx.database().filePath());
    db.open();
    QSqlQuery q(db);
    q.exec("SELECT image_path, image_paths FROM products");
    ASSERT_TRUE(q.next());
    EXPECT_EQ(q.value(0).toString(), fx.images() + "/a.jpg");
    EXPECT_EQ(q.value(1).toString(), QString("[\"%1/sub/b.png\",\"/elsewhere/c.jpg\"]").arg(fx.images()));
    q.exec("SELECT notes FROM transactions");
    ASSERT_TRUE(q.next());
    EXPECT_EQ(q.value(0).toString(), QString("broken [photo:%1/a.jpg] [photo:/x/images/gone.jpg]").arg(fx.images()));
    db.close();
    db = QSqlDatabase();
    QSqlDatabase::removeDatabase("paths");

    // The data as it was before is kept in a safety archive beside the backups.
    const QFileInfoList backups = service.getLocalBackups();
    ASSERT_EQ(backups.size(), 1);
    EXPECT_EQ(backups[0].fileName(), "kestova_before_restore_2025-04-01T09-30-05.zip");
    {
        // It holds the old database and the pictures the restore replaced, nothing it left alone.
        ZipArchive::Reader safety(backups[0].filePath());
        QMap<QString, QByteArray> held;
        for (const auto& entry : safety.entries())
            safety.read(entry, [&](const char* d, qint64 n) { held[entry.name].append(d, n); });
        EXPECT_EQ(held.keys(), (QStringList{"images/a.jpg", "kestova.db"}));
        EXPECT_EQ(held.value("images/a.jpg"), "old a");
        EXPECT_TRUE(held.value("kestova.db").startsWith("SQLite format 3"));
    }
    const QStringList leftovers = tree(fx.documents()).filter(".kestova");
    EXPECT_TRUE(leftovers.isEmpty()) << leftovers.join(", ").toStdString();
    EXPECT_TRUE(tree(fx.database().folder()).filter(".kestova").isEmpty());
}

TEST_F(RestoreTest, HostileEntriesAreSkippedAndNothingLandsOutsideImages)
{
    QTemporaryDir outside;
    ASSERT_TRUE(QFile::link(outside.path(), fx.images() + "/sub"));
    const QString path = archive({{"kestova.db", databaseBytes()},
                                  {"../a.jpg", "x"},
                                  {"images/../../b.jpg", "x"},
                                  {"/abs/c.jpg", "x"},
                                  {"Desktop/x.desktop", "x"},
                                  {"images\\win.jpg", "x"},
                                  {"images/" + QByteArray(300, 'n') + ".jpg", "x"},
                                  {"images/link", outside.path().toUtf8(), true},
                                  {"images/link/x.jpg", "inside"},
                                  {"images/sub/y.jpg", "through a link"},
                                  {"images/sub/deeper/z.jpg", "through a link"},
                                  {"images/fine.jpg", "fine"}});
    const QStringList documentsBefore = tree(fx.documents());
    const RestoreResult result = restore(path);
    ASSERT_TRUE(result.success) << result.error.toStdString();
    EXPECT_EQ(result.skippedEntries, 9);
    EXPECT_TRUE(tree(outside.path()).isEmpty());
    EXPECT_EQ(fx.readDocument("images/fine.jpg"), "fine");
    EXPECT_EQ(fx.readDocument("images/link/x.jpg"), "inside");
    EXPECT_FALSE(QFileInfo(fx.images() + "/link").isSymLink());

    QStringList added = tree(fx.documents());
    for (const QString& name : documentsBefore)
        added.removeAll(name);
    EXPECT_EQ(added, (QStringList{"images/fine.jpg", "images/link", "images/link/x.jpg", "kestova_backups",
                                  "kestova_backups/kestova_before_restore_2025-04-01T09-30-05.zip"}));
    for (const QString& escaped : {fx.documents() + "/../a.jpg", fx.documents() + "/../b.jpg", QString("/abs/c.jpg")})
        EXPECT_FALSE(QFileInfo::exists(escaped)) << escaped.toStdString();
}

TEST_F(RestoreTest, DamagedOrForeignArchivesChangeNothing)
{
    QByteArray random(1000, 0);
    QRandomGenerator(7).fillRange(reinterpret_cast<quint32*>(random.data()), random.size() / 4);
    const QByteArray good = databaseBytes();
    const QByteArray liar(16 * 1024 * 1024, 'L');
    QByteArray pageBroken = good;
    pageBroken.replace(4096, 4096, QByteArray(4096, '\x5a'));

    struct Case {
        const char* what;
        const char* error;
        std::function<QString()> make;
    };
    const QList<Case> cases{
        {"random bytes", "Not a readable ZIP archive", [&] {
             const QString p = work.filePath("random.zip");
             QFile f(p);
             f.open(QIODevice::WriteOnly);
             f.write(random);
             return p;
         }},
        {"truncated archive", "Not a readable ZIP archive", [&] {
             const QString p = archive({{"kestova.db", good}, {"images/n.jpg", "n"}});
             QFile f(p);
             f.open(QIODevice::ReadWrite);
             f.resize(f.size() / 2);
             return p;
         }},
        {"duplicate database", "Not a readable ZIP archive", [&] {
             const QString p = archive({{"kestova.db", good}, {"kestova.dx", good}});
             QFile f(p);
             f.open(QIODevice::ReadWrite);
             QByteArray bytes = f.readAll();
             bytes.replace("kestova.dx", "kestova.db");
             f.seek(0);
             f.write(bytes);
             return p;
         }},
        {"size liar", "more data than declared", [&] {
             const QString p = archive({{"kestova.db", good}, {"images/liar.jpg", liar}});
             // Only the second entry's sizes: the database entry's headers come first.
             QFile f(p);
             f.open(QIODevice::ReadWrite);
             QByteArray bytes = f.readAll();
             for (qsizetype at = 0; at + 4 <= bytes.size(); ++at) {
                 const quint32 sig = qFromLittleEndian<quint32>(bytes.constData() + at);
                 if (sig == 0x04034b50u || sig == 0x02014b50u) {
                     const int sizeAt = sig == 0x04034b50u ? 22 : 24;
                     if (qFromLittleEndian<quint32>(bytes.constData() + at + sizeAt) == quint32(liar.size()))
                         qToLittleEndian<quint32>(1024, bytes.data() + at + sizeAt);
                 }
             }
             f.seek(0);
             f.write(bytes);
             return p;
         }},
        {"above free space", "Not enough free space", [&] {
             freeSpace = [](const QString&) { return qint64(8 * 1024 * 1024); };
             return archive({{"kestova.db", good}, {"images/big.jpg", liar}});
         }},
        {"bad crc", "CRC error", [&] {
             const QString p = archive({{"kestova.db", good}});
             patchHeaders(p, 14, 16, [](char* crc) { crc[0] = char(crc[0] ^ 0x55); });
             return p;
         }},
        {"encrypted", "Encrypted", [&] {
             const QString p = archive({{"kestova.db", good}});
             patchHeaders(p, 6, 8, [](char* flags) { flags[0] = char(flags[0] | 1); });
             return p;
         }},
        {"no database", "Not a Kestova backup", [&] { return archive({{"images/only.jpg", "x"}}); }},
        {"database as text", "Not a Kestova backup", [&] { return archive({{"kestova.db", "just some text"}}); }},
        {"truncated database", "Not a Kestova backup", [&] { return archive({{"kestova.db", good.left(good.size() / 2)}}); }},
        {"user_version 0", "Not a Kestova backup", [&] {
             return archive({{"kestova.db", databaseBytes([](QSqlDatabase& db) {
                                  Sql::exec(db, "PRAGMA user_version = 0");
                              })}});
         }},
        {"user_version 12", "Not a Kestova backup", [&] {
             return archive({{"kestova.db", databaseBytes([](QSqlDatabase& db) {
                                  Sql::exec(db, "PRAGMA user_version = 12");
                              })}});
         }},
        {"page overwritten", "Not a Kestova backup", [&] { return archive({{"kestova.db", pageBroken}}); }},
    };

    const QByteArray liveDatabase = readWholeFile(fx.database().filePath());
    ASSERT_FALSE(liveDatabase.isEmpty());
    for (const Case& c : cases) {
        freeSpace = [](const QString&) { return qint64(1) << 40; };
        const QString path = c.make();
        const QStringList imagesBefore = tree(fx.images());
        const RestoreResult result = restore(path);
        EXPECT_FALSE(result.success) << c.what;
        EXPECT_TRUE(result.error.contains(c.error)) << c.what << ": " << result.error.toStdString();
        EXPECT_FALSE(result.error.isEmpty()) << c.what;
        EXPECT_FALSE(result.restartNeeded) << c.what;
        EXPECT_EQ(readWholeFile(fx.database().filePath()), liveDatabase) << c.what;
        EXPECT_EQ(tree(fx.images()), imagesBefore) << c.what;
        EXPECT_EQ(fx.readDocument("images/a.jpg"), "old a") << c.what;
        EXPECT_TRUE(tree(fx.documents()).filter(".kestova").isEmpty()) << c.what;
        EXPECT_TRUE(tree(fx.database().folder()).filter(".kestova").isEmpty()) << c.what;
    }
}

TEST_F(RestoreTest, AFailureAtEachStepBeforeTheRenameKeepsTheDatabase)
{
    const QByteArray liveDatabase = readWholeFile(fx.database().filePath());
    const QString path = archive({{"kestova.db", databaseBytes()}, {"images/new.jpg", "new"}});
    using Step = BackupRestore::Step;
    const QList<QPair<Step, bool>> steps{{Step::Staged, false},        {Step::Validated, false},
                                         {Step::Locked, false},        {Step::SafetyBackup, false},
                                         {Step::PicturesMoved, true},  {Step::DatabaseReplaced, true}};
    for (const auto& [failing, closed] : steps) {
        // A connection of its own each time.
        DatabaseHelper helper(fx.database().filePath());
        BackupEnvironment env = fx.environment();
        env.database = &helper;
        BackupService attempt(env);
        BackupRestore restore(attempt);
        restore.setStepHook([failing = failing](Step s) {
            if (s == failing)
                throw OperationError("injected");
        });
        const RestoreResult result = restore.restore(path);
        EXPECT_FALSE(result.success);
        EXPECT_EQ(result.error, "injected");
        // A restore that closed the connection and then failed opens it again on the old file.
        EXPECT_FALSE(result.restartNeeded) << int(failing);
        EXPECT_EQ(readWholeFile(fx.database().filePath()), liveDatabase) << int(failing);
        QStringList names;
        EXPECT_NO_THROW(names = helper.runSync([](QSqlDatabase& db) {
            QSqlQuery q = Sql::exec(db, "SELECT name FROM products");
            QStringList found;
            while (q.next())
                found << q.value(0).toString();
            return found;
        })) << int(failing) << (closed ? " (after the connection closed)" : "");
        EXPECT_EQ(names, QStringList{"Live"}) << int(failing);
        EXPECT_TRUE(tree(fx.documents()).filter(".kestova").isEmpty()) << int(failing);
        if (!closed)
            EXPECT_FALSE(QFileInfo::exists(fx.images() + "/new.jpg")) << int(failing);
    }

    hook = {};
    BackupLock other(fx.database().filePath(), std::chrono::milliseconds(0));
    EXPECT_EQ(restore(path).error, "Another backup or restore is running.");
}

TEST_F(RestoreTest, ASafetyArchiveThatCannotBeWrittenFailsTheRestoreAndReopensTheDatabase)
{
    // The connection is closed by then; a folder in the archive's place makes its write fail, as
    // a full disk would.
    const QString blocked = QDir(service.getBackupDir()).filePath("kestova_before_restore_2025-04-01T09-30-05.zip");
    ASSERT_TRUE(QDir().mkpath(blocked));
    const QByteArray liveDatabase = readWholeFile(fx.database().filePath());
    const RestoreResult result = restore(archive({{"kestova.db", databaseBytes()}, {"images/a.jpg", "new a"}}));
    EXPECT_FALSE(result.success);
    EXPECT_FALSE(result.error.isEmpty());
    EXPECT_FALSE(result.restartNeeded);
    EXPECT_EQ(readWholeFile(fx.database().filePath()), liveDatabase);
    EXPECT_EQ(fx.readDocument("images/a.jpg"), "old a");
    const int products = fx.database().helper().runSync([](QSqlDatabase& db) {
        QSqlQuery q = Sql::exec(db, "SELECT COUNT(*) FROM products WHERE id = 'live'");
        return q.next() ? q.value(0).toInt() : -1;
    });
    EXPECT_EQ(products, 1) << "the program goes on with the database it had";
}

TEST_F(RestoreTest, FreeSpaceCountsTheSafetyArchiveToo)
{
    fx.writeDocument("images/big.jpg", QByteArray(512 * 1024, 'b'));
    const QByteArray incoming = databaseBytes();
    const QString path = archive({{"kestova.db", incoming}, {"images/big.jpg", QByteArray(512 * 1024, 'c')}});
    // Room for the staged database and pictures, not for the snapshot and the safety archive.
    const qint64 staged = incoming.size() + 512 * 1024;
    freeSpace = [staged](const QString&) { return staged + 4096; };
    const QByteArray liveDatabase = readWholeFile(fx.database().filePath());
    const RestoreResult result = restore(path);
    EXPECT_FALSE(result.success);
    // Says where the room is missing and how much the restore needs there.
    const QRegularExpressionMatch said =
        QRegularExpression("^Not enough free space to restore this backup: it needs ([0-9.]+)(KB|MB) in (.+), which has (.+) free\\.$")
            .match(result.error);
    ASSERT_TRUE(said.hasMatch()) << result.error.toStdString();
    EXPECT_EQ(said.captured(3), QFileInfo(fx.database().filePath()).absolutePath());
    EXPECT_EQ(said.captured(4), BackupService::formatSize(staged + 4096));
    EXPECT_GT(said.captured(1).toDouble() * (said.captured(2) == "MB" ? 1048576 : 1024), double(staged + 4096));
    EXPECT_FALSE(result.restartNeeded);
    EXPECT_EQ(readWholeFile(fx.database().filePath()), liveDatabase);
    EXPECT_TRUE(service.getLocalBackups().isEmpty());
}

TEST_F(RestoreTest, SafetyArchivesAreDeflatedAndTheNewestThreeKept)
{
    fx.database().helper().runSync([](QSqlDatabase& db) {
        for (int i = 0; i < 300; ++i)
            Sql::exec(db, "INSERT INTO products (id, name, created_at, updated_at) VALUES (?, 'a long repeated name', '', '')",
                      {QString("n%1").arg(i)});
    });
    fx.writeDocument("kestova_backups/kestova_backup_2025-03-01T10-00-00.zip", "dated");
    const QString path = archive({{"kestova.db", databaseBytes()}, {"images/a.jpg", QByteArray(20000, 'a')}});
    QStringList made;
    for (int i = 0; i < 4; ++i) {
        clock.advance(60 * 1000);
        DatabaseHelper helper(fx.database().filePath());
        BackupEnvironment env = fx.environment();
        env.database = &helper;
        env.clock = clock.clock();
        BackupService attempt(env);
        const RestoreResult result = BackupRestore(attempt).restore(path);
        ASSERT_TRUE(result.success) << result.error.toStdString();
        made << "kestova_before_restore_" + clock.now().toString("yyyy-MM-ddTHH-mm-ss") + ".zip";
        // Modification times a second apart, whatever the file system's resolution.
        QFile stamp(QDir(service.getBackupDir()).filePath(made.last()));
        stamp.open(QIODevice::ReadWrite);
        stamp.setFileTime(QDateTime(QDate(2025, 4, 2), QTime(10, 0, i)), QFileDevice::FileModificationTime);
    }
    QStringList kept = QDir(service.getBackupDir()).entryList({"kestova_before_restore_*"}, QDir::Files, QDir::Name);
    EXPECT_EQ(kept, made.mid(1));
    EXPECT_TRUE(QFileInfo::exists(QDir(service.getBackupDir()).filePath("kestova_backup_2025-03-01T10-00-00.zip")))
        << "a dated backup is not counted with them";

    const QString newest = QDir(service.getBackupDir()).filePath(made.last());
    int error = 0;
    zip_t* zip = zip_open(QFile::encodeName(newest).constData(), ZIP_RDONLY, &error);
    ASSERT_TRUE(zip);
    qint64 stored = 0;
    for (zip_int64_t i = 0; i < zip_get_num_entries(zip, 0); ++i) {
        zip_stat_t st;
        ASSERT_EQ(zip_stat_index(zip, zip_uint64_t(i), 0, &st), 0);
        EXPECT_EQ(st.comp_method, ZIP_CM_DEFLATE) << st.name;
        stored += qint64(st.size);
    }
    zip_close(zip);
    EXPECT_LT(QFileInfo(newest).size() * 3, stored) << "the database and a plain picture shrink well";
}

} // namespace
