/*
 * Tests of restoring a backup archive through BackupRestore. Each test builds a ZIP with libzip
 * that holds a database file and pictures, restores it over a BackupFixture's live database and
 * documents folder, and checks the result and the files left on disk. The database file is either
 * made through DatabaseHelper or written by hand. RestoreTest shares one BackupService that runs
 * on a ManualClock, plus a free-space function and a step hook that each restore picks up. Failure
 * cases compare the live file's bytes, the images tree and the absence of staging folders with
 * what was there before. The crash test runs the restore in a child that exits at each step, then
 * calls recoverInterrupted and accepts only the old database with the old pictures or the new with
 * the new.
 */
#include "services/backup/backup_restore.h"
#include "services/backup/restore_journal.h"
#include "services/backup/backup_service.h"
#include "services/backup/zip_archive.h"
#include "services/termination.h"
#include "core/state/operation_error.h"
#include "data/database/database_schema.h"
#include "data/database/kept_figures.h"
#include "data/database/sql.h"
#include "data/models/text_limits.h"
#include "data/repositories/product_repository.h"
#include "data/repositories/transaction_repository.h"
#include "support/backup_fixture.h"
#include "support/hostile_pictures.h"
#include "support/manual_clock.h"

#include <QBuffer>
#include <QDirIterator>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QtEndian>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>
#include <zip.h>

namespace {

// One entry to write: its name as stored in the archive, its bytes, and whether its Unix
// attributes mark it as a symbolic link, in which case the bytes are the link's target.
struct ZipItem {
    QByteArray name;
    QByteArray bytes;
    bool symlink = false;
};

// The ASSERTs here only return from this void function, so a caller goes on after a failed write
// and fails later on the missing or partial archive.
void writeZip(const QString& path, const QList<ZipItem>& items)
{
    int error = 0;
    // ZIP_TRUNCATE makes a reused path replace the old archive instead of adding entries to it.
    zip_t* zip = zip_open(QFile::encodeName(path).constData(), ZIP_CREATE | ZIP_TRUNCATE, &error);
    ASSERT_TRUE(zip);
    for (const ZipItem& item : items) {
        // At least one byte is allocated so that an empty entry still gets a real buffer. Because
        // of the last argument of zip_source_buffer, libzip owns and frees the copy, so it is
        // never freed here.
        auto* copy = static_cast<char*>(malloc(std::max<qsizetype>(1, item.bytes.size())));
        memcpy(copy, item.bytes.constData(), item.bytes.size());
        zip_source_t* source = zip_source_buffer(zip, copy, item.bytes.size(), 1);
        // A negative index means libzip refused the name; the streamed name identifies which entry
        // it was.
        const zip_int64_t index = zip_file_add(zip, item.name.constData(), source, 0);
        ASSERT_GE(index, 0) << item.name.toStdString();
        // Under ZIP_OPSYS_UNIX the Unix mode sits in the upper 16 bits of the external attributes.
        // S_IFLNK with 0777 marks the entry as a link whose data is its target.
        if (item.symlink)
            zip_file_set_external_attributes(zip, index, 0, ZIP_OPSYS_UNIX, (S_IFLNK | 0777u) << 16);
    }
    // libzip writes the archive only at zip_close, so nothing is on disk before this and a nonzero
    // result means the file was not written.
    ASSERT_EQ(zip_close(zip), 0);
}

// Changes a field of every local and central header (offsets from each header's start).
void patchHeaders(const QString& path, int localOffset, int centralOffset, const std::function<void(char*)>& patch)
{
    // The file is opened read-write because the patched bytes go back over the same file.
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadWrite));
    QByteArray bytes = file.readAll();
    // Every byte offset is tried as the start of a header, so each local and central header gets
    // the same patch.
    for (qsizetype at = 0; at + 4 <= bytes.size(); ++at) {
        const quint32 signature = qFromLittleEndian<quint32>(bytes.constData() + at);
        // These are the ZIP format's local file header and central directory header signatures.
        // The bounds check covers only the first patched byte, and that is the only byte the
        // callers' patches touch.
        if (signature == 0x04034b50u && at + localOffset < bytes.size())
            patch(bytes.data() + at + localOffset);
        else if (signature == 0x02014b50u && at + centralOffset < bytes.size())
            patch(bytes.data() + at + centralOffset);
    }
    // The patched array has the same length as the file, so writing it from offset zero replaces
    // every byte and nothing needs truncating.
    file.seek(0);
    file.write(bytes);
}

// Builds a database in a temporary folder through DatabaseHelper. It holds one product whose
// picture paths point into another home's images folder and one path outside any images folder,
// and a refund whose notes hold two photo tags, one for a picture the archives carry and one for a
// picture they never carry. The optional change runs on the same connection after these rows.
QByteArray databaseBytes(const std::function<void(QSqlDatabase&)>& change = {})
{
    QTemporaryDir dir;
    {
        // The helper lives only in this inner block, so the file is read after the helper is gone.
        DatabaseHelper helper(dir.filePath("kestova.db"));
        helper.runSync([&](QSqlDatabase& db) {
            // The two images paths differ only in the folder before images, which the restore has
            // to point at this machine's images folder. The path outside any images folder has
            // nothing to point at.
            Sql::exec(db, "INSERT INTO products (id, name, image_path, image_paths, created_at, updated_at) VALUES "
                          "('p1', 'Restored', '/home/other/Documents/images/a.jpg', "
                          "'[\"/home/other/Documents/images/sub/b.png\",\"/elsewhere/c.jpg\"]', '2025-03-01T10:00:00.000', '2025-03-01T10:00:00.000')");
            Sql::exec(db, "INSERT INTO transactions (id, type, notes, created_at, updated_at) VALUES "
                          "('t1', 'REFUND', 'broken [photo:/x/images/a.jpg] [photo:/x/images/gone.jpg]', '2025-03-01T10:00:00.000', '2025-03-01T10:00:00.000')");
            // A change runs after the standard rows, so it can edit or drop what they need, such
            // as a trigger, a column or the schema version.
            if (change)
                change(db);
        });
    }
    // The bytes are taken before the QTemporaryDir is destroyed and removes the folder.
    return readWholeFile(dir.filePath("kestova.db"));
}

// A SQLite file written by hand, not by the program.
QByteArray handMadeDatabase(const QStringList& statements)
{
    // Unlike databaseBytes, no program schema is created here: the file holds only what the
    // statements make.
    QTemporaryDir dir;
    const QString path = dir.filePath("made.db");
    {
        // A named connection keeps this file apart from Qt's default connection and from any
        // helper's connection.
        QSqlDatabase db = QSqlDatabase::addDatabase("QSQLITE", "hand-made");
        db.setDatabaseName(path);
        db.open();
        for (const QString& statement : statements)
            Sql::exec(db, statement);
        // The QSqlDatabase copy leaves scope with the block before removeDatabase, which Qt needs
        // in order to drop a connection that nothing still uses.
        db.close();
    }
    QSqlDatabase::removeDatabase("hand-made");
    return readWholeFile(path);
}

// The names of the products in a database file, read with a connection of its own.
QStringList productsIn(const QString& file)
{
    QStringList names;
    {
        // A separate named connection reads the file directly, so a product list can be taken even
        // when the fixture's helper connection is closed.
        QSqlDatabase db = QSqlDatabase::addDatabase("QSQLITE", "look");
        db.setDatabaseName(file);
        db.open();
        QSqlQuery q(db);
        // Sorting by name makes the list comparable regardless of the order rows were stored in.
        q.exec("SELECT name FROM products ORDER BY name");
        while (q.next())
            names << q.value(0).toString();
        db.close();
    }
    // The connection is removed after the block, once its last handle is gone.
    QSqlDatabase::removeDatabase("look");
    return names;
}

// Every row of the kept sums, as text in a fixed order.
QStringList keptRows(DatabaseHelper& helper)
{
    // Every row of each kept table becomes one line such as "table: v1, v2", with the values in
    // column order, so two databases can be compared as plain string lists.
    return helper.runSync([](QSqlDatabase& db) {
        QStringList rows;
        for (const char* table : {"kept_balances", "kept_day_sums", "kept_product_years",
                                  "kept_party_sums", "kept_owing_documents"}) {
            QSqlQuery q = Sql::exec(db, QString("SELECT * FROM %1").arg(table));
            QStringList these;
            while (q.next()) {
                QStringList values;
                for (int i = 0; i < q.record().count(); ++i)
                    values << q.value(i).toString();
                these << QString("%1: %2").arg(table, values.join(", "));
            }
            // Each table's lines are sorted on their own, so storage order does not matter while
            // the tables stay in the fixed order above.
            these.sort();
            rows << these;
        }
        return rows;
    });
}

