#include "data_repositories/transaction_fixture.h"

#include "core/utils/money.h"
#include "data/database/sql.h"
#include "rules/kpi_selection.h"

#include <gtest/gtest.h>
#include <algorithm>
#include <memory>
#include <random>

namespace {

// The figure lists and totals read from the sums the database keeps per party, against the
// in-memory rule over every transaction, through a random history of the writes the program
// makes and a few made by hand.
class KeptPartySumsTest : public TransactionRepositoryTest {
protected:
    void SetUp() override { noSync(); }
    void noSync() { execSql("PRAGMA synchronous = OFF"); } // thousands of single-statement commits

    int pick(int n) { return int(std::uniform_int_distribution<int>(0, n - 1)(random)); }
    double amount() { return pick(40001) / 100.0; }
    QString anyId() { return ids[pick(int(ids.size()))]; }

    // Few parties, and payments of either sign about the size of one balance, so that each
    // party's payment sum keeps crossing the balances of its documents both ways.
    AppTransaction randomDocument()
    {
        static const TransactionType types[] = { TransactionType::sale,    TransactionType::sale,
                                                 TransactionType::purchase, TransactionType::payment,
                                                 TransactionType::payment,  TransactionType::quotation,
                                                 TransactionType::returnTx };
        static const TransactionStatus statuses[] = { TransactionStatus::completed, TransactionStatus::pending,
                                                      TransactionStatus::pending,   TransactionStatus::cancelled,
                                                      TransactionStatus::converted, TransactionStatus::refunded };
        static const char* const customers[] = { "c1", "c2", "c3", "" };
        static const char* const vendors[] = { "v1", "v2", "" };
        const TransactionType type = types[pick(int(std::size(types)))];
        const bool vendor = type == TransactionType::purchase || (type == TransactionType::payment && pick(3) == 0);
        const QString party = QLatin1String(vendor ? vendors[pick(3)] : customers[pick(4)]);
        if (type == TransactionType::payment) {
            const char* partyType = pick(12) == 0 ? "" : vendor ? "VENDOR" : "CUSTOMER";
            return document(type, 0, pick(50001) / 100.0 - 200, TransactionStatus::completed, party,
                            QLatin1String(partyType));
        }
        AppTransaction t = document(type, amount(), 0, statuses[pick(int(std::size(statuses)))], party,
                                    vendor ? QStringLiteral("VENDOR") : QString());
        t.paidAmount = pick(3) == 0 ? t.totalAmount : pick(2) == 0 ? Money() : t.totalAmount.percent(pick(100));
        return t;
    }

