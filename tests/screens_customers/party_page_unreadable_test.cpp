// A customer page over a file changed by hand: a document whose amount cannot be read is listed
// marked, and its figures leave it out, instead of the page failing.
#include "ui/theme/app_theme.h"
#include "data/database/sql.h"
#include "screens/customers/customer_detail_screen.h"
#include "ui/kit/party_summary_box.h"
#include "ui/kit/party_transaction_list.h"
#include "support/party_fixture.h"

#include <QPointer>

namespace {

// sold adds a pending sale of one line: 10 pens at total / 10 each. The clock moves a minute
// first, so each sale is newer than the one before.
class UnreadablePartyPageTest : public PartyFixture {
protected:
    AppTransaction sold(const Customer& c, double total, double paid)
    {
        AppTransaction t;
        t.type = TransactionType::sale;
        t.status = TransactionStatus::pending;
        t.partyId = c.id;
        t.partyName = c.name;
        t.totalAmount = Money::fromRupees(total);
        t.paidAmount = Money::fromRupees(paid);
        TransactionItem item;
        item.productId = QStringLiteral("pen");
        item.productName = QStringLiteral("Pen");
        item.quantity = 10;
        item.price = Money::fromRupees(total / 10);
        item.total = Money::fromRupees(total);
        t.items = { item };
        clock.set(clock.now().addSecs(60));
        return addTransaction(t);
    }
};

TEST_F(UnreadablePartyPageTest, ListsTheDocumentItCannotReadMarkedAndLeavesItOutOfItsFigures)
{
    const Customer asha = addCustomer(QStringLiteral("Asha"));
    const QString pens = sold(asha, 100, 0).id;
    sold(asha, 50, 35);
    // Each case spoils one field of the pens' sale. amount is what its card must then show.
    // lineOut marks the case where only the item line is spoiled and the total still reads as 100.
    const struct {
        const char* change;
        QString amount; // what the pens' card shows
        bool lineOut;   // its line cannot be read
    } cases[] = {
        { "UPDATE transactions SET total_amount = 'abc' WHERE id = ?", QStringLiteral("Unreadable"), false },
        { "UPDATE transactions SET total_amount = 1e400 WHERE id = ?", QStringLiteral("Unreadable"), false },
        { "UPDATE transactions SET total_amount = 100, paid_amount = '' WHERE id = ?", QStringLiteral("Unreadable"), false },
        { "UPDATE transaction_items SET quantity = 'abc' WHERE transaction_id = ?", QStringLiteral("₹100.00"), true },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.change);
        // The change is written through plain SQL, so the value stored in the field need not be
        // one the app's own types could hold.
        database.helper().runSync([&](QSqlDatabase& db) { Sql::exec(db, QLatin1String(c.change), { pens }); });
        QPointer<CustomerDetailScreen> page = new CustomerDetailScreen(*scope, navigator, asha.id);
        push(page.data());
        ASSERT_TRUE(waitUntil([&] { return !page->isLoading(); }));
        // An empty status text means the page loaded normally instead of showing a failure.
        EXPECT_EQ(page->statusText(), QString());
        PartyTransactionModel* model = page->findChild<PartyTransactionList*>()->transactionModel();
        // The 50 sale was added later, so it sorts first; the pens' sale must be row 1.
        ASSERT_TRUE(waitUntil([&] { return model->rowCount() == 2; }));
        const AppTransaction& shown = model->transactionAt(1);
        ASSERT_EQ(shown.id, pens);
        EXPECT_EQ(PartyTransactionModel::amountTextOf(shown), c.amount);
        EXPECT_EQ(PartyTransactionModel::amountTextOf(model->transactionAt(0)), QStringLiteral("₹50.00"));
        // The row's accessible text must carry the same amount, so a screen reader gives the same
        // figure the card shows.
        EXPECT_TRUE(model->data(model->index(1), Qt::AccessibleTextRole).toString().contains(c.amount));
        // Paid 35 of what it can read; 15 or, with the line alone unreadable, 115 to collect.
        EXPECT_EQ(page->findChild<PartySummaryBox*>()->valueTexts(),
                  (QStringList { QStringLiteral("₹35"), c.lineOut ? QStringLiteral("₹115") : QStringLiteral("₹15"),
                                 QStringLiteral("₹0") }));
        // The page is popped before the repair, and the pens' sale is restored to 100 total,
        // nothing paid and 10 pens, so each case starts from two readable sales.
        navigator.pop();
        // Back as it was for the next case.
        database.helper().runSync([&](QSqlDatabase& db) {
            Sql::exec(db, QStringLiteral("UPDATE transactions SET total_amount = 100, paid_amount = 0 WHERE id = ?"), { pens });
            Sql::exec(db, QStringLiteral("UPDATE transaction_items SET quantity = 10 WHERE transaction_id = ?"), { pens });
        });
    }
}

} // namespace
