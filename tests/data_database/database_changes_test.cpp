/*
 * Tests the DatabaseChanges notice that the helper sends through onCommitted after each job. The
 * fixture writes each notice and each caller's finish into one list of events, so a test can check
 * that a commit's notice comes before the job's future finishes. The tests check which tables and
 * rows a commit names, and that a rollback, a plain read or a write to an attached file sends no
 * notice. They also check that a removal, or more than keptRowsPerTable rows, names only the
 * table, which key values are kept from before and after a write, and that a reopen reports
 * everything.
 */
#include "data/database/database_changes.h"
#include "data/database/database_helper.h"
#include "data/database/sql.h"
#include "support/temp_database.h"

#include <QCoreApplication>
#include <QFutureWatcher>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QObject>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// What the connection tells after each job, in the order it tells, beside when each job's
// caller heard that its job had finished.
class DatabaseChangesTest : public TempDatabaseTest {
protected:
    DatabaseChangesTest()
    {
        db().runSync([](QSqlDatabase&) {}); // opened: creation writes nothing anyone was shown
        // Subscribed after the open above, so heard starts empty and each test sees only its own
        // jobs.
        db().onCommitted(&context, [this](const DatabaseChanges& changes) {
            heard.push_back(changes);
            events << QStringLiteral("committed");
        });
    }

    template <typename F>
    void runAndSettle(F job, bool asTransaction = true)
    {
        // The finishes are counted first so the wait is for this job's finish and not an earlier
        // one: a third call starts from 2 and waits for 3.
        const qsizetype finishedBefore = events.count(QStringLiteral("finished"));
        // With asTransaction false the job goes through run, which gives it no transaction of its
        // own.
        QFuture<void> done = asTransaction ? db().transaction(job) : db().run(job);
        QFutureWatcher<void> watcher;
        // Connected before setFuture, so a future that has already finished still reports its
        // finish to the watcher.
        QObject::connect(&watcher, &QFutureWatcherBase::finished, &context, [this] { events << QStringLiteral("finished"); });
        watcher.setFuture(done);
        // A fatal failure here leaves only this helper, so each test also checks the size of heard
        // before it reads notices.
        ASSERT_TRUE(QTest::qWaitFor([&] { return events.count(QStringLiteral("finished")) > finishedBefore; }, 5000));
        // One more pass of the event loop, so a notice that comes after the finish is still
        // recorded before the order is checked.
        QCoreApplication::processEvents();
    }

    QObject context;
    std::vector<DatabaseChanges> heard;
    QStringList events;
};

// Fixed id and timestamps, so three tests insert the same row.
const char* insertBolt = "INSERT INTO products (id, name, price, stock, created_at, updated_at) "
                         "VALUES ('bolt', 'Bolt', 5, 10, '2024-01-01T00:00:00.000', '2024-01-01T00:00:00.000')";

TEST_F(DatabaseChangesTest, ACommitNamesItsTablesAndRowsBeforeItsCallerHearsOfIt)
{
    runAndSettle([](QSqlDatabase& db) {
        Sql::exec(db, QString::fromLatin1(insertBolt));
        Sql::exec(db, QStringLiteral("UPDATE products SET stock = 9 WHERE id = 'bolt'"));
        Sql::exec(db, QStringLiteral("INSERT INTO categories (id, name, created_at) VALUES ('c', 'Tools', '2024')"));
    });
    ASSERT_EQ(heard.size(), 1u);
    // One transaction gives one notice, and it is recorded ahead of its caller's finish.
    EXPECT_EQ(events, QStringList({ "committed", "finished" }));
    const DatabaseChanges& changes = heard.front();
    EXPECT_TRUE(changes.touches(u"products"));
    EXPECT_TRUE(changes.touches(u"categories"));
    EXPECT_FALSE(changes.touches(u"customers"));
    // The rowid is read back from the file rather than assumed.
    const qint64 rowid = db().runSync([](QSqlDatabase& db) {
        QSqlQuery q = Sql::exec(db, QStringLiteral("SELECT rowid FROM products WHERE id = 'bolt'"));
        q.next();
        return q.value(0).toLongLong();
    });
    // An insert and an update of one row give a single rowid.
    EXPECT_EQ(changes.writtenRows(u"products"), QList<qint64>({ rowid })) << "inserted and updated: one row";
    EXPECT_EQ(changes.writtenRows(u"customers"), QList<qint64>()) << "a table not written names no row";
}

TEST_F(DatabaseChangesTest, NothingIsToldOfARollbackAReadOrAnAttachedFile)
{
    QTemporaryDir other;
    const QString otherFile = other.filePath("other.db");
    runAndSettle([](QSqlDatabase& db) {
        Sql::exec(db, QString::fromLatin1(insertBolt));
        // The throw rolls the transaction back, so the insert never commits.
        throw DatabaseError(QStringLiteral("refused"));
    });
    runAndSettle([](QSqlDatabase& db) { Sql::exec(db, QStringLiteral("SELECT count(*) FROM products")); }, false);
    runAndSettle([otherFile](QSqlDatabase& db) {
        // Writes here go only to the attached file named staged.
        Sql::exec(db, QStringLiteral("ATTACH DATABASE ? AS staged"), { otherFile });
        Sql::exec(db, QStringLiteral("CREATE TABLE staged.t (x)"));
        Sql::exec(db, QStringLiteral("INSERT INTO staged.t VALUES (1)"));
        Sql::exec(db, QStringLiteral("DETACH DATABASE staged"));
    }, false);
    EXPECT_TRUE(heard.empty());
}

