/*
 * Checks that the all-time figures the repository keeps match sums recomputed straight from the
 * transactions table. Those figures are the open amounts to collect and to pay, and the counts of
 * INV and QUO document numbers. A seeded random history mixes repository writes with raw SQL
 * deletes and column edits, and compares the kept and recomputed figures every 300 steps. It then
 * drops the kept tables and their triggers and reopens the file; the figures must be refilled from
 * the rows and stay in step through 600 more steps. A second test expects a transaction that fails
 * after an insert to leave the figures and the next invoice number untouched.
 */
#include "transaction_fixture.h"

#include "core/utils/money.h"
#include "data/database/kept_figures.h"
#include "data/database/sql.h"

#include <gtest/gtest.h>
#include <random>

namespace {

// The all-time figures as the rows say, summed afresh: what the kept figures must equal.
struct Figures {
    // Open amount receivable: rounded to paise and clamped at zero by figuresOverTheRows.
    double toCollect = 0;
    double toPay = 0;
    // Rows whose invoice_number starts with INV; quotations count QUO the same way.
    qint64 invoices = 0;
    qint64 quotations = 0;

    // Compares every field exactly, doubles included, so both sides must yield identical values.
    bool operator==(const Figures&) const = default;
};

// Lets gtest print a Figures value in assertion failure messages.
std::ostream& operator<<(std::ostream& out, const Figures& f)
{
    return out << "{collect " << f.toCollect << ", pay " << f.toPay << ", INV " << f.invoices << ", QUO "
               << f.quotations << "}";
}

// One pass over transactions gives six sums and two counts. Sales skip cancelled and converted
// rows, while purchases skip only cancelled ones. Customer payments lower the receivable and
// vendor payments the payable. Under SQLite's default case-insensitive LIKE, 'inv-legacy' and
// 'INVOICE 9' count as INV and 'Quo-7' as QUO, while NULL numbers match neither.
Figures figuresOverTheRows(QSqlDatabase& db)
{
    QSqlQuery q = Sql::exec(
        db,
        "SELECT "
        "COALESCE(SUM(CASE WHEN type = 'SALE' AND status NOT IN ('CANCELLED', 'CONVERTED') THEN total_amount END), 0), "
        "COALESCE(SUM(CASE WHEN type = 'SALE' AND status NOT IN ('CANCELLED', 'CONVERTED') THEN paid_amount END), 0), "
        "COALESCE(SUM(CASE WHEN type = 'PAYMENT' AND party_type = 'CUSTOMER' THEN paid_amount END), 0), "
        "COALESCE(SUM(CASE WHEN type = 'PURCHASE' AND status <> 'CANCELLED' THEN total_amount END), 0), "
        "COALESCE(SUM(CASE WHEN type = 'PURCHASE' AND status <> 'CANCELLED' THEN paid_amount END), 0), "
        "COALESCE(SUM(CASE WHEN type = 'PAYMENT' AND party_type = 'VENDOR' THEN paid_amount END), 0), "
        "(SELECT COUNT(*) FROM transactions WHERE invoice_number LIKE 'INV%'), "
        "(SELECT COUNT(*) FROM transactions WHERE invoice_number LIKE 'QUO%') "
        "FROM transactions");
    // An aggregate query without GROUP BY yields exactly one row, so the result of next() is not
    // checked.
    q.next();
    // Total minus paid minus payments, rounded, never negative: 500 − 100 − 0 gives 400, while 500
    // − 100 − 600 gives 0.
    const auto open = [&](int a, int b, int c) {
        return std::max(0.0, Money::roundToPaise(q.value(a).toDouble() - q.value(b).toDouble() - q.value(c).toDouble()));
    };
    return { open(0, 1, 2), open(3, 4, 5), q.value(6).toLongLong(), q.value(7).toLongLong() };
}

class KeptFiguresTest : public TransactionRepositoryTest {
protected:
    // What the program reads: the dashboard's open balances and the next numbers' counts.
    Figures keptFigures(TransactionRepository& repository)
    {
        // result() blocks on the repository's future before the counts are read on the database
        // connection.
        const HomeStats stats = repository.getHomeStats(PeriodFilter::allTime).result();
        return db().runSync([&](QSqlDatabase& d) {
            return Figures { stats.toCollect, stats.toPay, KeptFigures::documentCount(d, "INV"),
                             KeptFigures::documentCount(d, "QUO") };
        });
    }

    Figures rowFigures()
    {
        // The reference side, computed from scratch on each call.
        return db().runSync([](QSqlDatabase& d) { return figuresOverTheRows(d); });
    }