// Rewrites a table's declaration in the file, as a hand edit would, the rows left as they are;
// the connection reads the new declaration from then on.
void redeclare(QSqlDatabase& db, const QString& table, const QString& from, const QString& to)
{
    // The table's current declaration is read from sqlite_master, the only place SQLite keeps it.
    QSqlQuery declared = Sql::exec(db, "SELECT sql FROM sqlite_master WHERE type = 'table' AND name = ?", {table});
    ASSERT_TRUE(declared.next());
    const QString before = declared.value(0).toString();
    // A declaration that lacks the text to replace would leave the file unchanged and silently
    // weaken the case, so it stops the helper here.
    ASSERT_TRUE(before.contains(from)) << before.toStdString();
    declared.finish();
    QSqlQuery version = Sql::exec(db, "PRAGMA schema_version");
    ASSERT_TRUE(version.next());
    const int schemaVersion = version.value(0).toInt();
    version.finish();
    // writable_schema lets the UPDATE change sqlite_master directly, and it is turned off again
    // right after.
    Sql::exec(db, "PRAGMA writable_schema = ON");
    Sql::exec(db, "UPDATE sqlite_master SET sql = ? WHERE type = 'table' AND name = ?", {QString(before).replace(from, to), table});
    // Raising the schema cookie by one makes SQLite reparse the schema, so this connection sees
    // the new declaration from the next statement on.
    Sql::exec(db, QString("PRAGMA schema_version = %1").arg(schemaVersion + 1));
    Sql::exec(db, "PRAGMA writable_schema = OFF");
}

// How the file declares the program's tables.
QStringList tableDeclarations(DatabaseHelper& helper)
{
    return helper.runSync([](QSqlDatabase& db) {
        QStringList declared;
        // Tables are taken in DatabaseSchema's order, and a missing table adds an empty string, so
        // two files' lists line up entry by entry.
        for (const QString& table : DatabaseSchema::tableNames()) {
            QSqlQuery q = Sql::exec(db, "SELECT sql FROM sqlite_master WHERE type = 'table' AND name = ?", {table});
            declared << (q.next() ? q.value(0).toString() : QString());
        }
        return declared;
    });
}

// Names of everything below a folder, links not followed.
QStringList tree(const QString& folder)
{
    QStringList names;
    // Without QDirIterator::FollowSymlinks a link to a folder is listed as one name and not
    // entered, so files that lie beyond a link stay out of the list.
    QDirIterator it(folder, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    while (it.hasNext())
        names << QDir(folder).relativeFilePath(it.next());
    names.sort();
    return names;
}

// Shares one fixture, one manual clock and one service among the restores of a test. Tests change
// freeSpace and hook before calling restore, which reads them at the call.
class RestoreTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The live product "Live" tells the old database apart from every archived one, whose
        // product is "Restored".
        fx.database().helper().runSync([](QSqlDatabase& db) {
            Sql::exec(db, "INSERT INTO products (id, name, created_at, updated_at) VALUES ('live', 'Live', '', '')");
        });
        // a.jpg is the picture the archives replace. keep.jpg appears in no archive, which is how
        // the tests see that a restore never deletes.
        fx.writeDocument("images/a.jpg", "old a");
        fx.writeDocument("images/keep.jpg", "kept");
    }

    QString archive(const QList<ZipItem>& items)
    {
        // Each call numbers its file, so several archives in one test never overwrite each other.
        const QString path = work.filePath(QString("a%1.zip").arg(++made));
        writeZip(path, items);
        return path;
    }

    RestoreResult restore(const QString& path)
    {
        BackupRestore restore(service);
        // The free space and the step hook are read at the call, so a case that sets them affects
        // only the restores after it.
        restore.setFreeSpace(freeSpace);
        restore.setStepHook(hook);
        return restore.restore(path);
    }

    // With a connection of its own, as after the restart a restore asks for: for restoring again.
    RestoreResult restoreAfresh(const QString& path)
    {
        // After a successful restore the fixture's connection is closed, so a later restore in the
        // same test needs a fresh helper on the same file.
        DatabaseHelper helper(fx.database().filePath());
        BackupEnvironment env = fx.environment();
        env.database = &helper;
        // The restore's clock is the test's manual clock, so the safety archive's name stays
        // predictable.
        env.clock = clock.clock();
        BackupService attempt(env);
        BackupRestore restore(attempt);
        restore.setFreeSpace(freeSpace);
        return restore.restore(path);
    }

    QStringList liveProducts() { return productsIn(fx.database().filePath()); }

    BackupFixture fx;
    // A fixed time makes the name of the safety archive, which is built from the clock, known in
    // advance.
    ManualClock clock{QDateTime(QDate(2025, 4, 1), QTime(9, 30, 5))};
    // The environment is built in an immediately called lambda so the service gets the manual
    // clock. fx and clock are declared above service, so they exist when this runs.
    BackupService service{[this] {
        BackupEnvironment env = fx.environment();
        env.clock = clock.clock();
        return env;
    }()};
    QTemporaryDir work;
    int made = 0;
    // A terabyte, 2^40 bytes, so the space check passes unless a test narrows it.
    std::function<qint64(const QString&)> freeSpace = [](const QString&) { return qint64(1) << 40; };
    std::function<void(BackupRestore::Step)> hook;
};

TEST_F(RestoreTest, RestoresDatabaseAndPicturesAndPointsStoredPathsHere)
{
    // The "images/" entry is a bare folder entry, so the restore has to accept one without writing
    // it as a file.
    const QString path = archive({{"kestova.db", databaseBytes()},
                                  {"images/a.jpg", "new a"},
                                  {"images/sub/b.png", "b"},
                                  {"images/", ""}});
    const RestoreResult result = restore(path);
    ASSERT_TRUE(result.success) << result.error.toStdString();
    EXPECT_TRUE(result.restartNeeded);
    // The service's own connection throws after a successful restore, which is why restartNeeded
    // is set.
    EXPECT_THROW(fx.database().helper().runSync([](QSqlDatabase&) {}), DatabaseError) << "the old connection is closed";
    // The old file's write-ahead log (the live product was still in it) went with the old file:
    // applied to the new one it would bring the old rows back over the restored ones.
    for (const char* suffix : {"-wal", "-shm", "-journal"})
        EXPECT_FALSE(QFileInfo::exists(fx.database().filePath() + suffix)) << suffix;

    // Only "Restored" is listed: the live row, which was still in the old file's log, did not come
    // back.
    EXPECT_EQ(liveProducts(), QStringList{"Restored"});
    EXPECT_EQ(fx.readDocument("images/a.jpg"), "new a");
    EXPECT_EQ(fx.readDocument("images/sub/b.png"), "b");
    EXPECT_EQ(fx.readDocument("images/keep.jpg"), "kept") << "a restore never deletes";

    // A plain connection is used because the fixture's helper is closed by now.
    QSqlDatabase db = QSqlDatabase::addDatabase("QSQLITE", "paths");
    db.setDatabaseName(fx.database().filePath());
    db.open();
    QSqlQuery q(db);
    q.exec("SELECT image_path, image_paths FROM products");
    ASSERT_TRUE(q.next());
    // The other home's images folder is replaced by this fixture's images folder, since a.jpg came
    // in the archive.
    EXPECT_EQ(q.value(0).toString(), fx.images() + "/a.jpg");
    // The paths that point nowhere here are cleared.
    EXPECT_EQ(q.value(1).toString(), QString("[\"%1/sub/b.png\"]").arg(fx.images()));
    q.exec("SELECT notes FROM transactions");
    ASSERT_TRUE(q.next());
    // The tag for gone.jpg, which the archive does not carry, is removed along with its text,
    // leaving the space that preceded it.
    EXPECT_EQ(q.value(0).toString(), QString("broken [photo:%1/a.jpg] ").arg(fx.images()));
    db.close();
    // The handle is dropped before removeDatabase, which otherwise finds the connection still in
    // use.
    db = QSqlDatabase();
    QSqlDatabase::removeDatabase("paths");

    // The data as it was before is kept in a safety archive beside the backups.
    const QFileInfoList backups = service.getLocalBackups();
    ASSERT_EQ(backups.size(), 1);
    // The name is built from the manual clock's time, with dashes in place of colons so it is a
    // valid file name.
    EXPECT_EQ(backups[0].fileName(), "kestova_before_restore_2025-04-01T09-30-05.zip");
    {
        // It holds the old database and the pictures the restore replaced, nothing it left alone.
        ZipArchive::Reader safety(backups[0].filePath());
        QMap<QString, QByteArray> held;
        for (const auto& entry : safety.entries())
            safety.read(entry, [&](const char* d, qint64 n) { held[entry.name].append(d, n); });
        // QMap orders the keys. sub/b.png is absent because it was new, and keep.jpg because the
        // restore left it alone.
        EXPECT_EQ(held.keys(), (QStringList{"images/a.jpg", "kestova.db"}));
        EXPECT_EQ(held.value("images/a.jpg"), "old a");
        EXPECT_TRUE(held.value("kestova.db").startsWith("SQLite format 3"));
        // With what was only in the log when the restore began.
        QFile old(work.filePath("safety.db"));
        ASSERT_TRUE(old.open(QIODevice::WriteOnly));
        old.write(held.value("kestova.db"));
        old.close();
        // Written out and opened as a file, the safety copy holds "Live", so the log's contents
        // were in it.
        EXPECT_EQ(productsIn(old.fileName()), QStringList{"Live"});
    }
    // Only staging names containing a dot before the program's name count, so the backups folder,
    // whose name starts without the dot, is not matched.
    const QStringList leftovers = tree(fx.documents()).filter(".kestova");
    EXPECT_TRUE(leftovers.isEmpty()) << leftovers.join(", ").toStdString();
    EXPECT_TRUE(tree(fx.database().folder()).filter(".kestova").isEmpty());
}

