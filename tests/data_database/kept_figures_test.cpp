/*
 * Checks that the open balances and highest document numbers the database keeps equal what a fresh
 * pass over the transaction rows gives. `figuresOverTheRows` recomputes both in C++ from the
 * listed records and every stored number, while `KeptFiguresTest::keptFigures` reads them through
 * the repository and `DocumentNumbers`. A seeded random history of repository writes and hand
 * edits is compared at intervals, and again after the kept tables and triggers are dropped and the
 * file is reopened. Two further tests cover a transaction rolled back half-way and an older file
 * whose amounts carry fractions of a paisa.
 */
#include "data_repositories/transaction_fixture.h"

#include "core/utils/money.h"
#include "data/database/document_numbers.h"
#include "data/database/sql.h"

#include <gtest/gtest.h>
#include <QRegularExpression>
#include <random>

namespace {

// The all-time figures as the rows say, summed afresh, and the highest sequence of each
// numbering series read from every number: what the program's reads must equal.
struct Figures {
    // Open balances in rupees, and the highest sequence seen in INV and QUO numbers.
    double toCollect = 0;
    double toPay = 0;
    qint64 invoices = 0;
    qint64 quotations = 0;

    // Doubles are compared exactly, so both sides must round money the same way.
    bool operator==(const Figures&) const = default;
};

// Lets gtest print both sides of a failed comparison.
std::ostream& operator<<(std::ostream& out, const Figures& f)
{
    return out << "{collect " << f.toCollect << ", pay " << f.toPay << ", INV " << f.invoices << ", QUO "
               << f.quotations << "}";
}

// The open balances are summed in C++ over the records a list reads, leaving out those that
// enter no figure: the kept sums in SQL must leave out the very same rows.
Figures figuresOverTheRows(QSqlDatabase& db, const TransactionRepository& repository)
{
    Money sums[6] = {}; // sale total, sale paid, customer payments, purchase total, purchase paid, vendor payments
    for (const AppTransaction& t : repository.getAllTransactionsOn(db)) {
        // Records that enter no figure count nowhere, like the rows the kept sums leave out.
        if (!t.entersFigures())
            continue;
        const bool cancelled = t.status == TransactionStatus::cancelled;
        // Sales count unless cancelled or converted, purchases unless cancelled; payments go by
        // party type, and returns, quotations and payments of any other party type count nowhere.
        if (t.type == TransactionType::sale && !cancelled && t.status != TransactionStatus::converted) {
            sums[0] += t.totalAmount;
            sums[1] += t.paidAmount;
        } else if (t.type == TransactionType::purchase && !cancelled) {
            sums[3] += t.totalAmount;
            sums[4] += t.paidAmount;
        } else if (t.type == TransactionType::payment && t.partyType == "CUSTOMER") {
            sums[2] += t.paidAmount;
        } else if (t.type == TransactionType::payment && t.partyType == "VENDOR") {
            sums[5] += t.paidAmount;
        }
    }
    // Balance = total − paid − payments, floored at zero: totals 500, paid 100, payments 450 give
    // −50, read as 0.
    const auto open = [&](int a, int b, int c) {
        return std::max(Money(), sums[a] - sums[b] - sums[c]).rupees();
    };
    // The number fields start at 0 and are raised by the scan below.
    Figures figures { open(0, 1, 2), open(3, 4, 5) };
    // Matches INV or QUO in any case, any two characters, and 1–9 digits: "inv-24-0930" gives INV
    // 930 and "QUO-26-0077" gives QUO 77, while "Quo-7", "INVOICE 9" and "inv-legacy" match
    // nothing.
    static const QRegularExpression own(QStringLiteral("^(INV|QUO)-..-([0-9]{1,9})$"),
                                        QRegularExpression::CaseInsensitiveOption);
    QSqlQuery numbers = Sql::exec(db, "SELECT invoice_number FROM transactions");
    while (numbers.next()) {
        const QRegularExpressionMatch match = own.match(numbers.value(0).toString());
        if (!match.hasMatch())
            continue;
        // Points at the field to raise, so one max serves both series.
        qint64& highest = match.captured(1).toUpper() == "INV" ? figures.invoices : figures.quotations;
        highest = std::max(highest, match.captured(2).toLongLong());
    }
    return figures;
}

class KeptFiguresTest : public TransactionRepositoryTest {
protected:
    // What the program reads: the dashboard's open balances and the highest numbers in use.
    Figures keptFigures(TransactionRepository& repository)
    {
        // The dashboard figures come from the repository's future; the number series are read on
        // the helper's connection.
        const HomeStats stats = repository.getHomeStats(PeriodFilter::allTime).result();
        return db().runSync([&](QSqlDatabase& d) {
            return Figures { stats.toCollect.rupees(), stats.toPay.rupees(), DocumentNumbers::highestSequence(d, "INV"),
                             DocumentNumbers::highestSequence(d, "QUO") };
        });
    }

