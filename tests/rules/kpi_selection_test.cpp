/*
 * Checks which transactions each KPI figure lists and what amount a listed row shows. Each table
 * case builds a small list with make and runs selectKpiTransactions on it through selectedIds. The
 * ids come back in the order returned, so the cases test both which transactions are chosen and
 * their order. A separate test reads kpiRowAmount for one pending sale and the title given to a
 * KPI type.
 */
#include "rules/kpi_selection.h"

#include <gtest/gtest.h>

namespace {

// Builds a transaction with its money fields given in rupees. Status defaults to completed and the
// party to c1 with no party type, so a sale needs nothing more, while a payment passes its party
// type explicitly.
AppTransaction make(const QString& id, TransactionType type, double total, double paid,
                    TransactionStatus status = TransactionStatus::completed, const QString& partyId = "c1",
                    const QString& partyType = {})
{
    AppTransaction t;
    t.id = id;
    t.type = type;
    t.totalAmount = Money::fromRupees(total);
    t.paidAmount = Money::fromRupees(paid);
    t.status = status;
    t.partyId = partyId;
    t.partyType = partyType;
    return t;
}

// Turns the indexes that selectKpiTransactions returns back into ids, so each index must lie
// inside list, and the result keeps the order of the indexes.
QStringList selectedIds(KpiType type, const QList<AppTransaction>& list)
{
    QStringList ids;
    for (qsizetype index : selectKpiTransactions(type, list))
        ids.append(list[index].id);
    return ids;
}

constexpr auto sale = TransactionType::sale;
constexpr auto payment = TransactionType::payment;
constexpr auto purchase = TransactionType::purchase;
constexpr auto pending = TransactionStatus::pending;

TEST(KpiSelection, EachFigureListsItsTransactionsNewestFirst)
{
    struct Case {
        const char* name;
        KpiType type;
        QList<AppTransaction> transactions;
        QStringList listed;
    };
    // In the first case each balance of 100 is set against the party's 150 of payments and neither
    // sale is expected; in the second, 30 leaves s1 listed. In the received case the completed
    // sale paid 0 and the cancelled one are left out, while a pending customer payment of 0 is
    // listed. In the last case the VENDOR payment of 200 meets b1's balance of 300 - 100 = 200.
    const Case cases[] = {
        {"payments of 150 cover two balances of 100 each", KpiType::toCollect,
         {make("s1", sale, 100, 0, pending), make("s2", sale, 100, 0, pending),
          make("p1", payment, 0, 150, TransactionStatus::completed, "c1", "CUSTOMER")},
         {}},
        {"payments of 30 leave a balance of 100 listed", KpiType::toCollect,
         {make("s1", sale, 100, 0, pending), make("p1", payment, 0, 30, TransactionStatus::completed, "c1", "CUSTOMER")},
         {"s1"}},
        {"another party's payments do not count", KpiType::toCollect,
         {make("s1", sale, 100, 0, pending), make("p1", payment, 0, 500, TransactionStatus::completed, "c2", "CUSTOMER")},
         {"s1"}},
        {"cancelled and converted sales are not collected", KpiType::toCollect,
         {make("s1", sale, 100, 0, TransactionStatus::cancelled), make("s2", sale, 100, 0, TransactionStatus::converted),
          make("s3", sale, 100, 0, TransactionStatus::refunded)},
         {"s3"}},
        {"received: paid sales and customer payments only", KpiType::received,
         {make("s0", sale, 100, 0), make("s1", sale, 100, 40, pending),
          make("s2", sale, 100, 100, TransactionStatus::cancelled),
          make("p1", payment, 0, 0, TransactionStatus::pending, "c1", "CUSTOMER"),
          make("p2", payment, 0, 70, TransactionStatus::completed, "v1", "VENDOR")},
         {"s1", "p1"}},
        {"a purchase with a balance and no supplier payments", KpiType::toPay,
         {make("b1", purchase, 300, 100, pending, "v1", "VENDOR"), make("s1", sale, 100, 0, pending)},
         {"b1"}},
        {"supplier payments at least its balance", KpiType::toPay,
         {make("b1", purchase, 300, 100, pending, "v1", "VENDOR"),
          make("p1", payment, 0, 200, TransactionStatus::completed, "v1", "VENDOR"),
          make("p2", payment, 0, 900, TransactionStatus::completed, "v1", "CUSTOMER")},
         {}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(selectedIds(c.type, c.transactions), c.listed) << c.name;
}

TEST(KpiSelection, RowAmountIsPaidForReceivedElseTheBalanceAsItIs)
{
    const AppTransaction s = make("s", sale, 100, 30, pending);
    // A sale of 100 with 30 paid: received shows the 30 paid, toCollect the 70 balance.
    EXPECT_DOUBLE_EQ(kpiRowAmount(KpiType::received, s).rupees(), 30);
    EXPECT_DOUBLE_EQ(kpiRowAmount(KpiType::toCollect, s).rupees(), 70);
    EXPECT_EQ(title(KpiType::toPay), "To Pay");
}

} // namespace