    // One random write of the kinds the program makes (and a few it does not, by hand).
    void randomStep(TransactionRepository& repository, std::mt19937& random, QStringList& ids)
    {
        // pick(n) is uniform over 0..n−1, so amount() ranges from 0.00 to 19999.99 in steps of
        // 0.01.
        const auto pick = [&](int n) { return int(std::uniform_int_distribution<int>(0, n - 1)(random)); };
        const auto amount = [&] { return pick(2000000) / 100.0; };
        const auto anyId = [&] { return ids.isEmpty() ? QString() : ids[pick(int(ids.size()))]; };
        static const TransactionType types[] = { TransactionType::sale, TransactionType::purchase,
                                                 TransactionType::returnTx, TransactionType::quotation,
                                                 TransactionType::payment };
        static const TransactionStatus statuses[] = { TransactionStatus::completed, TransactionStatus::pending,
                                                      TransactionStatus::cancelled, TransactionStatus::refunded,
                                                      TransactionStatus::converted };
        // A party type that is neither CUSTOMER nor VENDOR keeps a payment out of both payment
        // sums.
        static const char* const partyTypes[] = { "CUSTOMER", "VENDOR", "" };
        // The non-empty entries vary case and prefix so the INV and QUO counts meet near-miss
        // numbers.
        static const char* const givenNumbers[] = { "", "", "", "inv-legacy", "Quo-7", "X-1", "INVOICE 9" };

        // Picks 0–2 insert, 3–7 each take a ninth, and 8 edits by hand. An empty list forces an
        // insert, so the later cases always get a real id.
        const int kind = ids.isEmpty() ? 0 : pick(9);
        db().runSync([&](QSqlDatabase& d) {
            switch (kind) {
            case 0:
            case 1:
            case 2: { // a new document
                AppTransaction t = document(types[pick(5)], amount(), 0, statuses[pick(5)], "party",
                                            partyTypes[pick(3)]);
                // One time in three the row is fully paid; otherwise paid is independent of total
                // and can exceed it, which exercises the clamp at zero.
                t.paidAmount = pick(3) == 0 ? t.totalAmount : amount();
                t.invoiceNumber = givenNumbers[pick(7)];
                t.items = { line("tea", 1 + pick(3), t.totalAmount) };
                ids << repository.insertTransactionOn(d, t).id;
                break;
            }
            case 3:
                repository.updatePaidAmountOn(d, anyId(), amount());
                break;
            case 4:
                repository.applyRefundToTransactionOn(d, anyId(), amount() / 4);
                break;
            case 5:
                repository.updateTransactionStatusOn(d, anyId(), statuses[pick(5)]);
                break;
            case 6: { // a quotation converted into a sale
                AppTransaction sale = document(TransactionType::sale, amount(), 0, TransactionStatus::pending);
                ids << repository.insertTransactionOn(d, sale).id;
                // anyId may pick the sale inserted just above.
                repository.updateTransactionStatusOn(d, anyId(), TransactionStatus::converted);
                break;
            }
            case 7: {
                const QString id = anyId();
                // A raw delete bypasses the repository, so the kept figures can follow it only
                // through the database itself.
                Sql::exec(d, "DELETE FROM transactions WHERE id = ?", { id });
                ids.removeOne(id);
                break;
            }
            default: { // a row changed by hand, one column at a time
                const QString id = anyId();
                switch (pick(4)) {
                case 0:
                    Sql::exec(d, "UPDATE transactions SET type = ? WHERE id = ?", { toText(types[pick(5)]), id });
                    break;
                case 1:
                    Sql::exec(d, "UPDATE transactions SET party_type = ? WHERE id = ?", { partyTypes[pick(3)], id });
                    break;
                case 2:
                    Sql::exec(d, "UPDATE transactions SET invoice_number = ? WHERE id = ?", { givenNumbers[pick(7)], id });
                    break;
                default:
                    // A NULL number drops the row from both document counts.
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
    // A fixed seed makes every run take the same history.
    std::mt19937 random(20261215);
    QStringList ids;
    for (int step = 1; step <= 2400; ++step) {
        randomStep(repo, random, ids);
        if (step % 300 == 0)
            ASSERT_EQ(keptFigures(repo), rowFigures()) << "after step " << step;
    }
    // Guards against a history that ends with nothing open, where equal zeros would prove little.
    ASSERT_GT(rowFigures().toCollect + rowFigures().toPay, 0.0);

    // A file without the kept tables (an older or restored one) fills them from its rows.
    db().runSync([](QSqlDatabase& d) {
        // Each trigger is dropped before the tables it references.
        for (const char* name : { "kept_figures_after_insert", "kept_figures_after_delete",
                                  "kept_balances_after_update", "kept_counts_after_update" })
            Sql::exec(d, QStringLiteral("DROP TRIGGER %1").arg(name));
        Sql::exec(d, "DROP TABLE kept_balances");
        Sql::exec(d, "DROP TABLE kept_document_counts");
    });
    // Reopening makes startup meet a file without the kept tables.
    database_.reopen();
    TransactionRepository reopened(db(), [this] { return now; });
    noSync();
    // Checked at once, before any write could refill the tables.
    EXPECT_EQ(keptFigures(reopened), rowFigures());
    for (int step = 1; step <= 600; ++step)
        randomStep(reopened, random, ids);
    EXPECT_EQ(keptFigures(reopened), rowFigures());
}

TEST_F(KeptFiguresTest, ASaleThatFailsHalfWayLeavesThemAsTheyWere)
{
    // A pending sale of 500 with 100 paid leaves 400 to collect and one INV number.
    store(document(TransactionType::sale, 500, 100, TransactionStatus::pending));
    const Figures before = keptFigures(repo);
    ASSERT_EQ(before, (Figures { 400, 0, 1, 0 }));

    // The insert succeeds, then the bad statement throws, so the whole transaction must roll back.
    QFuture<void> failed = db().transaction([this](QSqlDatabase& d) {
        repo.insertTransactionOn(d, document(TransactionType::sale, 300, 0, TransactionStatus::pending));
        Sql::exec(d, "UPDATE no_such_table SET stock = 0"); // the stock change fails
    });
    EXPECT_THROW(failed.waitForFinished(), DatabaseError);
    EXPECT_EQ(countRows("transactions"), 1);
    EXPECT_EQ(keptFigures(repo), before);
    // The rolled-back sale did not take a number, so the preview is still the second one.
    EXPECT_EQ(repo.getNextInvoiceNumberPreview().result(), "INV-25-0002");
}

} // namespace