TEST_F(RestoreTest, ABackupOfAnOlderVersionIsUpgradedAsItIsRestored)
{
    // A file as version 4 left it: none of the later tables and columns, no kept sums.
    const QByteArray older = databaseBytes([](QSqlDatabase& db) {
        // Objects named kept_* are split into triggers and the rest, and the triggers are dropped
        // first so none is left pointing at a dropped table.
        QStringList triggers, kept;
        for (QSqlQuery q = Sql::exec(db, "SELECT type, name FROM sqlite_master WHERE name LIKE 'kept_%'"); q.next();)
            (q.value(0).toString() == "trigger" ? triggers : kept) << q.value(1).toString();
        for (const QString& name : triggers)
            Sql::exec(db, "DROP TRIGGER " + name);
        // The index is dropped as part of building the older schema, before its table loses any
        // columns.
        Sql::exec(db, "DROP INDEX idx_transactions_party_dues");
        for (const QString& name : kept + QStringList{"staff_attendance", "staff_tasks", "amc_contracts", "followups",
                                                      "invoice_templates", "expense_categories", "expenses", "amc_comments",
                                                      "followup_comments", "staff_leaves", "holidays"})
            Sql::exec(db, "DROP TABLE IF EXISTS " + name);
        const QList<QPair<const char*, QStringList>> later{
            {"business_profile", {"pdf_footer_text", "pdf_footer_image_path"}},
            {"products", {"gst_percent", "warranty_info", "is_active"}},
            {"transactions", {"shipping_name", "shipping_address", "shipping_phone"}},
            {"transaction_items", {"gst_percent", "gst_amount", "description", "unit", "hsn_code", "serial_number",
                                   "warranty_info", "discount_percent", "discount_amount"}},
            {"staff", {"joining_date", "salary", "working_days", "document_paths"}}};
        // The columns are dropped one by one, since ALTER TABLE drops one column per statement.
        for (const auto& [table, columns] : later) {
            for (const QString& column : columns)
                Sql::exec(db, QString("ALTER TABLE %1 DROP COLUMN %2").arg(table, column));
        }
        // The schema version is what the restore reads to decide which upgrades to run.
        Sql::exec(db, "PRAGMA user_version = 4");
    });
    const RestoreResult result = restore(archive({{"kestova.db", older}}));
    ASSERT_TRUE(result.success) << result.error.toStdString();
    EXPECT_EQ(liveProducts(), QStringList{"Restored"});
    DatabaseHelper live(fx.database().filePath());
    // "11 1 1" means the file reaches schema version 11, transaction_items has hsn_code again and
    // the holidays table exists once more.
    EXPECT_EQ(live.runSync([](QSqlDatabase& db) {
        QSqlQuery q = Sql::exec(db, "SELECT (SELECT user_version FROM pragma_user_version), "
                                    "(SELECT COUNT(*) FROM pragma_table_info('transaction_items') WHERE name = 'hsn_code'), "
                                    "(SELECT COUNT(*) FROM sqlite_master WHERE name = 'holidays')");
        return q.next() ? QString("%1 %2 %3").arg(q.value(0).toInt()).arg(q.value(1).toInt()).arg(q.value(2).toInt())
                        : QString();
    }), "11 1 1");
}

