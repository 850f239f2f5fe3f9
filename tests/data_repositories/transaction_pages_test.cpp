/*
 * Checks TransactionRepository's keyset paging against its whole-list reads and the in-memory
 * figure rule. A page takes a query (figure, type, party), an optional key of one row, a side and
 * a limit, and returns rows newest first with a key for each row, a flag for more rows, an
 * optional total and a count of left-out documents. pagedIds walks a list by handing each page's
 * last key back as the next starting point, and the tests compare that walk with
 * getAllTransactionsOn or selectKpiTransactions over a seeded random history. Further cases cover
 * ties at one moment, single-document selection rules, filters, and unreadable times and amounts.
 */
#include "rules/kpi_selection.h"
#include "core/utils/money.h"
#include "data/database/sql.h"
#include "transaction_fixture.h"

#include <QRandomGenerator>
#include <gtest/gtest.h>

namespace {

class TransactionPagesTest : public TransactionRepositoryTest {
protected:
    // withTotal asks for the figure's total; without it the page carries no total at all.
    TransactionPage page(const TransactionListQuery& query, const std::optional<TransactionPageKey>& from,
                         PageSide side, int limit, bool withTotal = false)
    {
        return db().runSync(
            [&](QSqlDatabase& d) { return repo.getTransactionPageOn(d, query, from, side, limit, withTotal); });
    }

    // Every row of the list, read page by page from the newest.
    QStringList pagedIds(const TransactionListQuery& query, int pageSize)
    {
        QStringList ids;
        std::optional<TransactionPageKey> from;
        for (;;) {
            // Starting from no key gives the newest rows; each later call starts just past the
            // previous page's last row.
            const TransactionPage next = page(query, from, PageSide::olderThan, pageSize);
            for (const AppTransaction& t : next.rows)
                ids.append(t.id);
            // The walk ends on the first page that reports no more rows; a short page that still
            // reports more fails the check below.
            if (!next.more)
                return ids;
            EXPECT_EQ(next.rows.size(), pageSize) << "only the last page is short";
            // keys holds one key per row in row order, so the last key is the last row's.
            from = next.keys.last();
        }
    }

    QList<AppTransaction> all()
    {
        return db().runSync([&](QSqlDatabase& d) { return repo.getAllTransactionsOn(d); });
    }

    static QStringList idsOf(const QList<AppTransaction>& list)
    {
        QStringList ids;
        for (const AppTransaction& t : list)
            ids.append(t.id);
        return ids;
    }