    void randomStep()
    {
        static const TransactionStatus statuses[] = { TransactionStatus::completed, TransactionStatus::pending,
                                                      TransactionStatus::cancelled, TransactionStatus::converted };
        now = now.addSecs(60);
        const int kind = ids.size() < 5 ? 0 : pick(11);
        db().runSync([&](QSqlDatabase& d) {
            switch (kind) {
            case 0:
            case 1:
            case 2:
            case 3:
                ids << r().insertTransactionOn(d, randomDocument()).id;
                break;
            case 4: // a part payment of a document, or a payment edited
                r().updatePaidAmountOn(d, anyId(), Money::fromRupees(amount() / 2));
                break;
            case 5: { // a refund, as issued: the source's total and paid amount go down
                const QString source = anyId();
                AppTransaction refund = document(TransactionType::returnTx, 20, 0);
                refund.paidAmount = r().applyRefundToTransactionOn(d, source, Money::fromRupees(pick(2001) / 100.0));
                ids << r().insertTransactionOn(d, refund).id;
                break;
            }
            case 6: // cancelled, completed, converted or reopened
                r().updateTransactionStatusOn(d, anyId(), statuses[pick(4)]);
                break;
            case 7: { // a quotation converted into a sale
                AppTransaction quotation = randomDocument();
                quotation.type = TransactionType::quotation;
                quotation.status = TransactionStatus::pending;
                const QString id = r().insertTransactionOn(d, quotation).id;
                AppTransaction sale = quotation;
                sale.type = TransactionType::sale;
                sale.paidAmount = pick(2) == 0 ? Money() : sale.totalAmount;
                ids << r().insertTransactionOn(d, sale).id << id;
                r().updateTransactionStatusOn(d, id, TransactionStatus::converted);
                break;
            }
            case 8: {
                const QString id = anyId();
                Sql::exec(d, "DELETE FROM transactions WHERE id = ?", { id });
                ids.removeOne(id);
                break;
            }
            default: { // edited by hand, a column or two at a time
                const QString id = anyId();
                switch (pick(7)) {
                case 0:
                    Sql::exec(d, "UPDATE transactions SET party_id = ? WHERE id = ?",
                              { pick(2) == 0 ? QVariant(QStringLiteral("c2")) : QVariant(QMetaType::fromType<QString>()), id });
                    break;
                case 1:
                    Sql::exec(d, "UPDATE transactions SET total_amount = ?, paid_amount = ? WHERE id = ?",
                              { amount(), Money::fromRupees(amount() / 2).rupees(), id });
                    break;
                case 2:
                    Sql::exec(d, "UPDATE transactions SET type = ? WHERE id = ?",
                              { pick(2) == 0 ? "SALE" : "PAYMENT", id });
                    break;
                case 3:
                    Sql::exec(d, "UPDATE transactions SET party_type = ? WHERE id = ?",
                              { pick(2) == 0 ? "CUSTOMER" : "VENDOR", id });
                    break;
                case 4: // moved to another time, which decides its place in the lists
                    Sql::exec(d, "UPDATE transactions SET created_at = ? WHERE id = ?",
                              { TimeText::toIso(now.addMSecs(-qint64(pick(1 << 30)))), id });
                    break;
                case 5: { // a value no reader takes: the row leaves every figure until mended above
                    static const char* const unreadable[] = {
                        "total_amount = 'abc'", "paid_amount = ''", "total_amount = 1e400", "paid_amount = -1e400",
                        "type = 'GIFT'",
                    };
                    Sql::exec(d, QStringLiteral("UPDATE transactions SET %1 WHERE id = ?")
                                     .arg(QLatin1String(unreadable[pick(int(std::size(unreadable)))])),
                              { id });
                    break;
                }
                default: // a column the sums do not read
                    Sql::exec(d, "UPDATE transactions SET notes = 'seen' WHERE id = ?", { id });
                }
            }
            }
        });
    }

    // Each figure's rows and total as read from SQL equal the rule's over the whole list.
    void expectTheRule(const std::string& when)
    {
        TransactionRepository& repository = r();
        SCOPED_TRACE(when);
        const QList<AppTransaction> everything
            = db().runSync([&](QSqlDatabase& d) { return repository.getAllTransactionsOn(d); });
        QHash<QString, Money> payments[2]; // customers', suppliers'
        for (const AppTransaction& t : everything) {
            if (t.type == TransactionType::payment && (t.partyType == "CUSTOMER" || t.partyType == "VENDOR")
                && t.entersFigures())
                payments[t.partyType == "VENDOR"][t.partyId] += t.paidAmount;
        }
        for (KpiType figure : { KpiType::received, KpiType::toCollect, KpiType::toPay }) {
            SCOPED_TRACE(title(figure).toStdString());
            QStringList expected;
            Money total;
            for (qsizetype index : selectKpiTransactions(figure, everything)) {
                const AppTransaction& t = everything[index];
                expected << t.id;
                total += kpiRowAmount(figure, t);
                if (figure == KpiType::received)
                    continue;
                const Money paid = payments[figure == KpiType::toPay].value(t.partyId);
                listedAbovePositivePayments |= paid > Money();
                listedWithoutBalance |= t.balanceDue().isZero();
            }
            TransactionListQuery query;
            query.figure = figure;
            const TransactionPage page = db().runSync([&](QSqlDatabase& d) {
                return repository.getTransactionPageOn(d, query, std::nullopt, PageSide::olderThan, 100000, true);
            });
            QStringList listed;
            for (const AppTransaction& t : page.rows)
                listed << t.id;
            if (figure != KpiType::received) {
                const QList<Money> sums = payments[figure == KpiType::toPay].values();
                const bool negative = std::any_of(sums.begin(), sums.end(), [](Money s) { return s < Money(); });
                (negative ? listedWithNegativeSums : listedWithoutNegativeSums) |= !expected.isEmpty();
            }
            EXPECT_EQ(listed, expected);
            ASSERT_TRUE(page.total.has_value());
            EXPECT_EQ(*page.total, total);
            EXPECT_EQ(repository.getFigureTotal(figure).result(), total);
        }
        for (const AppTransaction& t : everything) {
            const bool open = t.entersFigures() && t.type == TransactionType::sale && t.status != TransactionStatus::cancelled
                && t.status != TransactionStatus::converted;
            unlistedWithBalance |= open && t.balanceDue() > Money() && payments[0].value(t.partyId) >= t.balanceDue();
        }
    }