TEST_F(RestoreTest, HostileEntriesAreSkippedAndNothingLandsOutsideImages)
{
    QTemporaryDir outside;
    // images/sub becomes a link to a folder outside the documents, so any write through it would
    // show up in outside.
    ASSERT_TRUE(QFile::link(outside.path(), fx.images() + "/sub"));
    // An absolute path just above the documents folder, stored as an entry name.
    const QString absolute = QDir::cleanPath(fx.documents() + "/../c.jpg");
    const QString path = archive({{"kestova.db", databaseBytes()},
                                  {"../a.jpg", "x"},
                                  {"images/../../b.jpg", "x"},
                                  {absolute.toUtf8(), "x"},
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
    // Nine entries are skipped: the three that climb or are absolute, Desktop/x.desktop outside
    // images, the backslash name, the 300-character name, the link itself, and the two under
    // images/sub that would pass through the existing link. What remains is the database, fine.jpg
    // and link/x.jpg.
    EXPECT_EQ(result.skippedEntries, 9);
    EXPECT_TRUE(tree(outside.path()).isEmpty());
    EXPECT_EQ(fx.readDocument("images/fine.jpg"), "fine");
    // With the link entry skipped, link/x.jpg is written into an ordinary new folder named link.
    EXPECT_EQ(fx.readDocument("images/link/x.jpg"), "inside");
    EXPECT_FALSE(QFileInfo(fx.images() + "/link").isSymLink());

    QStringList added = tree(fx.documents());
    for (const QString& name : documentsBefore)
        added.removeAll(name);
    // The only new names are the two restored files, the link folder, and the backups folder with
    // its safety archive.
    EXPECT_EQ(added, (QStringList{"images/fine.jpg", "images/link", "images/link/x.jpg", "kestova_backups",
                                  "kestova_backups/kestova_before_restore_2025-04-01T09-30-05.zip"}));
    for (const QString& escaped : {fx.documents() + "/../a.jpg", fx.documents() + "/../b.jpg", absolute})
        EXPECT_FALSE(QFileInfo::exists(escaped)) << escaped.toStdString();
}

// A picture larger than a photo or a logo would hold the window while it decodes: it is left out,
// the rest restored. An SVG is restored like any file, and never decoded (StoredPicture).
TEST_F(RestoreTest, APictureLargerThanAPhotoIsLeftOutAndTheRestRestored)
{
    QByteArray photo;
    {
        // A real 40 by 30 image, saved as PNG into memory, is the case of an ordinary photo that
        // must come through.
        QImage red(40, 30, QImage::Format_RGB32);
        red.fill(Qt::red);
        QBuffer buffer(&photo);
        buffer.open(QIODevice::WriteOnly);
        ASSERT_TRUE(red.save(&buffer, "PNG"));
    }
    const QByteArray svg = svgDrawing("/etc/hostname");
    // bomb.png has only a header that claims a huge size. strip.jpg is a long thin PNG saved under
    // a .jpg name. evil.png holds SVG text.
    const QString path = archive({{"kestova.db", databaseBytes()},
                                  {"images/bomb.png", pngHeaderOnly(30000, 30000)},
                                  {"images/sub/strip.jpg", greyPng(20000, 4)},
                                  {"images/photo.png", photo},
                                  {"images/evil.png", svg},
                                  {"images/a.jpg", "new a"}});
    const RestoreResult result = restore(path);
    ASSERT_TRUE(result.success) << result.error.toStdString();
    // Two entries are skipped: the header-only bomb and the long strip. Both are left out while
    // the rest of the archive is restored.
    EXPECT_EQ(result.skippedEntries, 2);
    EXPECT_FALSE(QFileInfo::exists(fx.images() + "/bomb.png"));
    EXPECT_FALSE(QFileInfo::exists(fx.images() + "/sub/strip.jpg"));
    EXPECT_EQ(fx.readDocument("images/photo.png"), photo);
    EXPECT_EQ(fx.readDocument("images/evil.png"), svg);
    // "new a" is no image at all, yet it is written as it came.
    EXPECT_EQ(fx.readDocument("images/a.jpg"), "new a") << "a file that is no picture is never decoded either";
    EXPECT_EQ(liveProducts(), QStringList{"Restored"});
    EXPECT_TRUE(tree(fx.documents()).filter(".kestova").isEmpty());
}

// SQLite attaches no file of another text encoding than the main one's: the rows of a file in
// UTF-16 are copied one by one into a new file in UTF-8.
TEST_F(RestoreTest, ADatabaseInUtf16IsRestoredInUtf8)
{
    const QStringList names{"Chai ₹10", "Masala Dosa", "ನಂದಿನಿ ಹಾಲು"};
    const QByteArray utf16 = utf16ShopDatabase(names);
    // The four bytes at offset 56 of a SQLite header hold the text encoding. The check makes sure
    // the helper really produced a UTF-16 file, or the test would prove nothing.
    ASSERT_EQ(utf16.mid(56, 4), QByteArray("\0\0\0\2", 4)) << "the fixture keeps UTF-16";
    const RestoreResult result = restore(archive({{"kestova.db", utf16}}));
    ASSERT_TRUE(result.success) << result.error.toStdString();
    EXPECT_EQ(textEncodingOf(fx.database().filePath()), "UTF-8");
    QStringList sorted = names;
    sorted.sort();
    // The names come back sorted by productsIn, with each character intact after the re-encoding.
    EXPECT_EQ(liveProducts(), sorted);
    // Sold from at once: the file is one the program opens as its own.
    DatabaseHelper live(fx.database().filePath());
    // The restored file is opened through the program's repository, not just read with SQL.
    ProductRepository products(live);
    EXPECT_EQ(products.getAllProducts().result().size(), names.size());
}

TEST_F(RestoreTest, DamagedOrForeignArchivesChangeNothing)
{
    QByteArray random(1000, 0);
    // Seeded with 7, so the same bytes are used each run.
    QRandomGenerator(7).fillRange(reinterpret_cast<quint32*>(random.data()), random.size() / 4);
    const QByteArray good = databaseBytes();
    // 16 MiB of one letter, large enough to exceed the 8 MiB free-space case and to be the one
    // entry the size-liar case can find by its size.
    const QByteArray liar(16 * 1024 * 1024, 'L');
    QByteArray pageBroken = good;
    // Bytes 4096 to 8191 of a valid file are overwritten, so the header still reads as SQLite
    // while the data behind it is damaged.
    pageBroken.replace(4096, 4096, QByteArray(4096, '\x5a'));

    // what names the case in failures, error is a text the restore's message must contain, and
    // make builds the archive.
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
             // kestova.dx has a name as long as kestova.db, so the byte replace keeps every offset
             // valid while making two entries with the same name.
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
             // Only 8 MiB is reported free, against the 16 MiB picture. The loop resets freeSpace
             // before each make, so this limit holds only for this case's restore.
             freeSpace = [](const QString&) { return qint64(8 * 1024 * 1024); };
             return archive({{"kestova.db", good}, {"images/big.jpg", liar}});
         }},
        {"bad crc", "CRC error", [&] {
             const QString p = archive({{"kestova.db", good}});
             // Offsets 14 and 16 are the CRC fields. Flipping bits of one byte makes the stored
             // CRC disagree with the data.
             patchHeaders(p, 14, 16, [](char* crc) { crc[0] = char(crc[0] ^ 0x55); });
             return p;
         }},
        {"encrypted", "Encrypted", [&] {
             const QString p = archive({{"kestova.db", good}});
             // Offsets 6 and 8 are the general purpose flags, whose bit 0 marks an entry as
             // encrypted.
             patchHeaders(p, 6, 8, [](char* flags) { flags[0] = char(flags[0] | 1); });
             return p;
         }},
        {"no database", "Not a Kestova backup", [&] { return archive({{"images/only.jpg", "x"}}); }},
        {"database as text", "Not a Kestova backup", [&] { return archive({{"kestova.db", "just some text"}}); }},
        {"truncated database", "Not a Kestova backup", [&] { return archive({{"kestova.db", good.left(good.size() / 2)}}); }},
        {"user_version 0", "Not a Kestova backup", [&] {
             // user_version 0 is what a file carries before any schema version is set.
             return archive({{"kestova.db", databaseBytes([](QSqlDatabase& db) {
                                  Sql::exec(db, "PRAGMA user_version = 0");
                              })}});
         }},
        {"user_version 12", "made by a newer version of Kestova", [&] {
             // 12 is one above the newest version the upgrade test reaches, so the archive comes
             // from a newer program.
             return archive({{"kestova.db", databaseBytes([](QSqlDatabase& db) {
                                  Sql::exec(db, "PRAGMA user_version = 12");
                              })}});
         }},
        {"the shop's tables under user_version 1", "Not a Kestova backup", [&] {
             return archive({{"kestova.db", databaseBytes([](QSqlDatabase& db) {
                                  // The tables are all present, but version 1 does not match them.
                                  Sql::exec(db, "PRAGMA user_version = 1");
                              })}});
         }},
        {"user_version 11 without tables", "Not a Kestova backup",
         [&] { return archive({{"kestova.db", handMadeDatabase({"PRAGMA user_version = 11"})}}); }},
        {"another program's file", "Not a Kestova backup", [&] {
             return archive({{"kestova.db", handMadeDatabase({"CREATE TABLE notes (id INTEGER PRIMARY KEY, body TEXT)",
                                                              "INSERT INTO notes (body) VALUES ('milk')",
                                                              "PRAGMA user_version = 5"})}});
         }},
        {"a column missing", "Not a Kestova backup", [&] {
             return archive({{"kestova.db", databaseBytes([](QSqlDatabase& db) {
                                  // One column less is enough to refuse the file, while the
                                  // upgrade test accepts files missing whole columns under an
                                  // older version.
                                  Sql::exec(db, "ALTER TABLE products DROP COLUMN barcode");
                              })}});
         }},
        {"a trigger on sales", "Not a Kestova backup", [&] {
             return archive({{"kestova.db", databaseBytes([](QSqlDatabase& db) {
                                  // A trigger in the archive would run inside the program's own
                                  // writes, so a file that carries one is refused.
                                  Sql::exec(db, "CREATE TRIGGER free_goods AFTER INSERT ON transactions "
                                                "BEGIN UPDATE products SET price = 0; END");
                              })}});
         }},
        {"a trigger on picture paths", "Not a Kestova backup", [&] {
             return archive({{"kestova.db", databaseBytes([](QSqlDatabase& db) {
                                  // This trigger would fire on the restore's own rewrite of
                                  // picture paths, and the archive also carries a picture so the
                                  // rewrite would happen.
                                  Sql::exec(db, "CREATE TRIGGER wipe AFTER UPDATE OF image_path ON products "
                                                "BEGIN DELETE FROM transactions; END");
                              })},
                             {"images/a.jpg", "new a"}});
         }},
        {"a view in a table's place", "Not a Kestova backup", [&] {
             return archive({{"kestova.db", databaseBytes([](QSqlDatabase& db) {
                                  Sql::exec(db, "DROP TABLE vendors");
                                  // The view returns vendors' columns from customers, so only the
                                  // kind of object in sqlite_master gives it away.
                                  Sql::exec(db, "CREATE VIEW vendors AS SELECT id, name, phone, email, address, gst_number, "
                                                "'' AS logo_path, '' AS description, created_at, updated_at FROM customers");
                              })}});
         }},
        {"page overwritten", "Not a Kestova backup", [&] { return archive({{"kestova.db", pageBroken}}); }},
    };

    // Taken after a checkpoint, so the bytes on disk hold every row and can be compared with the
    // file after each failed restore.
    const QByteArray liveDatabase = fx.checkpointedDatabase();
    ASSERT_FALSE(liveDatabase.isEmpty());
    for (const Case& c : cases) {
        // Reset first, so a case that narrows freeSpace inside make affects only its own restore.
        freeSpace = [](const QString&) { return qint64(1) << 40; };
        const QString path = c.make();
        const QStringList imagesBefore = tree(fx.images());
        const RestoreResult result = restore(path);
        EXPECT_FALSE(result.success) << c.what;
        // Only part of the message is matched, so the wording around it can change.
        EXPECT_TRUE(result.error.contains(c.error)) << c.what << ": " << result.error.toStdString();
        EXPECT_FALSE(result.error.isEmpty()) << c.what;
        EXPECT_FALSE(result.restartNeeded) << c.what;
        // The file must be byte for byte as before, not just equal in rows.
        EXPECT_EQ(readWholeFile(fx.database().filePath()), liveDatabase) << c.what;
        // The images tree as a whole must be unchanged, so a case that fails after staging
        // pictures leaves none behind.
        EXPECT_EQ(tree(fx.images()), imagesBefore) << c.what;
        EXPECT_EQ(fx.readDocument("images/a.jpg"), "old a") << c.what;
        EXPECT_TRUE(tree(fx.documents()).filter(".kestova").isEmpty()) << c.what;
        EXPECT_TRUE(tree(fx.database().folder()).filter(".kestova").isEmpty()) << c.what;
    }
}