TEST_F(DatabaseChangesTest, ARemovalOrAWriteOfManyRowsNamesOnlyTheTable)
{
    runAndSettle([](QSqlDatabase& db) { Sql::exec(db, QString::fromLatin1(insertBolt)); });
    runAndSettle([](QSqlDatabase& db) { Sql::exec(db, QStringLiteral("DELETE FROM products WHERE id = 'bolt'")); });
    runAndSettle([](QSqlDatabase& db) {
        // The bound is inclusive, so keptRowsPerTable + 1 rows are written, one more than a notice
        // keeps.
        for (int i = 0; i <= DatabaseChanges::keptRowsPerTable; ++i)
            Sql::exec(db, QStringLiteral("INSERT INTO categories (id, name, created_at) VALUES (?, 'c', '2024')"),
                      { QString::number(i) });
    });
    ASSERT_EQ(heard.size(), 3u);
    EXPECT_TRUE(heard[1].touches(u"products"));
    // A delete names its table but gives nullopt for its rows.
    EXPECT_EQ(heard[1].writtenRows(u"products"), std::nullopt);
    EXPECT_TRUE(heard[2].touches(u"categories"));
    EXPECT_EQ(heard[2].writtenRows(u"categories"), std::nullopt);
}

// A document's page tells its rows from a commit's by the keys they held, before and after.
TEST_F(DatabaseChangesTest, ACommitKeepsTheKeysItsRowsHeldBeforeAndAfterEachWrite)
{
    const auto insertDocument = [](QSqlDatabase& db, const QString& id, const QString& party) {
        Sql::exec(db, QStringLiteral("INSERT INTO transactions (id, type, party_id, total_amount, created_at, updated_at) "
                                     "VALUES (?, 'SALE', ?, 10, '2024-01-01', '2024-01-01')"),
                  { id, party });
    };
    runAndSettle([&](QSqlDatabase& db) {
        insertDocument(db, QStringLiteral("d1"), QStringLiteral("asha"));
        Sql::exec(db, QStringLiteral("INSERT INTO transaction_items (id, transaction_id, product_id, product_name) "
                                     "VALUES ('i1', 'd1', 'p', 'Bolt')"));
        Sql::exec(db, QString::fromLatin1(insertBolt));
    });
    runAndSettle([](QSqlDatabase& db) { Sql::exec(db, QStringLiteral("UPDATE transactions SET party_id = 'bina' WHERE id = 'd1'")); });
    runAndSettle([&](QSqlDatabase& db) {
        for (int i = 0; i <= DatabaseChanges::keptRowsPerTable; ++i)
            insertDocument(db, QStringLiteral("m%1").arg(i), QStringLiteral("party %1").arg(i));
    });
    ASSERT_EQ(heard.size(), 3u);
    using Keys = std::optional<QSet<QString>>;
    const DatabaseChanges& inserted = heard[0];
    // Keys are recorded for keyed columns, here the document id and its party.
    EXPECT_EQ(inserted.writtenKeys(u"transactions", u"id"), Keys(QSet<QString> { "d1" }));
    EXPECT_EQ(inserted.writtenKeys(u"transactions", u"party_id"), Keys(QSet<QString> { "asha" }));
    EXPECT_EQ(inserted.writtenKeys(u"transaction_items", u"transaction_id"), Keys(QSet<QString> { "d1" }));
    // A table that was not written gives an empty set, while a column that is not keyed gives
    // nullopt.
    EXPECT_EQ(inserted.writtenKeys(u"customers", u"id"), Keys(QSet<QString>())) << "a table not written";
    EXPECT_EQ(inserted.writtenKeys(u"products", u"id"), std::nullopt) << "a column not keyed";
    // The answer is true as soon as any one of the given values is among the kept keys.
    EXPECT_FALSE(inserted.mayHaveWritten(u"transactions", u"party_id", { "bina" }));
    EXPECT_TRUE(inserted.mayHaveWritten(u"transactions", u"party_id", { "bina", "asha" }));

    // Changing the party from asha to bina keeps the old key and the new one.
    EXPECT_EQ(heard[1].writtenKeys(u"transactions", u"party_id"), Keys(QSet<QString> { "asha", "bina" })) << "moved: both parties";
    EXPECT_EQ(heard[2].writtenKeys(u"transactions", u"party_id"), std::nullopt) << "too many to keep";
    // Once the keys are beyond the limit, any value may have been written.
    EXPECT_TRUE(heard[2].mayHaveWritten(u"transactions", u"party_id", { "asha" }));
    // everything() answers yes for any table, column and value.
    EXPECT_TRUE(DatabaseChanges::everything().mayHaveWritten(u"customers", u"id", { "asha" }));
}

TEST_F(DatabaseChangesTest, OpeningAgainAfterAClosingChangesEverything)
{
    db().shutdown();
    db().reopen();
    // An empty plain job after the reopen is enough to bring the notice.
    runAndSettle([](QSqlDatabase&) {}, false);
    ASSERT_EQ(heard.size(), 1u);
    EXPECT_TRUE(heard.front().isEverything());
    // An everything notice touches tables that no job wrote.
    EXPECT_TRUE(heard.front().touches(u"staff"));
}

} // namespace
