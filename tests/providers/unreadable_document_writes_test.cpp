// Payments, returns and refunds against a stored document whose amounts or kind cannot be read
// are refused with one message and change nothing.
#include "core/state/operation_error.h"
#include "data/database/sql.h"
#include "data/repositories/product_repository.h"
#include "data/repositories/transaction_repository.h"
#include "providers/sales_documents.h"
#include "providers/sales_documents_refunds.h"
#include "rules/unreadable_document.h"
#include "support/scope_fixture.h"
#include "support/scope_internals.h"
#include "support/stored_rows.h"

#include <gtest/gtest.h>

namespace {

// Each case seeds one product and one part-paid sale, corrupts the stored sale with raw SQL, and
// then checks that payments, returns and refunds fail with a fixed message. It also checks that
// neither the transactions table nor the product's stock changed.
class UnreadableDocumentWritesTest : public ScopeTest {
protected:
    // Sets the fixture clock to one fixed moment, so that every case runs against the same current
    // time.
    UnreadableDocumentWritesTest() { clock.set(QDateTime(QDate(2025, 3, 7), QTime(10, 0))); }

    // Id the repository gave the seeded product; the line's productId and the stock checks use it.
    QString penId;
    // The seeded sale as the repository returned it. It carries the stored id that alter() binds
    // and that the return and refund target.
    AppTransaction sale;

    // Stores a pen priced at 10 with 5 in stock, then a pending sale of 3 pens (3 × 10 = 30) with
    // 10 already paid.
    void SetUp() override
    {
        Product pen;
        pen.name = "Pen";
        pen.price = Money::fromRupees(10);
        pen.stock = 5;
        penId = internals(scope).productRepository().insertProduct(pen).result().id;
        TransactionItem line;
        line.productId = penId;
        line.productName = "Pen";
        line.quantity = 3;
        line.price = Money::fromRupees(10);
        line.total = Money::fromRupees(30);
        sale.type = TransactionType::sale;
        sale.status = TransactionStatus::pending;
        sale.partyId = "c1";
        sale.partyName = "Asha";
        sale.totalAmount = Money::fromRupees(30);
        sale.paidAmount = Money::fromRupees(10);
        sale.items = {line};
        // Reassigned from the insert's result, so that sale.id and the line's stored fields match
        // the row on disk.
        sale = internals(scope).transactionRepository().insertTransaction(sale).result();
    }

    // Runs one raw statement against the database, outside the repositories. The change must
    // contain exactly one placeholder, which is bound to the sale's id.
    void alter(const char* change)
    {
        db().runSync([&](QSqlDatabase& connection) { Sql::exec(connection, QLatin1String(change), {sale.id}); });
    }

    // Snapshot of the document columns of every transaction row. Ordering by rowid makes two
    // snapshots compare row by row, and a row added by a write would also make them differ.
    QList<QVariantMap> stored()
    {
        return storedRows(db(), "SELECT id, type, total_amount, paid_amount, notes, status FROM transactions ORDER BY rowid");
    }
};

TEST_F(UnreadableDocumentWritesTest, PaymentsReturnsAndRefundsAreRefused)
{
    // Four ways to make the sale unreadable: a non-numeric total, a total beyond double range, an
    // empty paid amount, and an unknown type.
    const char* changes[] = {
        "UPDATE transactions SET total_amount = 'abc' WHERE id = ?",
        "UPDATE transactions SET total_amount = 1e400 WHERE id = ?",
        "UPDATE transactions SET paid_amount = '' WHERE id = ?",
        "UPDATE transactions SET type = 'BARTER' WHERE id = ?",
    };
    for (const char* change : changes) {
        SCOPED_TRACE(change);
        // Restores the row to readable values before each corruption, so each case breaks exactly
        // one column. Without this, the 'BARTER' case would still carry the empty paid_amount left
        // by the case before it.
        alter("UPDATE transactions SET type = 'SALE', total_amount = 30, paid_amount = 10 WHERE id = ?");
        alter(change);
        // Taken after the corruption, so the comparison below shows that the refused writes left
        // even the broken values untouched.
        const QList<QVariantMap> before = stored();
        // Reads the altered row back the way a screen would, so the first payment is tried with
        // whatever the repository made of it.
        const AppTransaction loaded = *internals(scope).transactionRepository().getTransaction(sale.id).result();

        // A return document for 1 of the 3 pens, at 1 × 10 = 10, referring to the corrupted sale.
        AppTransaction refund;
        refund.type = TransactionType::returnTx;
        refund.referenceId = sale.id;
        refund.totalAmount = Money::fromRupees(10);
        refund.items = {sale.items.first()};
        refund.items.first().quantity = 1;
        // Every write must be refused: the payment from both the freshly loaded and the earlier
        // copy, the return of one unit, and the refund.
        const auto outcomes = {
            finish(scope.extension<SalesDocuments>().recordPayment(loaded, Money::fromRupees(5))).error,
            // The page loaded the sale before it was altered: the stored row still refuses.
            finish(scope.extension<SalesDocuments>().recordPayment(sale, Money::fromRupees(5))).error,
            finish(scope.extension<SalesDocuments>().recordReturn(sale.id, {1})).error,
            finish(scope.extension<SalesDocuments::Refunds>().issueRefund(refund)).error,
        };
        for (const std::exception_ptr& error : outcomes) {
            // Stops the case if a write succeeded, before errorMessage is asked about an empty
            // pointer.
            ASSERT_TRUE(error);
            EXPECT_EQ(errorMessage(error), UnreadableDocument::unpayableMessage());
        }
        EXPECT_EQ(stored(), before);
        // The seeded stock of 5 must hold, so none of the refused writes touched inventory.
        EXPECT_EQ(storedStock(db(), penId), 5);
    }
}

// Here the sale's line is corrupted instead of its amounts, so only the return and the refund are
// tried, and they must give the line-specific message.
TEST_F(UnreadableDocumentWritesTest, ALineThatCannotBeReadCannotGoBack)
{
    // The rows are not reset between cases: the second statement itself sets quantity back to 3,
    // so in that case only the line total is unreadable.
    for (const char* change : {"UPDATE transaction_items SET quantity = 'abc' WHERE transaction_id = ?",
                               "UPDATE transaction_items SET quantity = 3, total = 'abc' WHERE transaction_id = ?"}) {
        SCOPED_TRACE(change);
        alter(change);
        const QList<QVariantMap> before = stored();
        AppTransaction refund;
        refund.type = TransactionType::returnTx;
        refund.referenceId = sale.id;
        refund.totalAmount = Money::fromRupees(10);
        refund.items = {sale.items.first()};
        refund.items.first().quantity = 1;
        for (const std::exception_ptr& error : {finish(scope.extension<SalesDocuments>().recordReturn(sale.id, {1})).error,
                                                finish(scope.extension<SalesDocuments::Refunds>().issueRefund(refund)).error}) {
            ASSERT_TRUE(error);
            EXPECT_EQ(errorMessage(error), UnreadableDocument::unreadableLineMessage());
        }
        EXPECT_EQ(stored(), before);
        EXPECT_EQ(storedStock(db(), penId), 5);
    }
}

} // namespace