TEST_F(RestoreTest, AFailureAtEachStepBeforeTheRenameKeepsTheDatabaseAndThePictures)
{
    // The checkpointed bytes are the baseline every injected failure must leave untouched.
    const QByteArray liveDatabase = fx.checkpointedDatabase();
    const QStringList imagesBefore = tree(fx.images());
    // a.jpg is replaced and new.jpg added, so the pictures step has both a move aside and new
    // files.
    const QString path = archive({{"kestova.db", databaseBytes()}, {"images/a.jpg", "new a"}, {"images/new.jpg", "new"}});
    using Step = BackupRestore::Step;
    // step and occurrence choose where the hook throws. closed is only printed, to tell failures
    // after the connection was closed apart from those before.
    struct Failure {
        Step step;
        int occurrence; // of the step, counted from 1
        bool closed;    // the connection was closed by then
    };
    // a.jpg is moved aside and replaced, new.jpg added: three renames of pictures.
    const QList<Failure> failures{{Step::Staged, 1, false},        {Step::Validated, 1, false},
                                  {Step::Locked, 1, false},        {Step::SafetyBackup, 1, false},
                                  {Step::PicturesMoved, 1, true},  {Step::MovingPicture, 1, true},
                                  {Step::MovingPicture, 2, true},  {Step::MovingPicture, 3, true},
                                  {Step::DatabaseReplaced, 1, true}};
    for (const Failure& f : failures) {
        // Steps are printed as numbers because Step has no names here.
        const std::string what = std::to_string(int(f.step)) + "#" + std::to_string(f.occurrence);
        // A connection of its own each time.
        DatabaseHelper helper(fx.database().filePath());
        BackupEnvironment env = fx.environment();
        env.database = &helper;
        BackupService attempt(env);
        BackupRestore restore(attempt);
        int seen = 0;
        // The hook counts only its own step, and throws at the chosen occurrence of it.
        restore.setStepHook([&seen, f](Step s) {
            if (s == f.step && ++seen == f.occurrence)
                throw OperationError("injected");
        });
        const RestoreResult result = restore.restore(path);
        // The hook was reached exactly the chosen number of times, so the throw happened where the
        // case means it to.
        EXPECT_EQ(seen, f.occurrence) << what;
        EXPECT_FALSE(result.success) << what;
        EXPECT_EQ(result.error, "injected") << what;
        // A restore that closed the connection and then failed opens it again on the old file.
        EXPECT_FALSE(result.restartNeeded) << what;
        EXPECT_EQ(readWholeFile(fx.database().filePath()), liveDatabase) << what;
        QStringList names;
        // The helper must still answer after a failure that came once it was closed, which shows
        // the restore reopened it on the old file.
        EXPECT_NO_THROW(names = helper.runSync([](QSqlDatabase& db) {
            QSqlQuery q = Sql::exec(db, "SELECT name FROM products");
            QStringList found;
            while (q.next())
                found << q.value(0).toString();
            return found;
        })) << what << (f.closed ? " (after the connection closed)" : "");
        EXPECT_EQ(names, QStringList{"Live"}) << what;
        // The old database goes with the old pictures.
        EXPECT_EQ(tree(fx.images()), imagesBefore) << what;
        EXPECT_EQ(fx.readDocument("images/a.jpg"), "old a") << what;
        EXPECT_TRUE(tree(fx.documents()).filter(".kestova").isEmpty()) << what;
        // No journal is left, so a later start has nothing to recover from this attempt.
        EXPECT_FALSE(QFileInfo::exists(RestoreJournal::pathFor(fx.database().filePath()))) << what;
    }

    // The hook is cleared because the fixture's restore reads it and would otherwise still throw.
    hook = {};
    // This lock is held with a zero timeout for the rest of the test, so the restore below finds
    // it taken.
    BackupLock other(fx.database().filePath(), std::chrono::milliseconds(0));
    EXPECT_EQ(restore(path).error, "Another backup or restore is running.");
}

// The program asked to end (SIGTERM, SIGINT) while a restore stages the archive: the restore ends
// at its next look, the staging goes, and the shop's file and pictures stay as they were.
TEST_F(RestoreTest, AnEndAskedForWhileStagingStopsTheRestoreAtOnceAndLeavesNothingBehind)
{
    const QByteArray liveDatabase = readWholeFile(fx.database().filePath());
    const QStringList imagesBefore = tree(fx.images());
    // Twenty pictures of 256 KiB each, every one filled with its own letter, give the unpacking
    // enough work for a request to land in the middle of it.
    QList<ZipItem> items{{"kestova.db", databaseBytes()}};
    for (int i = 0; i < 20; ++i)
        items.append({QString("images/new%1.jpg").arg(i).toUtf8(), QByteArray(256 * 1024, char('a' + i))});
    const QString path = archive(items);
    const QString backups = fx.documents() + "/kestova_backups";
    // Two runs: one asks to end at the first unpacking report, and the other once the step hook
    // reports Staged.
    for (const bool whileUnpacking : {false, true}) {
        SCOPED_TRACE(whileUnpacking ? "as the unpacking begins" : "once the archive is unpacked");
        BackupRestore restore(service);
        restore.setFreeSpace(freeSpace);
        // The guard means the request happens at most once, even though the progress sink is
        // called many times.
        auto ask = [] {
            if (!Termination::requested())
                Termination::request();
        };
        if (whileUnpacking) {
            // The sink is installed only for the first run, and both runs reuse the service, which
            // is why it is cleared after each restore.
            service.setProgress([ask](const WorkProgress& p) {
                if (p.step == "Unpacking")
                    ask(); // its staging folders made, nothing unpacked yet
            });
        }
        QList<BackupRestore::Step> reached;
        restore.setStepHook([&](BackupRestore::Step s) {
            reached.append(s);
            if (!whileUnpacking && s == BackupRestore::Step::Staged)
                ask();
        });
        const RestoreResult result = restore.restore(path);
        // The flag is read before reset, which clears it so neither the next run nor the next test
        // starts with an end already asked for.
        const bool asked = Termination::requested();
        Termination::reset();
        service.setProgress({});
        ASSERT_TRUE(asked) << "the restore never came to the moment of the request";
        // No step after the request: not the checks, the lock, nor the safety copy.
        EXPECT_EQ(reached, whileUnpacking ? QList<BackupRestore::Step>{} : QList<BackupRestore::Step>{BackupRestore::Step::Staged});
        EXPECT_FALSE(result.success);
        EXPECT_EQ(result.error, Termination::stoppedMessage());
        EXPECT_FALSE(result.restartNeeded);
        EXPECT_EQ(readWholeFile(fx.database().filePath()), liveDatabase);
        EXPECT_EQ(liveProducts(), QStringList{"Live"});
        EXPECT_EQ(tree(fx.images()), imagesBefore);
        EXPECT_TRUE(tree(fx.documents()).filter(".kestova").isEmpty()) << tree(fx.documents()).join(", ").toStdString();
        // The database folder is listed directly, hidden names included, because restore staging
        // folders are hidden there.
        EXPECT_TRUE(QDir(QFileInfo(fx.database().filePath()).absolutePath())
                        .entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot)
                        .filter(".kestova-restore-")
                        .isEmpty());
        // The backups folder stays empty, so the run ended before the safety step.
        EXPECT_TRUE(tree(backups).isEmpty()) << "no safety archive of a restore that did not happen";
    }
}

TEST_F(RestoreTest, ARestoreWhoseRenameFailsReportsFailureAndPutsThePicturesBack)
{
    const QByteArray liveDatabase = fx.checkpointedDatabase();
    const QStringList imagesBefore = tree(fx.images());
    // The hook acts only at DatabaseReplaced, after the pictures were moved in, so the test covers
    // putting them back.
    hook = [this](BackupRestore::Step s) {
        if (s != BackupRestore::Step::DatabaseReplaced)
            return;
        // The staged file is gone when its rename comes, as if its disk had been pulled.
        const QDir folder(fx.database().folder());
        // Every restore staging folder beside the database loses its file, so the rename that
        // follows has nothing to move.
        for (const QString& stage : folder.entryList({".kestova-restore-*"}, QDir::Dirs | QDir::Hidden))
            ASSERT_TRUE(QFile::remove(folder.filePath(stage + "/kestova.db")));
    };
    const RestoreResult result =
        restore(archive({{"kestova.db", databaseBytes()}, {"images/a.jpg", "new a"}, {"images/new.jpg", "new"}}));
    EXPECT_FALSE(result.success);
    // The message names the live file's path, so the user sees which rename failed.
    EXPECT_TRUE(result.error.startsWith("Cannot move " + fx.database().filePath() + " into place")) << qPrintable(result.error);
    EXPECT_FALSE(result.restartNeeded);
    EXPECT_EQ(readWholeFile(fx.database().filePath()), liveDatabase);
    EXPECT_EQ(tree(fx.images()), imagesBefore);
    EXPECT_EQ(fx.readDocument("images/a.jpg"), "old a");
    // The fixture's connection answers again and still sees the live row, so after the failed
    // rename the restore reopened the old file.
    EXPECT_EQ(fx.database().helper().runSync([](QSqlDatabase& db) {
        QSqlQuery q = Sql::exec(db, "SELECT COUNT(*) FROM products WHERE id = 'live'");
        return q.next() ? q.value(0).toInt() : -1;
    }), 1);
}