    // The repository over the helper in use (a reopened file has a new one).
    TransactionRepository& r() { return reopened ? *reopened : repo; }

    std::unique_ptr<TransactionRepository> reopened;
    std::mt19937 random { 20261216 };
    QStringList ids;
    // What the history must have shown at least once, so that each way of selecting is taken.
    bool listedAbovePositivePayments = false;
    bool listedWithoutBalance = false; // owed only through a negative payment sum
    bool unlistedWithBalance = false;  // a balance covered by the party's payments
    // Both ways of reading the lists: the kept owing documents, and every document of the type
    // tested against its party's payments (some party's payments below 0).
    bool listedWithoutNegativeSums = false;
    bool listedWithNegativeSums = false;
};

TEST_F(KeptPartySumsTest, FigureListsAndTotalsFollowTheRuleThroughARandomHistoryAndAfterARebuild)
{
    for (int step = 1; step <= 1500; ++step) {
        randomStep();
        if (step % 150 == 0)
            expectTheRule("after step " + std::to_string(step));
        if (HasFailure())
            return;
    }
    EXPECT_TRUE(listedAbovePositivePayments);
    EXPECT_TRUE(listedWithoutBalance);
    EXPECT_TRUE(unlistedWithBalance);
    EXPECT_TRUE(listedWithoutNegativeSums);
    EXPECT_TRUE(listedWithNegativeSums);

    // A file without the kept sums (an older one, or one put back by a restore) fills them from
    // its rows when it opens, and keeps them from then on.
    db().runSync([](QSqlDatabase& d) {
        Sql::exec(d, "DROP TRIGGER kept_party_sums_after_update");
        Sql::exec(d, "DROP TABLE kept_party_sums");
    });
    database_.reopen();
    noSync();
    reopened = std::make_unique<TransactionRepository>(db(), [this] { return now; });
    expectTheRule("after the rebuild");
    for (int step = 1; step <= 300; ++step)
        randomStep();
    expectTheRule("after the rebuild and more writes");
}

TEST_F(KeptPartySumsTest, ARowThatChangesItsKindByHandMovesBetweenPaymentsAndDocuments)
{
    // The customer's payments sum to 30; the refund of 50, turned into a sale, owes 50 (nothing
    // paid of -50) while the payments rise to 80 across that very balance.
    const QString refund = store(document(TransactionType::payment, 0, -50, TransactionStatus::completed, "c1", "CUSTOMER")).id;
    store(document(TransactionType::payment, 0, 80, TransactionStatus::completed, "c1", "CUSTOMER"));
    store(document(TransactionType::sale, 100, 0, TransactionStatus::pending, "c1"));
    store(document(TransactionType::sale, 60, 0, TransactionStatus::pending, "c1"));
    expectTheRule("as stored");
    for (const char* type : { "SALE", "PAYMENT" }) {
        execSql("UPDATE transactions SET type = ? WHERE id = ?", { type, refund });
        expectTheRule(std::string("as a ") + type);
    }
}

TEST_F(KeptPartySumsTest, ADocumentMovedInTimeMovesInTheListsAlsoInAFileKeptUnderAnEarlierTrigger)
{
    const QString older = store(document(TransactionType::sale, 100, 0, TransactionStatus::pending, "c1")).id;
    now = now.addSecs(60);
    store(document(TransactionType::sale, 60, 0, TransactionStatus::pending, "c2"));
    expectTheRule("as stored");

    // A file whose update trigger was made before it followed the time is filled again at open.
    execSql("DROP TRIGGER kept_party_sums_after_update");
    execSql("CREATE TRIGGER kept_party_sums_after_update AFTER UPDATE OF type, status, party_id, party_type, "
            "total_amount, paid_amount ON transactions BEGIN SELECT 1; END");
    database_.reopen();
    reopened = std::make_unique<TransactionRepository>(db(), [this] { return now; });

    for (int minutes : { 5, -5 }) {
        execSql("UPDATE transactions SET created_at = ? WHERE id = ?", { TimeText::toIso(now.addSecs(60 * minutes)), older });
        expectTheRule("moved by " + std::to_string(minutes) + " minutes");
    }
    execSql("DELETE FROM transactions WHERE id = ?", { older });
    expectTheRule("deleted");
    EXPECT_EQ(countRows("kept_owing_documents"), 1);
}

} // namespace
