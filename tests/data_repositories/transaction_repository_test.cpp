/*
 * Tests the repository's write and list operations: invoice numbering, inserting a document with
 * its lines, rolling back on failure, sharing a caller's database transaction, filtered listing,
 * and single-field updates. Tests build documents and lines with the fixture helpers and write odd
 * rows with execSql, then read back through the repository or raw SQL. Calls that return a future
 * are waited on with result() or waitForFinished(), where a DatabaseError raised by the work comes
 * out as an exception. Numbers are checked against the fixture's clock in 2025 unless a time is
 * given.
 */
#include "transaction_fixture.h"

#include "data/database/database_error.h"

#include <QSqlError>
#include <QSqlQuery>
#include <QUuid>
#include <gtest/gtest.h>

namespace {

// Quotations draw from the QUO series and every other type (sale, purchase, return, payment) from
// INV. Each number is the prefix, a two-digit year and a sequence padded to four digits. The count
// does not restart with the year: the 2026 sale gets 0005 after four INV numbers, and QUO goes
// from 0002 to 0003.
TEST_F(TransactionRepositoryTest, NumbersDrawFromTwoSeriesAcrossTypesAndYears)
{
    const struct {
        TransactionType type;
        int year;
        const char* number;
    } steps[] = {
        { TransactionType::quotation, 2025, "QUO-25-0001" },
        { TransactionType::sale, 2025, "INV-25-0001" },
        { TransactionType::quotation, 2025, "QUO-25-0002" },
        { TransactionType::purchase, 2025, "INV-25-0002" },
        { TransactionType::returnTx, 2025, "INV-25-0003" },
        { TransactionType::payment, 2025, "INV-25-0004" },
        // A new year continues the count.
        { TransactionType::sale, 2026, "INV-26-0005" },
        { TransactionType::quotation, 2026, "QUO-26-0003" },
        { TransactionType::payment, 2099, "INV-99-0006" },
    };
    for (const auto& step : steps) {
        // Each document is stored at 09:00 on 1 June of its year, and the number is checked both
        // on the returned copy and on a fresh load.
        const AppTransaction stored = store(document(step.type, 10), QDateTime(QDate(step.year, 6, 1), QTime(9, 0)));
        EXPECT_EQ(stored.invoiceNumber, QString::fromUtf8(step.number));
        EXPECT_EQ(load(stored.id)->invoiceNumber, QString::fromUtf8(step.number));
    }
}

TEST_F(TransactionRepositoryTest, GivenNumbersAreKeptAndTheNextFollowsTheHighestOfItsSeries)
{
    AppTransaction converted = document(TransactionType::sale, 10);
    // A number given by the caller is kept even on a sale, and a QUO number still raises the QUO
    // series, so the next quotation gets 0043.
    converted.invoiceNumber = QStringLiteral("QUO-25-0042");
    EXPECT_EQ(store(converted).invoiceNumber, "QUO-25-0042");
    AppTransaction lower = document(TransactionType::sale, 10);
    // A number outside the PREFIX-YY-sequence form is kept but not counted, so INV still starts at
    // 0001.
    lower.invoiceNumber = QStringLiteral("inv-legacy");
    EXPECT_EQ(store(lower).invoiceNumber, "inv-legacy");

    EXPECT_EQ(repo.getNextInvoiceNumberPreview().result(), "INV-25-0001");
    EXPECT_EQ(repo.getNextInvoiceNumberPreview().result(), "INV-25-0001"); // the preview writes nothing
    EXPECT_EQ(store(document(TransactionType::sale, 10)).invoiceNumber, "INV-25-0001");
    EXPECT_EQ(store(document(TransactionType::quotation, 10)).invoiceNumber, "QUO-25-0043");
}

TEST_F(TransactionRepositoryTest, StoredNumbersOfTheProgramsFormCountInAnyLetterCase)
{
    // Numbers as older files, repaired files or other writers may hold them, each alone in the
    // file, with the sequences the next invoice and quotation then take.
    const struct {
        QVariant number;
        int invoice;
        int quotation;
    } stored[] = {
        { QVariant(), 1, 1 },
        { QStringLiteral(""), 1, 1 },
        { QStringLiteral("INV"), 1, 1 },
        { QStringLiteral("inv-legacy"), 1, 1 },
        { QStringLiteral("INV-25-"), 1, 1 },
        { QStringLiteral("inv-24-0041"), 42, 1 },
        { QStringLiteral("iNv-99-7"), 8, 1 },
        { QStringLiteral("QUO-25-0042"), 1, 43 },
        { QStringLiteral("quo-x1-0009"), 1, 10 },
        { QStringLiteral("INV-25-12a"), 1, 1 },
        { QStringLiteral("INV-25-0007 "), 1, 1 },
        { QStringLiteral("INV-2025-0009"), 1, 1 },
        { QStringLiteral("INVX25-0005"), 1, 1 },
        { QStringLiteral("\u0130NV-25-0005"), 1, 1 },
        { QStringLiteral("INV-25-123456789"), 123456790, 1 },
        { QStringLiteral("INV-25-1234567890"), 1, 1 }, // beyond what a sequence holds
    };
    // Builds the expected number with year 25 and a sequence padded to four digits, or wider when
    // it needs more.
    const auto expected = [](const char* prefix, int sequence) {
        return QStringLiteral("%1-25-%2").arg(QLatin1String(prefix)).arg(sequence, 4, 10, QLatin1Char('0'));
    };
    for (const auto& row : stored) {
        SCOPED_TRACE(row.number.toString().toStdString());
        // Each row is tested alone. Clearing the table first stops the previous row and the two
        // documents stored for it from raising either series.
        execSql("DELETE FROM transactions");
        // The row is a purchase, which counts toward INV. Worked cases: "inv-24-0041" gives 42
        // whatever the year or letter case; "quo-x1-0009" gives QUO 10, so the two year characters
        // need not be digits. A trailing letter or space, a four-digit year, a missing dash, a
        // dotted capital I, an empty sequence or a ten-digit sequence is not counted, while nine
        // digits (123456789) give 123456790.
        execSql("INSERT INTO transactions (id, type, invoice_number, created_at, updated_at) "
                "VALUES ('odd', 'PURCHASE', ?, '2024-01-01T00:00:00.000', '2024-01-01T00:00:00.000')",
                { row.number });
        EXPECT_EQ(repo.getNextInvoiceNumberPreview().result(), expected("INV", row.invoice));
        EXPECT_EQ(store(document(TransactionType::sale, 10)).invoiceNumber, expected("INV", row.invoice));
        EXPECT_EQ(store(document(TransactionType::quotation, 10)).invoiceNumber, expected("QUO", row.quotation));
    }
}

TEST_F(TransactionRepositoryTest, PaddingIsAMinimumWidth)
{
    // The 9999 inserts run inside one database transaction, so they are committed once.
    db().runSync([](QSqlDatabase& d) {
        d.transaction();
        QSqlQuery q(d);
        q.prepare(QStringLiteral("INSERT INTO transactions (id, type, invoice_number, created_at, updated_at) "
                                 "VALUES (?, 'SALE', ?, '2024-01-01T00:00:00.000', '2024-01-01T00:00:00.000')"));
        for (int i = 1; i <= 9999; ++i) {
            q.addBindValue(QStringLiteral("old-%1").arg(i));
            q.addBindValue(QStringLiteral("INV-24-%1").arg(i, 4, 10, QLatin1Char('0')));
            q.exec();
        }
        d.commit();
    });
    // INV-24-9999 is followed by sequence 10000 with five digits, and the year changes to the
    // clock's 25.
    EXPECT_EQ(store(document(TransactionType::sale, 10)).invoiceNumber, "INV-25-10000");
}

TEST_F(TransactionRepositoryTest, InsertAssignsIdAndTimesAndStoresLinesInOrder)
{
    // A total of 100.005 and a paid amount of 40.004 are rounded half up to the paisa, giving
    // 100.01 and 40.00. Both are checked on the returned copy and on the reloaded one.
    AppTransaction sale = document(TransactionType::sale, 100.005, 40.004, TransactionStatus::pending, "c1");
    sale.partyName = QStringLiteral("Asha");
    sale.paymentMethod = PaymentMethod::upi;
    sale.createdAt = QDateTime(QDate(2000, 1, 1), QTime(0, 0)); // replaced by the repository
    // A unit price of 10.005 is stored as 10.01.
    TransactionItem named = line("Zeta", 2, 10.005);
    named.id = QStringLiteral("line-kept");
    TransactionItem apple = line("Apple", 3, 1.5);
    apple.gstAmount = Money::fromRupees(4.375); // a GST on a half paisa
    sale.items = { line("Mango"), named, apple };

    // The clock carries 120 milliseconds so that the stored text can be checked to keep them.
    now = QDateTime(QDate(2025, 3, 7), QTime(14, 5, 9, 120));
    const AppTransaction stored = repo.insertTransaction(sale).result();

    EXPECT_FALSE(QUuid::fromString(stored.id).isNull());
    EXPECT_EQ(stored.createdAt, now);
    EXPECT_EQ(stored.updatedAt, now);
    EXPECT_EQ(stored.totalAmount, Money::fromRupees(100.01));
    EXPECT_EQ(stored.paidAmount, Money::fromRupees(40.0));
    ASSERT_EQ(stored.items.size(), 3);
    EXPECT_EQ(stored.items[0].id, ""); // the caller's lines come back as given

    const std::optional<AppTransaction> loaded = load(stored.id);
    ASSERT_TRUE(loaded);
    EXPECT_EQ(loaded->createdAt, now);
    EXPECT_EQ(loaded->totalAmount, Money::fromRupees(100.01));
    EXPECT_EQ(loaded->paidAmount, Money::fromRupees(40.0));
    EXPECT_EQ(loaded->status, TransactionStatus::pending);
    EXPECT_EQ(loaded->paymentMethod, PaymentMethod::upi);
    EXPECT_EQ(loaded->partyName, "Asha");
    ASSERT_EQ(loaded->items.size(), 3);
    QStringList names;
    // Loaded lines keep the given order and belong to the new document. A line with no id gets
    // one, and the given "line-kept" id survives.
    for (const TransactionItem& item : loaded->items) {
        names.append(item.productName);
        EXPECT_EQ(item.transactionId, stored.id);
        EXPECT_FALSE(item.id.isEmpty());
    }
    EXPECT_EQ(names, QStringList({ "Mango", "Zeta", "Apple" }));
    EXPECT_EQ(loaded->items[1].id, "line-kept");
    EXPECT_EQ(loaded->items[1].price, Money::fromRupees(10.01));
    EXPECT_EQ(loaded->items[1].quantity, 2);
    EXPECT_EQ(loaded->items[2].gstAmount, Money::fromRupees(4.38)); // rounded half up, never truncated

    // Reads the raw column to show the time is stored as ISO text with milliseconds and no zone
    // suffix.
    const QString storedTime = db().runSync([&](QSqlDatabase& d) {
        QSqlQuery q(d);
        q.prepare(QStringLiteral("SELECT created_at FROM transactions WHERE id = ?"));
        q.addBindValue(stored.id);
        q.exec();
        return q.next() ? q.value(0).toString() : QString();
    });
    EXPECT_EQ(storedTime, "2025-03-07T14:05:09.120");
}

TEST_F(TransactionRepositoryTest, FailedLineInsertStoresNothing)
{
    AppTransaction sale = document(TransactionType::sale, 30);
    TransactionItem first = line("A");
    first.id = QStringLiteral("same");
    TransactionItem second = line("B");
    // Both lines carry the same id, so the second line insert fails after the document row and the
    // first line were written.
    second.id = QStringLiteral("same"); // the second line breaks the primary key
    sale.items = { first, second };

    QFuture<AppTransaction> future = repo.insertTransaction(sale);
    // The error surfaces from the future as a DatabaseError, and the document row and first line
    // are rolled back with it.
    EXPECT_THROW(future.waitForFinished(), DatabaseError);
    EXPECT_EQ(countRows("transactions"), 0);
    EXPECT_EQ(countRows("transaction_items"), 0);
    // The number it would have drawn is still free.
    EXPECT_EQ(store(document(TransactionType::sale, 10)).invoiceNumber, "INV-25-0001");
}

TEST_F(TransactionRepositoryTest, DuplicateIdFailsAndKeepsTheFirst)
{
    AppTransaction t = document(TransactionType::sale, 10);
    t.id = QStringLiteral("fixed");
    store(t);
    t.totalAmount = Money::fromRupees(99);
    t.items = { line("X") };
    // Storing the same id a second time throws. The first row keeps its total of 10, and the new
    // line "X" is not written.
    EXPECT_THROW(store(t), DatabaseError);
    EXPECT_EQ(load("fixed")->totalAmount, Money::fromRupees(10));
    EXPECT_EQ(countRows("transaction_items"), 0);
}

TEST_F(TransactionRepositoryTest, CoresShareTheCallersDatabaseTransaction)
{
    // Two documents written by one action commit together ...
    const auto pair = db().transaction([this](QSqlDatabase& d) {
                              AppTransaction sale = document(TransactionType::sale, 10);
                              sale.items = { line("A") };
                              // insertTransactionOn works on the caller's QSqlDatabase, so the
                              // second call sees the first number and draws 0002. Both commit when
                              // the enclosing transaction ends.
                              const AppTransaction a = repo.insertTransactionOn(d, sale);
                              const AppTransaction b = repo.insertTransactionOn(d, document(TransactionType::returnTx, 5));
                              return std::make_pair(a.invoiceNumber, b.invoiceNumber);
                          })
                          .result();
    EXPECT_EQ(pair.first, "INV-25-0001");
    EXPECT_EQ(pair.second, "INV-25-0002");

    // ... and a later failure in the same action takes the stored document back with it.
    QFuture<void> failing = db().transaction([this](QSqlDatabase& d) {
        AppTransaction sale = document(TransactionType::sale, 10);
        sale.items = { line("B") };
        repo.insertTransactionOn(d, sale);
        // The throw after a successful insert rolls that insert back. The counts stay at the first
        // pair's 2 documents and the sale's single line; the return had none.
        throw DatabaseError(QStringLiteral("stock update failed"));
    });
    EXPECT_THROW(failing.waitForFinished(), DatabaseError);
    EXPECT_EQ(countRows("transactions"), 2);
    EXPECT_EQ(countRows("transaction_items"), 1);
}

TEST_F(TransactionRepositoryTest, ListsFilterAndOrderNewestFirstWithTheirOwnLines)
{
    const QDateTime day(QDate(2025, 3, 7), QTime(8, 0));
    struct Row {
        const char* id;
        TransactionType type;
        const char* party;
        int minutes;
        int lines;
    };
    // Times are 08:00 plus the given minutes. Newest first by creation time gives 50, 45, 40, 30,
    // 20, 10, 5, 0, which is the first expected order. The purchase belongs to v1 and so is absent
    // from the c1 lists.
    const Row rows[] = {
        { "s1", TransactionType::sale, "c1", 0, 1 },      { "q1", TransactionType::quotation, "c1", 10, 2 },
        { "s2", TransactionType::sale, "c2", 20, 3 },     { "p1", TransactionType::payment, "c1", 30, 0 },
        { "s3", TransactionType::sale, "c1", 40, 2 },
        // Ids whose stored bytes are not plain ASCII, the second one the first's bytes read as
        // Latin-1; stored so that the first one's lines follow those of the one listed after it.
        { "\u00e9-1", TransactionType::sale, "c2", 50, 2 },
        { "b1", TransactionType::purchase, "v1", 5, 1 },
        { "\u00c3\u00a9-1", TransactionType::sale, "c2", 45, 1 },
    };
    for (const Row& row : rows) {
        AppTransaction t = document(row.type, 10, 0, TransactionStatus::completed, QString::fromUtf8(row.party));
        t.id = QString::fromUtf8(row.id);
        for (int i = 0; i < row.lines; ++i)
            t.items.append(line(QStringLiteral("%1-%2").arg(row.id).arg(i)));
        store(t, day.addSecs(row.minutes * 60));
    }

    const struct {
        std::optional<TransactionType> type;
        std::optional<QString> party;
        QStringList ids;
    } cases[] = {
        { std::nullopt, std::nullopt, { "\u00e9-1", "\u00c3\u00a9-1", "s3", "p1", "s2", "q1", "b1", "s1" } },
        { TransactionType::sale, std::nullopt, { "\u00e9-1", "\u00c3\u00a9-1", "s3", "s2", "s1" } },
        { TransactionType::quotation, std::nullopt, { "q1" } },
        { std::nullopt, QStringLiteral("c1"), { "s3", "p1", "q1", "s1" } },
        { TransactionType::sale, QStringLiteral("c1"), { "s3", "s1" } },
        { TransactionType::returnTx, std::nullopt, {} },
        { std::nullopt, QStringLiteral("nobody"), {} },
    };
    for (const auto& c : cases) {
        const QList<AppTransaction> list = repo.getAllTransactions(c.type, c.party).result();
        QStringList ids;
        for (const AppTransaction& t : list) {
            ids.append(t.id);
            // Looks up each listed id's line count in the row table; -1 for an id not in the table
            // makes the assertion fail.
            const int expectedLines = [&] {
                for (const Row& row : rows)
                    if (t.id == QString::fromUtf8(row.id))
                        return row.lines;
                return -1;
            }();
            ASSERT_EQ(t.items.size(), expectedLines) << t.id.toStdString();
            for (int i = 0; i < t.items.size(); ++i) {
                EXPECT_EQ(t.items[i].transactionId, t.id);
                // Line names "id-i" show that each document carries its own lines in the order
                // they were inserted.
                EXPECT_EQ(t.items[i].productName, QStringLiteral("%1-%2").arg(t.id).arg(i));
            }
        }
        EXPECT_EQ(ids, c.ids);
    }
}

TEST_F(TransactionRepositoryTest, UnknownIdReadsAsNoneAndUpdatesChangeNothing)
{
    const AppTransaction t = store(document(TransactionType::sale, 100, 50));
    // An unknown id reads as an empty optional. The four updates on it finish without throwing,
    // and the stored document stays equal to what store returned.
    EXPECT_FALSE(repo.getTransaction(QStringLiteral("missing")).result().has_value());
    repo.updateTransactionStatus(QStringLiteral("missing"), TransactionStatus::cancelled).waitForFinished();
    repo.updatePaidAmount(QStringLiteral("missing"), Money::fromRupees(1)).waitForFinished();
    repo.appendNotes(QStringLiteral("missing"), QStringLiteral("x")).waitForFinished();
    repo.applyRefundToTransaction(QStringLiteral("missing"), Money::fromRupees(10)).waitForFinished();
    EXPECT_EQ(*load(t.id), t);
    EXPECT_EQ(countRows("transactions"), 1);
}

TEST_F(TransactionRepositoryTest, StatusAndPaidAmountUpdates)
{
    const AppTransaction t = store(document(TransactionType::sale, 100, 20, TransactionStatus::pending));
    // The clock moves an hour so that a change to updatedAt can be seen.
    now = now.addSecs(3600);
    // 70.004 rounds to 70.00 and replaces the earlier 20.
    repo.updatePaidAmount(t.id, Money::fromRupees(70.004)).waitForFinished();
    AppTransaction loaded = *load(t.id);
    EXPECT_EQ(loaded.paidAmount, Money::fromRupees(70.0)); // replaced, not added
    EXPECT_EQ(loaded.status, TransactionStatus::pending);
    EXPECT_EQ(loaded.updatedAt, now);
    EXPECT_EQ(loaded.createdAt, t.createdAt);

    // A status change leaves the paid amount as it was.
    repo.updateTransactionStatus(t.id, TransactionStatus::refunded).waitForFinished();
    loaded = *load(t.id);
    EXPECT_EQ(loaded.status, TransactionStatus::refunded);
    EXPECT_EQ(loaded.paidAmount, Money::fromRupees(70.0));
}

TEST_F(TransactionRepositoryTest, AppendNotes)
{
    const struct {
        QVariant stored;
        const char* expected;
    } cases[] = {
        { QString(""), "[Refund: r1]" },
        { QVariant(), "[Refund: r1]" },
        { QString("Deliver Monday"), "Deliver Monday\n[Refund: r1]" },
        { QString("a\nb"), "a\nb\n[Refund: r1]" },
    };
    for (const auto& c : cases) {
        const AppTransaction t = store(document(TransactionType::sale, 10));
        // The notes are set through a QVariant, so the column can hold NULL as well as text.
        execSql(QStringLiteral("UPDATE transactions SET notes = ? WHERE id = ?"), { c.stored, t.id });
        repo.appendNotes(t.id, QStringLiteral("[Refund: r1]")).waitForFinished();
        // Empty or NULL notes become just the new text with no leading newline. Otherwise the text
        // follows a single newline, and existing lines are kept.
        EXPECT_EQ(load(t.id)->notes, QString::fromUtf8(c.expected));
    }
    const AppTransaction t = store(document(TransactionType::sale, 10));
    repo.appendNotes(t.id, QStringLiteral("[Refund: r1]")).waitForFinished();
    // Appends accumulate in call order.
    repo.appendNotes(t.id, QStringLiteral("[Refund: r2]")).waitForFinished();
    EXPECT_EQ(load(t.id)->notes, "[Refund: r1]\n[Refund: r2]");
}

TEST_F(TransactionRepositoryTest, RefundLowersTotalAndCapsPaid)
{
    const struct {
        double total, paid, refund;
        double newTotal, newPaid;
    } cases[] = {
        { 100, 100, 150, 0, 0 },   { 100, 40, 30, 70, 40 },      { 100, 90, 30, 70, 70 },
        { 100, 0, 0, 100, 0 },     { 0.3, 0.3, 0.1, 0.2, 0.2 },  { 99.99, 99.99, 33.33, 66.66, 66.66 },
        { 50, -5, 10, 40, 0 },
    };
    for (const auto& c : cases) {
        const AppTransaction t = store(document(TransactionType::sale, c.total, c.paid, TransactionStatus::pending));
        // The new total is the total minus the refund, never below 0. The paid amount is capped at
        // the new total and raised to 0 if negative. Worked cases: 100 paid 90 less 30 gives 70
        // and 70; 100 paid 40 less 30 gives 70 and 40; a 150 refund on 100 gives 0 and 0; 50 with
        // paid −5 less 10 gives 40 and 0. 0.3 − 0.1 comes out as exactly 0.2, and the status stays
        // pending.
        repo.applyRefundToTransaction(t.id, Money::fromRupees(c.refund)).waitForFinished();
        const AppTransaction loaded = *load(t.id);
        EXPECT_DOUBLE_EQ(loaded.totalAmount.rupees(), c.newTotal) << c.total << " " << c.paid << " " << c.refund;
        EXPECT_DOUBLE_EQ(loaded.paidAmount.rupees(), c.newPaid) << c.total << " " << c.paid << " " << c.refund;
        EXPECT_EQ(loaded.status, TransactionStatus::pending);
    }
}

} // namespace
