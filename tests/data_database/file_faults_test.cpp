// What the shop's file itself can be at fault with: read-only, full, unopenable, damaged. The owner
// hears what is wrong and what to do, and a damaged file takes no more writes.
#include "data/database/database_error.h"
#include "data/database/database_helper.h"
#include "data/database/sql.h"
#include "support/damaged_file.h"
#include "support/read_only_files.h"
#include "support/temp_database.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QFile>
#include <QTest>
#include <gtest/gtest.h>
#include <sqlite3.h>

namespace {

using Fault = DatabaseError::Fault;

// Returns the SHA-256 of the whole file, or an empty array if it cannot be opened; it is used to
// show a failed open or a refused write left the bytes untouched.
QByteArray fileHash(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return QCryptographicHash::hash(file.readAll(), QCryptographicHash::Sha256);
}

// The first DatabaseError a job fails with.
template <typename F>
std::optional<DatabaseError> failureOf(DatabaseHelper& helper, F job)
{
    // Only a DatabaseError is caught; any other exception passes through, and a job that finishes
    // yields nullopt.
    try {
        helper.runSync(std::move(job));
    } catch (const DatabaseError& error) {
        return error;
    }
    return std::nullopt;
}

// The extended codes (READONLY_DBMOVED, CORRUPT_INDEX, IOERR_WRITE) are expected to land in the
// same fault as their primary code, and codes with no fault keep the driver's text as the whole
// message.
TEST(FileFaults, SqliteCodesBecomeTheOwnersWordsAndKeepTheDriversText)
{
    struct Case {
        int code;
        Fault fault;
        const char* begins;
    };
    const Case cases[] = {
        {SQLITE_READONLY, Fault::readOnly, "The shop's file cannot be written: it is read-only."},
        {SQLITE_READONLY_DBMOVED, Fault::readOnly, "The shop's file cannot be written: it is read-only."},
        {SQLITE_FULL, Fault::diskFull, "The disk is full: nothing was saved."},
        {SQLITE_CANTOPEN, Fault::cannotOpen, "The shop's file cannot be opened:"},
        {SQLITE_CORRUPT, Fault::damaged, "The shop's file is damaged."},
        {SQLITE_CORRUPT_INDEX, Fault::damaged, "The shop's file is damaged."},
        {SQLITE_NOTADB, Fault::damaged, "The shop's file is damaged."},
        {SQLITE_IOERR_WRITE, Fault::diskError, "The shop's file could not be read or written:"},
        {SQLITE_CONSTRAINT_UNIQUE, Fault::none, "driver text"},
        {SQLITE_BUSY, Fault::none, "driver text"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        // The code reaches the constructor as its decimal text, with the driver's text kept apart
        // as the detail.
        const DatabaseError error("driver text", QString::number(c.code));
        EXPECT_EQ(error.fault(), c.fault);
        // Only the start is compared because the cannotOpen and diskError messages go on past
        // their colon.
        EXPECT_TRUE(error.message().startsWith(QLatin1String(c.begins))) << error.message().toStdString();
        EXPECT_EQ(QString::fromUtf8(error.what()), error.message());
        EXPECT_EQ(error.detail(), "driver text");
        // A message counts as the owner's exactly when the code mapped to a fault.
        EXPECT_EQ(DatabaseError::isOwnerMessage(error.message()), c.fault != Fault::none);
    }
}

class FileFaultsTest : public TempDatabaseTest {
protected:
    // All rows go in under one BEGIN/COMMIT; row i gets id "c<i>" and a name of nameLength copies
    // of one letter cycling a to z, so i = 27 gives "bbb…".
    void storeCustomers(int count, int nameLength = 20)
    {
        db().runSync([count, nameLength](QSqlDatabase& connection) {
            Sql::exec(connection, "BEGIN");
            for (int i = 0; i < count; ++i)
                Sql::exec(connection,
                          "INSERT INTO customers (id, name, created_at, updated_at) VALUES (?, ?, 't', 't')",
                          {QString("c%1").arg(i), QString(nameLength, QChar('a' + i % 26))});
            Sql::exec(connection, "COMMIT");
        });
    }
    QString path() { return database_.filePath(); }
};

// SQLite opens a file it may not write for reading, and says so only at the first write: the open
// itself says it, before a sale is tried.
TEST_F(FileFaultsTest, AReadOnlyFileIsToldAtOpenAndLeftAsItWas)
{
    storeCustomers(3);
    // The hash is taken after the reopen, so the final comparison covers only what happens while
    // the file is read-only.
    database_.reopen();
    const QByteArray before = fileHash(path());
    {
        // The file is unwritable only inside this block, and the helper opened here is destroyed
        // before it ends.
        ReadOnlyFiles readOnly;
        DatabaseHelper helper(path());
        // A plain read is enough to fail: the error must come from the open, not from a first
        // write.
        const auto error = failureOf(helper, [](QSqlDatabase& db) { Sql::exec(db, "SELECT COUNT(*) FROM customers"); });
        ASSERT_TRUE(error) << "a read-only file opened as if it could be written";
        EXPECT_EQ(error->fault(), Fault::readOnly);
        EXPECT_TRUE(error->message().startsWith(DatabaseError::ownerMessage(Fault::readOnly)));
        EXPECT_TRUE(error->message().contains(path())) << error->message().toStdString();
        // Being read-only must not be taken for damage.
        EXPECT_FALSE(helper.fileDamaged());
    }
    EXPECT_EQ(fileHash(path()), before);
    // Writable again: the same file opens.
    DatabaseHelper helper(path());
    EXPECT_EQ(helper.runSync([](QSqlDatabase& db) {
        QSqlQuery query = Sql::exec(db, "SELECT COUNT(*) FROM customers");
        query.next();
        return query.value(0).toInt();
    }), 3);
}

TEST_F(FileFaultsTest, ADamagedPageIsToldAndEveryLaterWriteIsRefusedInTheSameWords)
{
    // Long names: the customers' pages are most of the file, so its middle page is one of them.
    storeCustomers(3000, 400);
    // The file is closed before its bytes are overwritten under the helper.
    database_.helper().shutdown();
    ASSERT_TRUE(overwriteMiddlePage(path()));

    DatabaseHelper helper(path());
    int damageHeard = 0;
    QObject context;
    // `damageHeard` counts each damage notice; `context` ties the callback's lifetime to this
    // test.
    helper.onDamaged(&context, [&damageHeard] { ++damageHeard; });
    const auto readError = failureOf(helper, [](QSqlDatabase& db) {
        QSqlQuery rows = Sql::exec(db, "SELECT name FROM customers");
        // Every row is read so the scan reaches the overwritten page.
        Sql::allRows(rows);
    });
    ASSERT_TRUE(readError) << "the overwritten page was read without a failure";
    EXPECT_TRUE(readError->isDamaged());
    EXPECT_EQ(readError->message(), DatabaseError::ownerMessage(Fault::damaged));
    EXPECT_TRUE(helper.fileDamaged());
    // The notice arrives through the event loop, so the test waits up to five seconds for it.
    EXPECT_TRUE(QTest::qWaitFor([&] { return damageHeard == 1; }, 5000));

    // A write that touches no damaged page is refused too, in or out of a transaction.
    const QByteArray before = fileHash(path());
    const auto writeError = failureOf(helper, [](QSqlDatabase& db) {
        Sql::exec(db, "INSERT INTO categories (id, name, created_at) VALUES ('new', 'New', 't')");
    });
    ASSERT_TRUE(writeError) << "a write went into a damaged file";
    EXPECT_EQ(writeError->message(), DatabaseError::ownerMessage(Fault::damaged));
    // The transaction's failure surfaces only when its future is waited on.
    QFuture<void> inTransaction = helper.transaction([](QSqlDatabase& db) {
        Sql::exec(db, "DELETE FROM categories");
    });
    try {
        inTransaction.waitForFinished();
        ADD_FAILURE() << "a transaction wrote to a damaged file";
    } catch (const DatabaseError& error) {
        EXPECT_EQ(error.message(), DatabaseError::ownerMessage(Fault::damaged));
    }
    // Reads of what is whole still go on.
    EXPECT_GT(helper.runSync([](QSqlDatabase& db) {
        QSqlQuery query = Sql::exec(db, "SELECT COUNT(*) FROM categories");
        query.next();
        return query.value(0).toInt();
    }), 0);
    helper.shutdown();
    // Queued notices are delivered before the count is checked, so a second damage notice from the
    // refused writes would show here.
    QCoreApplication::processEvents();
    EXPECT_EQ(damageHeard, 1);
    EXPECT_EQ(fileHash(path()), before);
}

} // namespace