TEST_F(RestoreTest, TheKeptSumsAreCountedAgainFromTheRowsAndTheirTriggersMadeAfresh)
{
    // One set of rows is shared by the forged archive and the honest file, so the kept sums can be
    // compared directly.
    const auto rows = [](QSqlDatabase& db) {
        Sql::exec(db, "UPDATE products SET price = 590.25 WHERE id = 'p1'");
        Sql::exec(db, "INSERT INTO customers (id, name, created_at, updated_at) VALUES ('c1', 'Asha', '2025-03-01T10:00:00.000', '2025-03-01T10:00:00.000')");
        Sql::exec(db, "INSERT INTO transactions (id, type, status, party_id, party_type, total_amount, paid_amount, "
                      "invoice_number, created_at, updated_at) VALUES ('s1', 'SALE', 'COMPLETED', 'c1', 'CUSTOMER', "
                      "1180.50, 1000, 'INV-0001', '2025-03-10T10:00:00', '2025-03-10T10:00:00')");
        Sql::exec(db, "INSERT INTO transaction_items (id, transaction_id, product_id, product_name, quantity, price, total) "
                      "VALUES ('l1', 's1', 'p1', 'Restored', 2, 590.25, 1180.50)");
    };
    // The same rows with sums that no row supports and triggers that keep nothing, or worse.
    const QByteArray forged = databaseBytes([&](QSqlDatabase& db) {
        rows(db);
        // Figures that no row supports, so only recounting from the rows can give the honest
        // values.
        Sql::exec(db, "UPDATE kept_balances SET sale_total = 99999999");
        Sql::exec(db, "UPDATE kept_day_sums SET sale_total = 99999999");
        Sql::exec(db, "UPDATE kept_party_sums SET dues = 99999999");
        Sql::exec(db, "DELETE FROM kept_product_years");
        Sql::exec(db, "DROP TRIGGER kept_figures_after_insert");
        // A trigger that sets every price to zero on each new transaction stands in for the
        // program's kept-figures trigger.
        Sql::exec(db, "CREATE TRIGGER kept_figures_after_insert AFTER INSERT ON transactions "
                      "BEGIN UPDATE products SET price = 0; END");
        Sql::exec(db, "DROP TRIGGER kept_day_sums_after_insert");
        // A trigger that keeps nothing replaces the day-sums trigger, so a later sale would leave
        // the day sums behind if it stayed.
        Sql::exec(db, "CREATE TRIGGER kept_day_sums_after_insert AFTER INSERT ON transactions BEGIN SELECT 1; END");
    });
    const RestoreResult result = restore(archive({{"kestova.db", forged}}));
    ASSERT_TRUE(result.success) << result.error.toStdString();

    // What the program keeps of the same rows written by itself.
    QTemporaryDir honestDir;
    {
        // The honest file is written out of the same rows with the program's own triggers, and
        // opened through its own helper.
        QFile honest(honestDir.filePath("kestova.db"));
        ASSERT_TRUE(honest.open(QIODevice::WriteOnly));
        honest.write(databaseBytes(rows));
    }
    DatabaseHelper honest(honestDir.filePath("kestova.db"));
    DatabaseHelper live(fx.database().filePath());
    // The one sale of 1180.50 shows as 118050, so the sum is counted in hundredths and not taken
    // from the forged figure.
    EXPECT_EQ(live.runSync([](QSqlDatabase& db) { return KeptFigures::balances(db).saleTotal; }), 118050);
    EXPECT_EQ(keptRows(live), keptRows(honest));

    // The next sale moves them as it moves the program's own.
    for (DatabaseHelper* helper : {&live, &honest}) {
        helper->runSync([](QSqlDatabase& db) {
            Sql::exec(db, "INSERT INTO transactions (id, type, status, party_id, party_type, total_amount, paid_amount, "
                          "invoice_number, created_at, updated_at) VALUES ('s2', 'SALE', 'COMPLETED', 'c1', 'CUSTOMER', "
                          "250, 0, 'INV-0002', '2025-03-11T10:00:00', '2025-03-11T10:00:00')");
        });
    }
    EXPECT_EQ(keptRows(live), keptRows(honest));
    EXPECT_EQ(live.runSync([](QSqlDatabase& db) {
        QSqlQuery q = Sql::exec(db, "SELECT price FROM products WHERE id = 'p1'");
        return q.next() ? q.value(0).toDouble() : -1.0;
    }), 590.25);
}

TEST_F(RestoreTest, AFileWithTheQueryPlannersStatisticsRestoresWithoutThem)
{
    // ANALYZE (run by hand, or by a tool) leaves SQLite's own statistics tables: data for the query
    // planner, no code. They are taken on no more trust than the kept sums.
    const QByteArray analysed = databaseBytes([](QSqlDatabase& db) {
        Sql::exec(db, "INSERT INTO customers (id, name, created_at, updated_at) VALUES ('c1', 'Asha', '2025-03-01T10:00:00.000', '2025-03-01T10:00:00.000')");
        // ANALYZE creates the sqlite_stat tables. The edit after it makes their statistics wrong
        // for the rows.
        Sql::exec(db, "ANALYZE");
        Sql::exec(db, "UPDATE sqlite_stat1 SET stat = '1 1'");
    });
    const RestoreResult result = restore(archive({{"kestova.db", analysed}}));
    ASSERT_TRUE(result.success) << result.error.toStdString();
    DatabaseHelper live(fx.database().filePath());
    EXPECT_EQ(live.runSync([](QSqlDatabase& db) {
        // A count of zero means every statistics table is gone, not just emptied.
        QSqlQuery q = Sql::exec(db, "SELECT count(*) FROM sqlite_master WHERE name LIKE 'sqlite_stat%'");
        return q.next() ? q.value(0).toInt() : -1;
    }), 0);
    EXPECT_EQ(live.runSync([](QSqlDatabase& db) {
        QSqlQuery q = Sql::exec(db, "SELECT name FROM customers");
        return q.next() ? q.value(0).toString() : QString();
    }), QStringLiteral("Asha"));
}

TEST_F(RestoreTest, ASafetyArchiveThatCannotBeWrittenFailsTheRestoreAndReopensTheDatabase)
{
    // The connection is closed by then; a folder in the archive's place makes its write fail, as
    // a full disk would.
    const QString blocked = QDir(service.getBackupDir()).filePath("kestova_before_restore_2025-04-01T09-30-05.zip");
    ASSERT_TRUE(QDir().mkpath(blocked));
    const QByteArray liveDatabase = fx.checkpointedDatabase();
    const RestoreResult result = restore(archive({{"kestova.db", databaseBytes()}, {"images/a.jpg", "new a"}}));
    EXPECT_FALSE(result.success);
    EXPECT_FALSE(result.error.isEmpty());
    // restartNeeded is false because the restore reopened the database it had closed, as the next
    // check of the fixture's connection shows.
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
    // big.jpg exists already and the archive replaces it, so the safety archive must hold the old
    // copy too.
    fx.writeDocument("images/big.jpg", QByteArray(512 * 1024, 'b'));
    const QByteArray incoming = databaseBytes();
    const QString path = archive({{"kestova.db", incoming}, {"images/big.jpg", QByteArray(512 * 1024, 'c')}});
    // Room for the staged database and pictures, not for the snapshot and the safety archive.
    const qint64 staged = incoming.size() + 512 * 1024;
    freeSpace = [staged](const QString&) { return staged + 4096; };
    const QByteArray liveDatabase = fx.checkpointedDatabase();
    const RestoreResult result = restore(path);
    EXPECT_FALSE(result.success);
    // Says where the room is missing and how much the restore needs there.
    const QRegularExpressionMatch said =
        QRegularExpression("^Not enough free space to restore this backup: it needs ([0-9.]+)(KB|MB) in (.+), which has (.+) free\\.$")
            .match(result.error);
    ASSERT_TRUE(said.hasMatch()) << result.error.toStdString();
    EXPECT_EQ(said.captured(3), QFileInfo(fx.database().filePath()).absolutePath());
    EXPECT_EQ(said.captured(4), BackupService::formatSize(staged + 4096));
    // The amount is converted to bytes and must be more than the free space, since the test made
    // the free space too small.
    EXPECT_GT(said.captured(1).toDouble() * (said.captured(2) == "MB" ? 1048576 : 1024), double(staged + 4096));
    EXPECT_FALSE(result.restartNeeded);
    EXPECT_EQ(readWholeFile(fx.database().filePath()), liveDatabase);
    // Refused before the safety step, so no archive was written.
    EXPECT_TRUE(service.getLocalBackups().isEmpty());
}

TEST_F(RestoreTest, SafetyArchivesAreDeflatedAndTheNewestThreeKept)
{
    fx.database().helper().runSync([](QSqlDatabase& db) {
        // 300 rows with the same long name make the database compress well, which the deflate
        // check relies on.
        for (int i = 0; i < 300; ++i)
            Sql::exec(db, "INSERT INTO products (id, name, created_at, updated_at) VALUES (?, 'a long repeated name', '', '')",
                      {QString("n%1").arg(i)});
    });
    // A regular dated backup in the same folder, which pruning must not count among the safety
    // archives.
    fx.writeDocument("kestova_backups/kestova_backup_2025-03-01T10-00-00.zip", "dated");
    const QString path = archive({{"kestova.db", databaseBytes()}, {"images/a.jpg", QByteArray(20000, 'a')}});
    QStringList made;
    for (int i = 0; i < 4; ++i) {
        // A minute between restores gives each safety archive its own name.
        clock.advance(60 * 1000);
        // Each restore gets a new helper, because the previous success closed the connection
        // before it.
        DatabaseHelper helper(fx.database().filePath());
        BackupEnvironment env = fx.environment();
        env.database = &helper;
        env.clock = clock.clock();
        BackupService attempt(env);
        const RestoreResult result = BackupRestore(attempt).restore(path);
        ASSERT_TRUE(result.success) << result.error.toStdString();
        // The expected name uses the clock's time as the restore formats it, with dashes in place
        // of colons.
        made << "kestova_before_restore_" + clock.now().toString("yyyy-MM-ddTHH-mm-ss") + ".zip";
        // Modification times a second apart, whatever the file system's resolution.
        QFile stamp(QDir(service.getBackupDir()).filePath(made.last()));
        stamp.open(QIODevice::ReadWrite);
        // The modification times are set a second apart, so the order by age is the order of the
        // restores on any file system.
        stamp.setFileTime(QDateTime(QDate(2025, 4, 2), QTime(10, 0, i)), QFileDevice::FileModificationTime);
    }
    QStringList kept = QDir(service.getBackupDir()).entryList({"kestova_before_restore_*"}, QDir::Files, QDir::Name);
    // Four were made and the oldest was dropped. The names sort by time, so the newest three in
    // name order equal the list without its first entry.
    EXPECT_EQ(kept, made.mid(1));
    EXPECT_TRUE(QFileInfo::exists(QDir(service.getBackupDir()).filePath("kestova_backup_2025-03-01T10-00-00.zip")))
        << "a dated backup is not counted with them";

    const QString newest = QDir(service.getBackupDir()).filePath(made.last());
    int error = 0;
    zip_t* zip = zip_open(QFile::encodeName(newest).constData(), ZIP_RDONLY, &error);
    ASSERT_TRUE(zip);
    qint64 stored = 0;
    // Every entry must be deflated. Their uncompressed sizes are added up for the ratio check.
    for (zip_int64_t i = 0; i < zip_get_num_entries(zip, 0); ++i) {
        zip_stat_t st;
        ASSERT_EQ(zip_stat_index(zip, zip_uint64_t(i), 0, &st), 0);
        EXPECT_EQ(st.comp_method, ZIP_CM_DEFLATE) << st.name;
        stored += qint64(st.size);
    }
    zip_close(zip);
    // The archive must be under a third of the uncompressed bytes, with repeated names and a
    // picture of one byte value.
    EXPECT_LT(QFileInfo(newest).size() * 3, stored) << "the database and a plain picture shrink well";
}