    Figures rowFigures()
    {
        // A separate repository over the same helper reads the rows, so the recount uses no state
        // of the one under test.
        const TransactionRepository reader(db());
        return db().runSync([&](QSqlDatabase& d) { return figuresOverTheRows(d, reader); });
    }

    // One random write of the kinds the program makes (and a few it does not, by hand).
    void randomStep(TransactionRepository& repository, std::mt19937& random, QStringList& ids)
    {
        // pick(n) is uniform over 0..n−1; amounts run from 0 to 19999.99 in steps of a paisa;
        // anyId is empty when no ids remain.
        const auto pick = [&](int n) { return int(std::uniform_int_distribution<int>(0, n - 1)(random)); };
        const auto amount = [&] { return pick(2000000) / 100.0; };
        const auto anyId = [&] { return ids.isEmpty() ? QString() : ids[pick(int(ids.size()))]; };
        static const TransactionType types[] = { TransactionType::sale, TransactionType::purchase,
                                                 TransactionType::returnTx, TransactionType::quotation,
                                                 TransactionType::payment };
        static const TransactionStatus statuses[] = { TransactionStatus::completed, TransactionStatus::pending,
                                                      TransactionStatus::cancelled, TransactionStatus::refunded,
                                                      TransactionStatus::converted };
        static const char* const partyTypes[] = { "CUSTOMER", "VENDOR", "" };
        static const char* const givenNumbers[] = { "", "", "", "inv-legacy", "Quo-7", "X-1", "INVOICE 9",
                                                    "inv-24-0930", "QUO-26-0077" };

        // With no ids yet the step is always an insert; otherwise kinds 0–2 insert (three in nine)
        // and kind 8 edits by hand.
        const int kind = ids.isEmpty() ? 0 : pick(9);
        db().runSync([&](QSqlDatabase& d) {
            switch (kind) {
            case 0:
            case 1:
            case 2: { // a new document
                AppTransaction t = document(types[pick(5)], amount(), 0, statuses[pick(5)], "party",
                                            partyTypes[pick(3)]);
                // One time in three the document is paid in full; otherwise the paid amount is
                // drawn independently and may exceed the total.
                t.paidAmount = pick(3) == 0 ? t.totalAmount : Money::fromRupees(amount());
                // Three of the nine picks give an empty number; the rest mix well-formed, odd-case
                // and malformed numbers.
                t.invoiceNumber = givenNumbers[pick(int(std::size(givenNumbers)))];
                // A single item line whose price equals the document total.
                t.items = { line("tea", 1 + pick(3), t.totalAmount.rupees()) };
                ids << repository.insertTransactionOn(d, t).id;
                break;
            }
            case 3:
                repository.updatePaidAmountOn(d, anyId(), Money::fromRupees(amount()));
                break;
            case 4:
                // The refund is a quarter of a random amount, against any id, possibly one already
                // deleted.
                repository.applyRefundToTransactionOn(d, anyId(), Money::fromRupees(amount() / 4));
                break;
            case 5:
                repository.updateTransactionStatusOn(d, anyId(), statuses[pick(5)]);
                break;
            case 6: { // a quotation converted into a sale
                AppTransaction sale = document(TransactionType::sale, amount(), 0, TransactionStatus::pending);
                ids << repository.insertTransactionOn(d, sale).id;
                // The id converted is any id, not necessarily a quotation or the sale just added.
                repository.updateTransactionStatusOn(d, anyId(), TransactionStatus::converted);
                break;
            }
            case 7: {
                const QString id = anyId();
                // Deleted by hand, bypassing the repository; the id is dropped from the list too
                // so later picks stay on existing rows.
                Sql::exec(d, "DELETE FROM transactions WHERE id = ?", { id });
                ids.removeOne(id);
                break;
            }
            default: { // a row changed by hand, one column at a time
                const QString id = anyId();
                switch (pick(5)) {
                case 0:
                    Sql::exec(d, "UPDATE transactions SET type = ? WHERE id = ?", { toText(types[pick(5)]), id });
                    break;
                case 1:
                    Sql::exec(d, "UPDATE transactions SET party_type = ? WHERE id = ?", { partyTypes[pick(3)], id });
                    break;
                case 2:
                    Sql::exec(d, "UPDATE transactions SET invoice_number = ? WHERE id = ?",
                              { givenNumbers[pick(int(std::size(givenNumbers)))], id });
                    break;
                // Each of these leaves the row unreadable: text and empty amounts, an amount
                // beyond a double's range, an unknown type.
                case 3: { // a value no reader takes: the row leaves the sums until a write mends it
                    static const char* const unreadable[] = { "total_amount = 'abc'", "paid_amount = ''",
                                                              "total_amount = 1e400", "type = 'GIFT'" };
                    Sql::exec(d, QStringLiteral("UPDATE transactions SET %1 WHERE id = ?")
                                     .arg(QLatin1String(unreadable[pick(int(std::size(unreadable)))])),
                              { id });
                    break;
                }
                default:
                    // A NULL number must drop out of the highest-sequence scan.
                    Sql::exec(d, "UPDATE transactions SET invoice_number = NULL WHERE id = ?", { id });
                }
            }
            }
        });
    }
};

TEST_F(KeptFiguresTest, EqualTheSumsOverTheRowsThroughARandomHistoryAndAfterARebuild)
{
    // Thousands of single-statement commits: no disk sync for each.
    const auto noSync = [this] { db().runSync([](QSqlDatabase& d) { Sql::exec(d, "PRAGMA synchronous = OFF"); }); };
    noSync();
    // A fixed seed makes the history the same on every run.
    std::mt19937 random(20261215);
    QStringList ids;
    for (int step = 1; step <= 2400; ++step) {
        randomStep(repo, random, ids);
        // Compared every 300 steps, eight times in all.
        if (step % 300 == 0) {
            ASSERT_EQ(keptFigures(repo), rowFigures()) << "after step " << step;
        }
    }
    // Guards against a history whose balances are all zero, where the comparison would prove
    // little.
    ASSERT_GT(rowFigures().toCollect + rowFigures().toPay, 0.0);

    // A file without the kept tables (an older or restored one) fills them from its rows.
    db().runSync([](QSqlDatabase& d) {
        // Dropping the kept triggers and table mimics a file that never had them; the reopen must
        // rebuild and fill them from the rows.
        for (const char* name : { "kept_figures_after_insert", "kept_figures_after_delete",
                                  "kept_balances_after_update" })
            Sql::exec(d, QStringLiteral("DROP TRIGGER %1").arg(name));
        Sql::exec(d, "DROP TABLE kept_balances");
    });
    database_.reopen();
    // The reopened helper needs a new repository, with the same fixture clock.
    TransactionRepository reopened(db(), [this] { return now; });
    noSync();
    EXPECT_EQ(keptFigures(reopened), rowFigures());
    // The same random stream and id list continue, so the new history builds on the old rows.
    for (int step = 1; step <= 600; ++step)
        randomStep(reopened, random, ids);
    EXPECT_EQ(keptFigures(reopened), rowFigures());
}

TEST_F(KeptFiguresTest, ASaleThatFailsHalfWayLeavesThemAsTheyWere)
{
    // A pending sale of 500 with 100 paid leaves 400 to collect and the first INV number in use.
    store(document(TransactionType::sale, 500, 100, TransactionStatus::pending));
    const Figures before = keptFigures(repo);
    ASSERT_EQ(before, (Figures { 400, 0, 1, 0 }));

    // The sale is inserted and then the next statement fails, so the whole transaction must roll
    // back.
    QFuture<void> failed = db().transaction([this](QSqlDatabase& d) {
        repo.insertTransactionOn(d, document(TransactionType::sale, 300, 0, TransactionStatus::pending));
        Sql::exec(d, "UPDATE no_such_table SET stock = 0"); // the stock change fails
    });
    EXPECT_THROW(failed.waitForFinished(), DatabaseError);
    EXPECT_EQ(countRows("transactions"), 1);
    EXPECT_EQ(keptFigures(repo), before);
    // The failed sale's number was not taken: the preview still offers the second.
    EXPECT_EQ(repo.getNextInvoiceNumberPreview().result(), "INV-25-0002");
}

TEST_F(KeptFiguresTest, AnOlderFileWhoseAmountsCarryFractionsOfAPaisaIsRoundedOnceAsItsSumsFill)
{
    // Rows as a file written before amounts were stored rounded holds them: each a fraction of a
    // paisa above or below, three hundred times over.
    db().runSync([](QSqlDatabase& d) {
        Sql::exec(d, "PRAGMA synchronous = OFF");
        // The kept objects are gathered first and dropped afterwards, so the query is not read
        // while the schema changes.
        QSqlQuery kept = Sql::exec(d, "SELECT type, name FROM sqlite_master WHERE name LIKE 'kept%'");
        QList<QPair<QString, QString>> objects;
        while (kept.next())
            objects << qMakePair(kept.value(0).toString(), kept.value(1).toString());
        for (const auto& [type, name] : objects) {
            if (type == "trigger" || type == "table")
                Sql::exec(d, QStringLiteral("DROP %1 IF EXISTS %2").arg(type.toUpper(), name));
        }
        // 300 pending sales of 1000.004 + i with 333.3366 + i paid, each with one item line and a
        // customer payment of 10.0049, spread over 28 days.
        for (int i = 0; i < 300; ++i) {
            const QString id = QStringLiteral("s%1").arg(i);
            const QString at = QStringLiteral("2025-03-%1T10:00:00.000").arg(1 + i % 28, 2, 10, QLatin1Char('0'));
            Sql::exec(d, "INSERT INTO transactions (id, type, status, party_id, total_amount, paid_amount, created_at, "
                         "updated_at) VALUES (?, 'SALE', 'PENDING', 'c1', ?, ?, ?, ?)",
                      { id, 1000.004 + i, 333.3366 + i, at, at });
            Sql::exec(d, "INSERT INTO transaction_items (id, transaction_id, product_id, product_name, quantity, price, "
                         "total) VALUES (?, ?, 'p1', 'Tea', 3, 333.33466, 1000.004)",
                      { id + "-1", id });
            Sql::exec(d, "INSERT INTO transactions (id, type, status, party_id, party_type, total_amount, paid_amount, "
                         "created_at, updated_at) VALUES (?, 'PAYMENT', 'COMPLETED', 'c2', 'CUSTOMER', ?, ?, ?, ?)",
                      { id + "-p", 10.0049, 10.0049, at, at });
        }
    });
    // The reopen must round the stored amounts and fill the kept sums from them.
    database_.reopen();
    TransactionRepository reopened(db(), [this] { return now; });

    // Returns the first column of the first row as a double, or −1 when no row comes back.
    const auto rowSum = [this](const char* statement) {
        return db().runSync([&](QSqlDatabase& d) {
            QSqlQuery q = Sql::exec(d, QLatin1String(statement));
            return q.next() ? q.value(0).toDouble() : -1.0;
        });
    };
    // No amount or item price may keep more than two decimals after the reopen.
    EXPECT_EQ(rowSum("SELECT COUNT(*) FROM transactions WHERE total_amount * 100 <> ROUND(total_amount * 100) "
                     "OR paid_amount * 100 <> ROUND(paid_amount * 100)"),
              0);
    EXPECT_EQ(rowSum("SELECT COUNT(*) FROM transaction_items WHERE total * 100 <> ROUND(total * 100) "
                     "OR price * 100 <> ROUND(price * 100)"),
              0);
    const double received = rowSum("SELECT SUM(paid_amount) FROM transactions");
    // The sales' balances less the customer payments, summed over the rounded rows.
    const double toCollect = rowSum("SELECT SUM(total_amount - paid_amount) FROM transactions WHERE type = 'SALE'")
        - rowSum("SELECT SUM(paid_amount) FROM transactions WHERE type = 'PAYMENT'");
    // Compared in whole paise, rounded to the nearest, so doubles that differ by less than half a
    // paisa still agree.
    const auto paise = [](double rupees) { return qRound64(rupees * 100); };
    EXPECT_EQ(reopened.getFigureTotal(KpiType::received).result().paise(), paise(received));
    const HomeStats stats = reopened.getHomeStats(PeriodFilter::allTime).result();
    EXPECT_EQ(paise(stats.received.rupees()), paise(received));
    EXPECT_EQ(paise(stats.toCollect.rupees()), paise(toCollect));
    const ReportStats report = reopened.getReportStats(PeriodFilter::allTime).result();
    EXPECT_EQ(paise(report.totalSales.rupees()), paise(rowSum("SELECT SUM(total_amount) FROM transactions WHERE type = 'SALE'")));
    // Rounded like the kept sums: 333.3366 + i to 333.34 + i, 10.0049 to 10.
    EXPECT_DOUBLE_EQ(rowSum("SELECT paid_amount FROM transactions WHERE id = 's7'"), 340.34);
    EXPECT_DOUBLE_EQ(rowSum("SELECT paid_amount FROM transactions WHERE id = 's7-p'"), 10.0);
}

} // namespace