    // A shop's history in small: every type and status, walk-in and NULL parties, part payments,
    // payments of customers and suppliers (some above what is owed, some negative), and runs of
    // documents stored at the same moment.
    void storeMixedHistory(int count, bool negativePayments)
    {
        // A fixed seed gives the same history on every run, so the counts asserted on it hold each
        // time.
        QRandomGenerator random(31);
        // An empty party stands for a walk-in, and the "null" entry marks a row whose party is
        // later set to SQL NULL.
        const QString customers[] = {"c1", "c2", "c3", "", "null"};
        const QString vendors[] = {"v1", "v2", ""};
        // Sale appears three times and pending twice below, weighting the draws towards open
        // sales.
        const TransactionType types[] = {TransactionType::sale, TransactionType::sale, TransactionType::sale,
                                         TransactionType::purchase, TransactionType::payment,
                                         TransactionType::returnTx, TransactionType::quotation};
        const TransactionStatus statuses[] = {TransactionStatus::completed, TransactionStatus::pending,
                                              TransactionStatus::pending, TransactionStatus::cancelled,
                                              TransactionStatus::converted, TransactionStatus::refunded};
        struct Made {
            AppTransaction transaction;
            QDateTime at;
            bool nullParty;
        };
        QList<Made> made;
        QDateTime at(QDate(2024, 1, 1), QTime(9, 0));
        for (int i = 0; i < count; ++i) {
            // Two draws in three move a minute on; the third reuses the moment, making runs of
            // ties for the paging keys.
            if (random.bounded(3) != 0)
                at = at.addSecs(60); // else the same moment as the one before
            const TransactionType type = types[random.bounded(int(std::size(types)))];
            // A purchase always goes to a supplier, and about one payment in three does too.
            const bool toVendor = type == TransactionType::purchase
                || (type == TransactionType::payment && random.bounded(3) == 0);
            const QString party = toVendor ? vendors[random.bounded(3)] : customers[random.bounded(5)];
            // Totals run from 10.25 to 400.25, the quarter rupee keeping paise in the sums;
            // payments carry no total.
            const double total = type == TransactionType::payment ? 0 : 10 * (1 + random.bounded(40)) + 0.25;
            // One document in three is paid in full, the rest a random percentage of the total
            // below 100.
            double paid = random.bounded(3) == 0 ? total : Money::fromRupees(total).percent(random.bounded(100)).rupees();
            if (type == TransactionType::payment)
                paid = negativePayments && random.bounded(10) == 0 ? -40 : random.bounded(12);
            AppTransaction t = document(type, total, paid, statuses[random.bounded(int(std::size(statuses)))],
                                        party == "null" ? QString() : party,
                                        toVendor ? QStringLiteral("VENDOR")
                                            : type == TransactionType::payment ? QStringLiteral("CUSTOMER")
                                                                               : QString());
            // About half the sales get two lines, so pages also carry items.
            if (type == TransactionType::sale && random.bounded(2) == 0)
                t.items = {line("Tea", 2), line("Cake", 1, 30)};
            made.append({t, at, party == "null"});
        }
        // One write transaction for the whole history.
        db().transaction([&](QSqlDatabase& d) {
             for (const Made& m : made) {
                 // The clock is moved before each insert so the stored stamps follow the generated
                 // history.
                 now = m.at;
                 const AppTransaction stored = repo.insertTransactionOn(d, m.transaction);
                 // The row goes in with an empty party and is then set to NULL in SQL, so both
                 // kinds of walk-in rows are in the history.
                 if (m.nullParty)
                     Sql::exec(d, QStringLiteral("UPDATE transactions SET party_id = NULL WHERE id = ?"), {stored.id});
             }
         }).waitForFinished();
    }
};

// The lists the dashboard's figures open, read in pages of SQL, hold exactly what the in-memory
// rule selects from the whole list, in its order, and their totals are its sums.
TEST_F(TransactionPagesTest, FigurePagesHoldWhatTheRuleSelectsWithItsTotal)
{
    for (bool negativePayments : {false, true}) {
        // Each pass starts from an empty table, so the second history does not mix with the first.
        execSql(QStringLiteral("DELETE FROM transactions"));
        storeMixedHistory(400, negativePayments);
        const QList<AppTransaction> everything = all();
        // A to-collect or to-pay row whose own balance is zero can only be selected through its
        // party's negative payment sum; the check after the loop demands this happens exactly when
        // negative payments are in the history.
        bool owedWithoutBalance = false; // listed only through a party's negative payment sum
        for (KpiType figure : {KpiType::received, KpiType::toCollect, KpiType::toPay}) {
            SCOPED_TRACE((title(figure) + (negativePayments ? " with negative payments" : "")).toStdString());
            QStringList expected;
            Money total;
            // The rule returns indexes into the whole list, in list order, which is the order the
            // pages must follow.
            for (qsizetype index : selectKpiTransactions(figure, everything)) {
                expected.append(everything[index].id);
                total += kpiRowAmount(figure, everything[index]);
                owedWithoutBalance |= figure != KpiType::received && everything[index].balanceDue().isZero();
            }
            // Without enough rows an empty walk would equal an empty expectation and prove
            // nothing.
            ASSERT_GT(expected.size(), 10) << "the history gives each figure rows to page through";
            TransactionListQuery query;
            query.figure = figure;
            // Pages of 7 make the walk cross many page boundaries.
            EXPECT_EQ(pagedIds(query, 7), expected);
            const TransactionPage first = page(query, std::nullopt, PageSide::olderThan, 7, true);
            ASSERT_TRUE(first.total.has_value());
            // The page total must equal the sum of each selected row's figure amount.
            EXPECT_EQ(*first.total, total);
            EXPECT_FALSE(page(query, std::nullopt, PageSide::olderThan, 7).total.has_value()) << "asked for only";
        }
        EXPECT_EQ(owedWithoutBalance, negativePayments) << "both ways of selecting are taken";
    }
}

// A party's page lists, of every kind the chips offer, hold what the whole list of the party's
// transactions of that kind holds, in its order.
TEST_F(TransactionPagesTest, PartyPagesHoldThePartysTransactionsOfEachKind)
{
    storeMixedHistory(400, true);
    // A customer, a supplier and the empty party are each compared with the whole-list read for
    // the same party.
    for (const QString& party : {QStringLiteral("c1"), QStringLiteral("v2"), QString()}) {
        for (std::optional<TransactionType> type : {std::optional<TransactionType>(), std::optional(TransactionType::sale),
                                                   std::optional(TransactionType::purchase),
                                                   std::optional(TransactionType::payment),
                                                   std::optional(TransactionType::returnTx)}) {
            SCOPED_TRACE((party + " " + (type ? toText(*type) : QStringLiteral("all"))).toStdString());
            const QStringList expected =
                idsOf(db().runSync([&](QSqlDatabase& d) { return repo.getAllTransactionsOn(d, type, party); }));
            TransactionListQuery query;
            query.partyId = party;
            query.type = type;
            EXPECT_EQ(pagedIds(query, 7), expected);
            // Fourteen rows are two pages of 7, so for named parties with all types the walk
            // crosses at least two boundaries.
            if (!type && !party.isEmpty()) {
                EXPECT_GT(expected.size(), 14) << "more than two pages";
            }
        }
    }
}

TEST_F(TransactionPagesTest, FigureSelectionCases)
{
    struct Case {
        const char* name;
        KpiType figure;
        AppTransaction transaction;
        std::optional<AppTransaction> payment;
        bool listed;
    };
    const auto sale = [](double total, double paid, TransactionStatus status = TransactionStatus::pending,
                         const QString& party = QStringLiteral("c1")) {
        return document(TransactionType::sale, total, paid, status, party);
    };
    const auto pay = [](double paid, const QString& party, const char* partyType) {
        return document(TransactionType::payment, 0, paid, TransactionStatus::completed, party,
                        QLatin1String(partyType));
    };
    // For to collect, a sale's balance is set against its party's customer payments: 100 − 40 − 60
    // leaves nothing and is not listed, 100 − 40 − 59.99 leaves one paisa and is. For to pay, 300
    // − 100 − 150 leaves 50.
    const Case cases[] = {
        {"a balance covered exactly by its customer's payments", KpiType::toCollect, sale(100, 40), pay(60, "c1", "CUSTOMER"), false},
        {"one paisa left after the payments", KpiType::toCollect, sale(100, 40), pay(59.99, "c1", "CUSTOMER"), true},
        {"a supplier's payment does not settle a sale", KpiType::toCollect, sale(100, 40), pay(60, "c1", "VENDOR"), true},
        {"walk-in sales share the walk-in payments", KpiType::toCollect, sale(100, 0, TransactionStatus::pending, ""),
         pay(100, "", "CUSTOMER"), false},
        {"a negative payment adds to what is owed", KpiType::toCollect, sale(100, 100, TransactionStatus::completed),
         pay(-5, "c1", "CUSTOMER"), true},
        {"a converted sale is never collected", KpiType::toCollect, sale(100, 0, TransactionStatus::converted), std::nullopt, false},
        {"a converted sale's payment was received", KpiType::received, sale(100, 30, TransactionStatus::converted), std::nullopt, true},
        {"nothing paid, nothing received", KpiType::received, sale(100, 0), std::nullopt, false},
        {"a customer's payment of nothing is listed", KpiType::received, pay(0, "c1", "CUSTOMER"), std::nullopt, true},
        {"a purchase less its supplier's payments", KpiType::toPay,
         document(TransactionType::purchase, 300, 100, TransactionStatus::pending, "v1"), pay(150, "v1", "VENDOR"), true},
        {"a cancelled purchase owes nothing", KpiType::toPay,
         document(TransactionType::purchase, 300, 0, TransactionStatus::cancelled, "v1"), std::nullopt, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        execSql(QStringLiteral("DELETE FROM transactions"));
        const AppTransaction stored = store(c.transaction);
        if (c.payment)
            store(*c.payment);
        TransactionListQuery query;
        query.figure = c.figure;
        const TransactionPage found = page(query, std::nullopt, PageSide::olderThan, 10, true);
        // Listed means the page holds exactly the stored document and nothing else.
        EXPECT_EQ(found.rows.size() == 1 && found.rows.first().id == stored.id, c.listed);
        if (c.figure == KpiType::received)
            continue; // the payment itself is listed too
        // The total sums the listed balances unreduced: the one-paisa case totals 60, the purchase
        // case 200, and the negative-payment case totals 0 although it is listed.
        EXPECT_EQ(*found.total, c.listed ? stored.balanceDue() : Money()) << "balances as they are, not less the payments";
    }
}

TEST_F(TransactionPagesTest, PagesFollowTheListOrderAcrossEqualTimesOnEitherSide)
{
    const QDateTime at(QDate(2024, 5, 1), QTime(10, 0));
    for (int i = 0; i < 9; ++i) {
        AppTransaction t = document(TransactionType::sale, 10 + i);
        t.items = {line(QStringLiteral("Item %1").arg(i)), line("Bag")};
        // Newest first, the two rows at 10:01 come first, then the four at 10:00, then the three
        // at 9:59; pages of 2 and of 4 cut inside the tied group at different rows.
        store(t, i < 3 ? at.addSecs(-60) : i < 7 ? at : at.addSecs(60)); // four share one moment
    }
    // The whole-list order is the reference the paging must reproduce, ties included.
    const QStringList order = idsOf(all());
    EXPECT_EQ(pagedIds({}, 2), order);
    EXPECT_EQ(pagedIds({}, 4), order);

    const TransactionPage first = page({}, std::nullopt, PageSide::olderThan, 4);
    ASSERT_EQ(first.rows.size(), 4);
    EXPECT_TRUE(first.more);
    EXPECT_EQ(first.rows[1].items.size(), 2) << "each row with its own lines";
    EXPECT_EQ(first.rows[1].items[1].productName, "Bag");
    // The third row is the first of the four tied rows.
    const TransactionPageKey third = first.keys[2];
    // atOrOlderThan starts at the keyed row itself, olderThan just after it.
    EXPECT_EQ(idsOf(page({}, third, PageSide::atOrOlderThan, 3).rows), order.mid(2, 3));
    EXPECT_EQ(idsOf(page({}, third, PageSide::olderThan, 3).rows), order.mid(3, 3));
    // newerThan from the third row yields only the two rows before it, and no more since nothing
    // is newer.
    const TransactionPage newer = page({}, third, PageSide::newerThan, 3);
    EXPECT_EQ(idsOf(newer.rows), order.mid(0, 2)) << "still newest first";
    EXPECT_FALSE(newer.more);
    const TransactionPage last = page({}, std::nullopt, PageSide::olderThan, 9);
    // Nine rows fill a limit of nine exactly, and the page still reports the end, so more does not
    // just mean a full page.
    EXPECT_FALSE(last.more) << "a page that takes the rest ends the list";
}

TEST_F(TransactionPagesTest, FiltersCountsAndTheNewestRows)
{
    // The three documents are stamped 30, 20 and 10 seconds before the fixture's clock.
    const QDateTime at = now;
    store(document(TransactionType::quotation, 50, 0, TransactionStatus::pending, "c1"), at.addSecs(-30));
    store(document(TransactionType::sale, 70, 0, TransactionStatus::pending, "c2"), at.addSecs(-20));
    store(document(TransactionType::quotation, 90, 0, TransactionStatus::converted, "c2"), at.addSecs(-10));
    TransactionListQuery quotations;
    quotations.type = TransactionType::quotation;
    // A converted quotation is still listed under its type, and as the newest it comes first.
    const TransactionPage found = page(quotations, std::nullopt, PageSide::olderThan, 10);
    ASSERT_EQ(found.rows.size(), 2);
    EXPECT_EQ(found.rows[0].totalAmount, Money::fromRupees(90.0));
    quotations.partyId = QStringLiteral("c1");
    EXPECT_EQ(page(quotations, std::nullopt, PageSide::olderThan, 10).rows.size(), 1);

    // The count takes every document, quotations included, and narrows to a type when one is
    // given.
    EXPECT_EQ(repo.countTransactions().result(), 3);
    EXPECT_EQ(repo.countTransactions(TransactionType::quotation).result(), 2);
    // The newest two documents are the converted quotation and then the sale, quotations not being
    // left out.
    const QList<AppTransaction> recent = repo.getRecentTransactions(2).result();
    ASSERT_EQ(recent.size(), 2);
    EXPECT_EQ(recent[0].totalAmount, Money::fromRupees(90.0));
    EXPECT_EQ(recent[1].totalAmount, Money::fromRupees(70.0));
}

TEST_F(TransactionPagesTest, ARowWithAnUnreadableTimeIsListedWithItsTimeMarkedInEveryList)
{
    // A restored or hand-edited file: one sale on the 31st of February, one with no time at all,
    // each among rows that read.
    store(document(TransactionType::sale, 100, 40, TransactionStatus::pending, "c1"), at("2025-02-27T10:00:00.000"));
    // Stored at the clock left by the timed store before it; its time is overwritten below anyway.
    const QString impossible = store(document(TransactionType::sale, 70, 20, TransactionStatus::pending, "c1")).id;
    const QString quotation = store(document(TransactionType::quotation, 90, 0, TransactionStatus::pending, "c1")).id;
    store(document(TransactionType::sale, 50, 10, TransactionStatus::pending, "c1"), at("2025-03-01T10:00:00.000"));
    execSql("UPDATE transactions SET created_at = '2025-02-31T10:00:00.000', updated_at = 'soon' WHERE id = ?",
            { impossible });
    // An integer where a time text is expected is the second unreadable form.
    execSql("UPDATE transactions SET created_at = 42 WHERE id = ?", { quotation });

    const auto figure = [](KpiType k) { TransactionListQuery q; q.figure = k; return q; };
    TransactionListQuery quotations;
    quotations.type = TransactionType::quotation;
    TransactionListQuery party;
    party.partyId = QStringLiteral("c1");
    const struct {
        const char* name;
        TransactionListQuery query;
        int rows;
    } lists[] = {
        { "received", figure(KpiType::received), 3 },
        { "to collect", figure(KpiType::toCollect), 3 },
        { "quotations", quotations, 1 },
        { "party", party, 4 },
        { "all", {}, 4 },
    };
    for (const auto& list : lists) {
        SCOPED_TRACE(list.name);
        // Page by page too, so that paging goes on past the row.
        EXPECT_EQ(pagedIds(list.query, 1).size(), list.rows);
        const TransactionPage whole = page(list.query, std::nullopt, PageSide::olderThan, 10);
        ASSERT_EQ(whole.rows.size(), list.rows);
        int unreadable = 0;
        for (const AppTransaction& t : whole.rows) {
            if (t.id == impossible || t.id == quotation) {
                EXPECT_FALSE(t.createdAt.isValid());
                ++unreadable;
            } else {
                EXPECT_TRUE(t.createdAt.isValid());
            }
        }
        // The quotation filter holds only the unreadable quotation, each figure only the
        // unreadable sale, and the party and unfiltered lists both.
        EXPECT_EQ(unreadable, list.query.type ? 1 : list.query.figure ? 1 : 2);
    }
    EXPECT_EQ(all().size(), 4);
    // Opening the document still works, with both times invalid and its amount intact.
    const std::optional<AppTransaction> opened = load(impossible);
    ASSERT_TRUE(opened.has_value());
    EXPECT_FALSE(opened->createdAt.isValid());
    EXPECT_FALSE(opened->updatedAt.isValid());
    EXPECT_DOUBLE_EQ(opened->totalAmount.rupees(), 70);
}

} // namespace

namespace {

// A document of the figure's kind whose total or paid amount cannot be read is on no page of the
// figure's list, and the first page counts it for the list's note; one of another kind is not.
TEST_F(TransactionPagesTest, AFiguresUnreadableDocumentsAreCountedWithItsFirstPage)
{
    // Four documents: the readable owed sale, a sale and a cancelled sale whose totals become
    // unreadable, and a purchase whose paid amount becomes a blob.
    const QString owing = store(document(TransactionType::sale, 100, 0, TransactionStatus::pending, "c1")).id;
    const QString badTotal = store(document(TransactionType::sale, 50, 0, TransactionStatus::pending, "c1")).id;
    const QString cancelled = store(document(TransactionType::sale, 70, 0, TransactionStatus::cancelled, "c1")).id;
    const QString bought = store(document(TransactionType::purchase, 80, 0, TransactionStatus::pending, "v1", "VENDOR")).id;
    execSql("UPDATE transactions SET total_amount = 'abc' WHERE id IN (?, ?)", {badTotal, cancelled});
    execSql("UPDATE transactions SET paid_amount = x'01' WHERE id = ?", {bought});
    struct Case {
        KpiType figure;
        QStringList listed;
        int leftOut;
    };
    // To collect lists the readable sale and leaves out the unreadable open one; the cancelled
    // sale is not counted though unreadable, its status keeping it off the list anyway. To pay
    // lists nothing and leaves out the purchase.
    const Case cases[] = {{KpiType::toCollect, {owing}, 1}, {KpiType::toPay, {}, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(title(c.figure).toStdString());
        TransactionListQuery query;
        query.figure = c.figure;
        const TransactionPage first = page(query, std::nullopt, PageSide::olderThan, 10, true);
        EXPECT_EQ(idsOf(first.rows), c.listed);
        EXPECT_EQ(first.leftOut, c.leftOut);
    }
    // The other one of the sale goes unreadable too: both are counted.
    execSql("UPDATE transactions SET paid_amount = 'abc' WHERE id = ?", {owing});
    TransactionListQuery toCollect;
    toCollect.figure = KpiType::toCollect;
    const TransactionPage first = page(toCollect, std::nullopt, PageSide::olderThan, 10, true);
    EXPECT_TRUE(first.rows.isEmpty());
    EXPECT_EQ(first.leftOut, 2);
}

} // namespace