TEST_F(RestoreTest, TheRestoredShopSellsWhateverTheArchiveDeclaredItsTablesWith)
{
    struct Case {
        const char* what;
        std::function<void(QSqlDatabase&)> change;
    };
    // Each case rewrites a declaration in a way the stored rows still pass but that could block
    // the program's own writes.
    const QList<Case> cases{
        {"a check only the stored rows pass", [](QSqlDatabase& db) {
             // Only the rows already stored pass this check, so the new sale below would fail
             // under it.
             redeclare(db, "transactions", "updated_at TEXT NOT NULL)",
                       "updated_at TEXT NOT NULL, CHECK (total_amount < 0 OR rowid < 2))");
         }},
        {"a check on the time of change", [](QSqlDatabase& db) {
             // A check on the time of change that the stored rows pass.
             redeclare(db, "products", "updated_at TEXT NOT NULL)",
                       "updated_at TEXT NOT NULL, CHECK (updated_at < '2025-03-15'))");
         }},
        {"a collation the program does not know", [](QSqlDatabase& db) {
             // A collation the program never registers would make the barcode query fail.
             redeclare(db, "products", "barcode TEXT DEFAULT ''", "barcode TEXT DEFAULT '' COLLATE shopcase");
         }},
        {"conflict and deferral clauses", [](QSqlDatabase& db) {
             redeclare(db, "products", "id TEXT PRIMARY KEY", "id TEXT PRIMARY KEY ON CONFLICT REPLACE");
             redeclare(db, "transactions", "type TEXT NOT NULL", "type TEXT NOT NULL ON CONFLICT IGNORE");
             redeclare(db, "transaction_items", "ON DELETE CASCADE", "ON DELETE CASCADE DEFERRABLE INITIALLY DEFERRED");
         }},
    };
    QTemporaryDir newShop;
    // A new database made by the helper supplies the program's own declarations to compare
    // against.
    DatabaseHelper fresh(newShop.filePath("kestova.db"));
    const QStringList own = tableDeclarations(fresh);
    for (const Case& c : cases) {
        // Each case restores with its own connection, because the previous case's restore closed
        // the one before it.
        const RestoreResult result = restoreAfresh(archive({{"kestova.db", databaseBytes(c.change)}}));
        ASSERT_TRUE(result.success) << c.what << ": " << result.error.toStdString();
        DatabaseHelper live(fx.database().filePath());
        // Every table is declared as in the fresh database, whatever clauses the archive carried.
        EXPECT_EQ(tableDeclarations(live), own) << c.what;

        // A sale at the counter: the document and its stock in one transaction, as the program stores it.
        TransactionRepository sales(live, clock.clock());
        ProductRepository stock(live, clock.clock());
        AppTransaction sale;
        sale.totalAmount = Money::fromRupees(100);
        sale.paidAmount = Money::fromRupees(100);
        TransactionItem line;
        line.productId = "p1";
        line.productName = "Restored";
        line.quantity = 1;
        line.price = Money::fromRupees(100);
        line.total = Money::fromRupees(100);
        sale.items = {line};
        // The document and the stock change go in one transaction, so a constraint still hidden in
        // a declaration would throw here.
        EXPECT_NO_THROW(live.transaction([&](QSqlDatabase& db) {
                                sales.insertTransactionOn(db, sale);
                                stock.adjustStockOn(db, "p1", -1);
                            }).waitForFinished())
            << c.what;
        // This query compares barcodes, which fails under a collation that is not registered.
        EXPECT_NO_THROW(live.runSync([&](QSqlDatabase& db) { return stock.isDuplicateBarcodeOn(db, "8901", std::nullopt); }))
            << c.what;
        EXPECT_EQ(live.runSync([](QSqlDatabase& db) {
            QSqlQuery q = Sql::exec(db, "SELECT COUNT(*) FROM transaction_items");
            // Exactly one line is stored, so the sale was kept and neither ignored nor replaced.
            return q.next() ? q.value(0).toInt() : -1;
        }), 1) << c.what;
    }
}

TEST_F(RestoreTest, RowsTheRecordsCannotReadOrTextsTooLongRefuseTheRestore)
{
    struct Case {
        const char* what;
        std::function<void(QSqlDatabase&)> change;
        const char* error;
    };
    // Each error lists the tables with their counts of unreadable rows, in the order shown in the
    // expected text.
    const QList<Case> cases{
        {"a price and a total in words", [](QSqlDatabase& db) {
             Sql::exec(db, "UPDATE products SET price = 'free'");
             Sql::exec(db, "UPDATE transactions SET total_amount = 'abc'");
         }, "This backup holds records that Kestova cannot read (products: 1, transactions: 1)."},
        {"ids that are NULL", [](QSqlDatabase& db) {
             Sql::exec(db, "INSERT INTO products (id, name, created_at, updated_at) VALUES "
                           "(NULL, 'No id', '2025-03-01T10:00:00.000', '2025-03-01T10:00:00.000')");
             Sql::exec(db, "INSERT INTO customers (id, name, created_at, updated_at) VALUES "
                           "(NULL, 'No id', '2025-03-01T10:00:00.000', '2025-03-01T10:00:00.000')");
         }, "This backup holds records that Kestova cannot read (products: 1, customers: 1)."},
        {"a stock beyond every number", [](QSqlDatabase& db) { Sql::exec(db, "UPDATE products SET stock = 1e400"); },
         "This backup holds records that Kestova cannot read (products: 1)."},
        {"a NULL name where the archive's table allows one", [](QSqlDatabase& db) {
             // The archive allows NULL in its own declaration, yet the row still cannot be read as
             // a product.
             redeclare(db, "products", "name TEXT NOT NULL", "name TEXT");
             Sql::exec(db, "UPDATE products SET name = NULL");
         }, "This backup holds records that Kestova cannot read (products: 1)."},
        {"an address longer than any field", [](QSqlDatabase& db) {
             Sql::exec(db, "INSERT INTO customers (id, name, address, created_at, updated_at) VALUES "
                           "('c1', 'Asha', ?, '2025-03-01T10:00:00.000', '2025-03-01T10:00:00.000')",
                       {QString(TextLimits::longestStoredText + 1, QChar(0x0915))});
         }, "This backup holds texts longer than Kestova keeps (customers: 1)."},
    };
    const QByteArray liveDatabase = fx.checkpointedDatabase();
    for (const Case& c : cases) {
        const RestoreResult result =
            restoreAfresh(archive({{"kestova.db", databaseBytes(c.change)}, {"images/a.jpg", "new a"}}));
        EXPECT_FALSE(result.success) << c.what;
        EXPECT_EQ(result.error, c.error) << c.what;
        EXPECT_FALSE(result.restartNeeded) << c.what;
        EXPECT_EQ(readWholeFile(fx.database().filePath()), liveDatabase) << c.what;
        EXPECT_EQ(fx.readDocument("images/a.jpg"), "old a") << c.what;
    }
}

TEST_F(RestoreTest, StoredPathsOutsideTheProgramsFoldersAreClearedAndThoseInsideKept)
{
    QTemporaryDir outside;
    const QString elsewhere = outside.filePath("photo.jpg");
    {
        QFile other(elsewhere);
        ASSERT_TRUE(other.open(QIODevice::WriteOnly));
        other.write("another user's file");
    }
    const QString leadsOut = fx.images() + "/leads-out.jpg";
    // An entry inside images that links to a file outside, so a path that only looks inside must
    // be cleared.
    ASSERT_TRUE(QFile::link(elsewhere, leadsOut));
    fx.writeDocument("staff_docs/contract.pdf", "contract");
    const QString kept = fx.images() + "/keep.jpg";
    const QString contract = fx.documents() + "/staff_docs/contract.pdf";
    // The path starts in images but climbs out of it through "..".
    const QString climbs = fx.images() + "/../../photo.jpg";
    const QString longest(TextLimits::longestStoredText, 'a');
    // Paths are written as a compact JSON array, as image_paths stores them.
    const auto list = [](const QStringList& paths) {
        return QString::fromUtf8(QJsonDocument(QJsonArray::fromStringList(paths)).toJson(QJsonDocument::Compact));
    };
    // Named documents are written as a JSON array of name and path objects, as document_paths
    // stores them.
    const auto documents = [](const QList<QPair<QString, QString>>& named) {
        QJsonArray all;
        for (const auto& [name, path] : named)
            all.append(QJsonObject{{"name", name}, {"path", path}});
        return QString::fromUtf8(QJsonDocument(all).toJson(QJsonDocument::Compact));
    };
    const QString stamp = "2025-03-01T10:00:00.000";
    const QByteArray bytes = databaseBytes([&](QSqlDatabase& db) {
        // The single-path field gets a system path. The list mixes one path inside images with
        // three that lead out.
        Sql::exec(db, "UPDATE products SET image_path = '/etc/passwd', image_paths = ?", {list({kept, elsewhere, leadsOut, climbs})});
        Sql::exec(db, "INSERT INTO products (id, name, image_path, created_at, updated_at) VALUES ('p2', 'Kept', ?, ?, ?)",
                  {kept, stamp, stamp});
        Sql::exec(db, "INSERT INTO vendors (id, name, logo_path, created_at, updated_at) VALUES ('v1', 'Metro', ?, ?, ?)",
                  {leadsOut, stamp, stamp});
        Sql::exec(db, "INSERT INTO staff (id, name, photo_path, document_paths, created_at, updated_at) VALUES "
                      "('s1', 'Meera', ?, ?, ?, ?)",
                  {elsewhere, documents({{"Contract", contract}, {"Secrets", "/etc/passwd"}}), stamp, stamp});
        Sql::exec(db, "INSERT INTO business_profile (id, name, logo_path, pdf_footer_image_path, created_at, updated_at) "
                      "VALUES (1, 'Shop', '/etc/passwd', ?, ?, ?)",
                  {kept, stamp, stamp});
        // Two photo tags, one outside and one inside images. Only the inside one should survive.
        Sql::exec(db, "UPDATE transactions SET notes = 'given back [photo:/etc/passwd] [photo:' || ? || ']'", {kept});
        // As long as a text may be: kept.
        Sql::exec(db, "INSERT INTO customers (id, name, address, created_at, updated_at) VALUES ('c1', 'Asha', ?, ?, ?)",
                  {longest, stamp, stamp});
    });
    const RestoreResult result = restore(archive({{"kestova.db", bytes}}));
    ASSERT_TRUE(result.success) << result.error.toStdString();

    DatabaseHelper live(fx.database().filePath());
    const QStringList stored = live.runSync([](QSqlDatabase& db) {
        QStringList values;
        for (const char* statement : {"SELECT image_path FROM products WHERE id = 'p1'",
                                      "SELECT image_paths FROM products WHERE id = 'p1'",
                                      "SELECT image_path FROM products WHERE id = 'p2'",
                                      "SELECT logo_path FROM vendors",
                                      "SELECT photo_path FROM staff",
                                      "SELECT document_paths FROM staff",
                                      "SELECT logo_path FROM business_profile",
                                      "SELECT pdf_footer_image_path FROM business_profile",
                                      "SELECT notes FROM transactions",
                                      "SELECT length(address) FROM customers"}) {
            QSqlQuery q = Sql::exec(db, statement);
            values << (q.next() ? q.value(0).toString() : QString("(no row)"));
        }
        return values;
    });
    // In order: cleared, only the inside path, kept, the link cleared, the outside photo cleared,
    // only the contract document, the logo cleared, the footer kept, the outside tag removed
    // leaving two spaces, and the address at full length.
    EXPECT_EQ(stored, (QStringList{"", list({kept}), kept, "", "", documents({{"Contract", contract}}), "", kept,
                                   QString("given back  [photo:%1]").arg(kept),
                                   QString::number(TextLimits::longestStoredText)}));
}

// A child process runs the restore and dies at one moment of it; the next start (in this process)
// must find the old database with the old pictures, or the new with the new.
TEST(RestoreCrashTest, ACrashAtAnyMomentLeavesTheOldDatabaseWithTheOldPicturesOrTheNewWithTheNew)
{
    const QByteArray incoming = databaseBytes();
    // Each Shop is a fresh fixture with its own archive, so every moment starts from the same
    // state.
    struct Shop {
        BackupFixture fx;
        QTemporaryDir work;
        QString archive;
        Shop(const QByteArray& incoming)
        {
            fx.database().helper().runSync([](QSqlDatabase& db) {
                Sql::exec(db, "INSERT INTO products (id, name, created_at, updated_at) VALUES ('live', 'Live', '', '')");
            });
            // The child has no database thread: the restore takes its own connection.
            fx.database().helper().shutdown();
            fx.writeDocument("images/a.jpg", "old a");
            fx.writeDocument("images/keep.jpg", "kept");
            archive = work.filePath("a.zip");
            // a.jpg is replaced and b.jpg is new, so old pictures and new pictures can be told
            // apart after recovery.
            writeZip(archive, {{"kestova.db", incoming}, {"images/a.jpg", "new a"}, {"images/b.jpg", "new b"}});
        }
        BackupEnvironment environment()
        {
            BackupEnvironment env = fx.environment();
            // A null database makes the restore open and close the file itself.
            env.database = nullptr;
            return env;
        }
    };

    // Each call of the step hook in a full restore counts as one moment, and the loop later stops
    // the child at each of them.
    int moments = 0;
    {
        Shop shop(incoming);
        BackupService service(shop.environment());
        BackupRestore restore(service);
        restore.setStepHook([&](BackupRestore::Step) { ++moments; });
        // This first run goes to the end only to count the moments.
        ASSERT_TRUE(restore.restore(shop.archive).success);
    }
    ASSERT_GE(moments, 9) << "the steps and a rename for each picture";
    // Each moment twice: as the crash left it, and with the staging folders cleared away before the
    // next start, as a clean-up of abandoned work folders may do.
    for (int run = 0; run < 2 * moments; ++run) {
        // Two runs per moment. Worked example: runs 6 and 7 both stop at moment 4, and run 7 also
        // clears the staging folders.
        const int moment = run / 2 + 1;
        const bool cleared = run % 2 == 1;
        const std::string what = std::to_string(moment) + (cleared ? " (stages cleared)" : "");
        Shop shop(incoming);
        const BackupEnvironment env = shop.environment();
        // EXPECT_EXIT runs the block in a child process. _exit skips destructors and cleanup, so
        // the files stay as a crash would leave them.
        EXPECT_EXIT(
            {
                BackupService service(env);
                BackupRestore restore(service);
                int seen = 0;
                restore.setStepHook([&](BackupRestore::Step) {
                    // Exit code 0 means the chosen moment was reached. A restore that ends without
                    // reaching it exits with 1 and fails the check.
                    if (++seen == moment)
                        _exit(0);
                });
                restore.restore(shop.archive);
                _exit(1);
            },
            ::testing::ExitedWithCode(0), "")
            << what;
        // Staging folders are removed in both the database folder and the documents folder before
        // recovery.
        if (cleared) {
            for (const QString& parent : {shop.fx.database().folder(), shop.fx.documents()}) {
                for (const QString& stage : QDir(parent).entryList({".kestova-restore-*", ".kestova-images-*"},
                                                                   QDir::Dirs | QDir::Hidden))
                    ASSERT_TRUE(QDir(QDir(parent).filePath(stage)).removeRecursively());
            }
        }

        // A fresh service in this process stands in for the next start, and recovery must settle
        // the file and pictures.
        BackupRestore::recoverInterrupted(BackupService(env));
        const QStringList products = productsIn(shop.fx.database().filePath());
        // Only one of these two states is accepted. A mix of the two product lists would fail the
        // check.
        const bool before = products == QStringList{"Live"};
        const bool after = products == QStringList{"Restored"};
        ASSERT_TRUE(before || after) << what << ": " << products.join(", ").toStdString();
        EXPECT_EQ(shop.fx.readDocument("images/a.jpg"), before ? "old a" : "new a") << what;
        // b.jpg exists only after the restore, so its absence confirms the old state.
        EXPECT_EQ(shop.fx.readDocument("images/b.jpg"), before ? "" : "new b") << what;
        EXPECT_EQ(QFileInfo::exists(shop.fx.images() + "/b.jpg"), after) << what;
        EXPECT_EQ(shop.fx.readDocument("images/keep.jpg"), "kept") << what;
        EXPECT_FALSE(QFileInfo::exists(RestoreJournal::pathFor(shop.fx.database().filePath()))) << what;
        // At the last moment the database has already been renamed into place, so recovery must
        // keep the new state.
        if (moment == moments) {
            EXPECT_TRUE(after) << "a crash after the rename keeps the restore";
        }
    }
}

} // namespace
