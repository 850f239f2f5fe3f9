// The refunds a transaction links, counted per line, and issuing a refund in one database
// transaction: the record, the lowered source, its marker, the cap, goods given back meanwhile,
// the cash that goes back and a failed write.
#include "providers/sales_documents_refunds.h"

#include "core/state/operation_error.h"
#include "rules/refund_markers.h"
#include "rules/refund_records.h"
#include "data/repositories/product_repository.h"
#include "data/repositories/transaction_repository.h"
#include "providers/sales_documents.h"
#include "support/scope_fixture.h"
#include "support/scope_internals.h"
#include "support/stored_rows.h"

#include <gtest/gtest.h>

namespace {

// Fixture that writes documents through the scope's transaction repository and reads them back
// from the file, so each test checks what a refund actually stored rather than only what the
// provider returned.
class TransactionRefundsTest : public ScopeTest {
protected:
    // A fixed clock keeps every document numbered within one year, which is why the tests can
    // match invoice numbers against the INV-25- prefix.
    TransactionRefundsTest() { clock.set(QDateTime(QDate(2025, 3, 7), QTime(10, 0))); }

    SalesDocuments::Refunds& refunds = scope.extension<SalesDocuments::Refunds>();

    // Builds one line whose total is quantity times price: 3 at 10 gives 30. The product name
    // copies the id, so refusal messages name the id as given, for example "pen: only 2 left to
    // refund".
    static TransactionItem line(const QString& productId, double quantity, double price, double gst = 0)
    {
        TransactionItem item;
        item.productId = productId;
        item.productName = productId;
        item.quantity = quantity;
        item.price = Money::fromRupees(price);
        item.total = Money::fromRupees(quantity * price);
        item.gstAmount = Money::fromRupees(gst);
        return item;
    }

    // Returns the stored copy, not the argument, because that copy carries the id and invoice
    // number the repository assigned. Every document stored through here belongs to party c1.
    AppTransaction store(TransactionType type, QList<TransactionItem> items, double total, double paid,
                         const QString& notes = {}, TransactionStatus status = TransactionStatus::completed)
    {
        AppTransaction t;
        t.type = type;
        t.status = status;
        t.partyId = "c1";
        t.partyName = "Asha";
        t.totalAmount = Money::fromRupees(total);
        t.paidAmount = Money::fromRupees(paid);
        t.notes = notes;
        t.items = std::move(items);
        return internals(scope).transactionRepository().insertTransaction(t).result();
    }

    // Dereferences the loaded optional without checking it, so the id must belong to a row that
    // still exists.
    AppTransaction reread(const QString& id) { return *internals(scope).transactionRepository().getTransaction(id).result(); }

    int storedReturns()
    {
        // COUNT(*) always yields one row, so value(0) is never the empty default map here.
        return storedRows(db(), "SELECT COUNT(*) AS n FROM transactions WHERE type = 'RETURN'").value(0).value("n").toInt();
    }
};

TEST_F(TransactionRefundsTest, RefundedQuantitiesAreCountedPerLine)
{
    // The refunds field is a list of RETURN records; each one is stored before the sale, and its
    // marker is appended to the sale's notes.
    struct Case {
        const char* name;
        QList<QList<TransactionItem>> refunds; // one record each, linked in this order
        QList<double> refunded;                // per line of Pen 3, Pen 2, Ink 1
    };
    // Every case runs against the same three-line sale: Pen 3, Pen 2 and Ink 1. In "more than
    // sold", 9 pens come back against 5 sold, and the counts stop at 3 and 2; the four extra are
    // not carried anywhere.
    const Case cases[] = {
        {"none", {}, {0, 0, 0}},
        {"one pen", {{line("pen", 1, 10)}}, {1, 0, 0}},
        {"partial refunds add up", {{line("pen", 1, 10)}, {line("pen", 1, 10), line("ink", 1, 5)}}, {2, 0, 1}},
        // Five pens came back in all: both pen lines are given back in full, nothing is counted twice.
        {"both pen lines", {{line("pen", 3, 10)}, {line("pen", 2, 10)}}, {3, 2, 0}},
        // The whole second line came back: two of the five pens; three are left to give back.
        {"whole second line", {{line("pen", 2, 10)}}, {2, 0, 0}},
        {"more than sold", {{line("pen", 9, 10)}}, {3, 2, 0}},
    };
    for (const Case& c : cases) {
        // The markers follow the ordinary note text "Fragile", so loadHistory has to find them
        // among other text, not just in notes that hold nothing else.
        QString notes = "Fragile";
        for (const QList<TransactionItem>& lines : c.refunds) {
            const AppTransaction record = store(TransactionType::returnTx, lines, 10, 10);
            notes += "\n" + refundMarker(record.id);
        }
        // The total of 55 is 3×10 + 2×10 + 1×5. Each case stores a fresh sale and fresh records,
        // so links from earlier cases never reach this one.
        const AppTransaction sale
            = store(TransactionType::sale, {line("pen", 3, 10), line("pen", 2, 10), line("ink", 1, 5)}, 55, 55, notes);
        const auto loaded = finish(refunds.loadHistory(sale));
        ASSERT_TRUE(loaded.ok()) << c.name;
        EXPECT_EQ(loaded.value->refunded, c.refunded) << c.name;
        EXPECT_EQ(loaded.value->links.size(), c.refunds.size()) << c.name;
    }
}

TEST_F(TransactionRefundsTest, HistoryKeepsLinksWhoseRecordIsGone)
{
    const AppTransaction record = store(TransactionType::returnTx, {line("pen", 1, 10)}, 10, 10);
    // No row has this id. Its marker still yields a link, with an empty record, and it adds
    // nothing to the refunded counts.
    const QString gone = "3f2a9c1e-8b7d-4e6f-9a0b-1c2d3e4f5a6b";
    const AppTransaction sale = store(TransactionType::sale, {line("pen", 3, 10)}, 30, 30,
                                      refundMarker(gone) + "\n" + refundMarker(record.id));
    const auto loaded = finish(refunds.loadHistory(sale));
    ASSERT_TRUE(loaded.ok());
    ASSERT_EQ(loaded.value->links.size(), 2);
    EXPECT_EQ(loaded.value->links[0].first, gone);
    EXPECT_FALSE(loaded.value->links[0].second.has_value());
    EXPECT_EQ(loaded.value->links[1].second->invoiceNumber, record.invoiceNumber);
    // Only the record that exists is counted, giving 1 pen on the single line.
    EXPECT_EQ(loaded.value->refunded, QList<double>({1}));
}

TEST_F(TransactionRefundsTest, IssuedRefundStoresTheRecordLowersTheSourceAndLinksIt)
{
    Product pen;
    pen.name = "Pen";
    pen.stock = 7;
    const QString penId = internals(scope).productRepository().insertProduct(pen).result().id;
    const AppTransaction sale = store(TransactionType::sale, {line(penId, 2, 30), line("ink", 1, 40)}, 100, 100, "Gift");
    // Choices are {line index, quantity}. One pen at 30 plus one ink at 40 makes the 70 asked.
    AppTransaction refund = buildRefundRecord(sale, {{0, 1}, {1, 1}}, Money::fromRupees(70), "Damaged", {"/img/a.jpg"}, clock.now());

    const auto issued = finish(refunds.issueRefund(refund));
    ASSERT_TRUE(issued.ok());
    // issueRefund yields an optional record; an empty one means nothing was stored, as in the
    // capped case below.
    ASSERT_TRUE(issued.value->has_value());
    const AppTransaction stored = **issued.value;
    EXPECT_FALSE(stored.id.isEmpty());
    EXPECT_TRUE(stored.invoiceNumber.startsWith("INV-25-"));

    const QVariantMap row = storedRows(db(), "SELECT * FROM transactions WHERE id = ?", {stored.id}).value(0);
    EXPECT_EQ(row["type"], "RETURN");
    EXPECT_EQ(row["status"], "REFUNDED");
    EXPECT_EQ(row["reference_id"], sale.id);
    EXPECT_EQ(row["party_id"], "c1");
    EXPECT_DOUBLE_EQ(row["total_amount"].toDouble(), 70);
    EXPECT_DOUBLE_EQ(row["paid_amount"].toDouble(), 70);
    // The stored notes join the source invoice, the items as name x quantity, the reason and each
    // photo path, with the separators shown.
    EXPECT_EQ(row["notes"], QString("Refund for %1 — Items: %2 x1, ink x1 — Damaged — [photo:/img/a.jpg]")
                                .arg(sale.invoiceNumber, penId));
    const QList<QVariantMap> lines
        = storedRows(db(), "SELECT product_id, quantity, total FROM transaction_items WHERE transaction_id = ?", {stored.id});
    ASSERT_EQ(lines.size(), 2);
    EXPECT_DOUBLE_EQ(lines[0]["total"].toDouble(), 30);
    EXPECT_DOUBLE_EQ(lines[1]["total"].toDouble(), 40);

    // The source falls by the refund, 100 − 70 = 30 for both total and paid. It stays completed
    // and keeps both item lines; only a marker for the new record is added on its own line.
    const AppTransaction source = reread(sale.id);
    EXPECT_DOUBLE_EQ(source.totalAmount.rupees(), 30);
    EXPECT_DOUBLE_EQ(source.paidAmount.rupees(), 30);
    EXPECT_EQ(source.status, TransactionStatus::completed);
    EXPECT_EQ(source.notes, "Gift\n" + refundMarker(stored.id));
    EXPECT_EQ(source.items.size(), 2);
    EXPECT_DOUBLE_EQ(storedStock(db(), penId), 7); // a refund leaves stock alone
}

TEST_F(TransactionRefundsTest, AmountIsCappedAtTheStoredTotalAndNothingLeftStoresNothing)
{
    const AppTransaction sale = store(TransactionType::sale, {line("pen", 2, 50)}, 100, 100);
    // Asking 150 against a stored total of 100 is capped at 100. The source then drops to 0 paid
    // and 0 total.
    const auto first = finish(refunds.issueRefund(buildRefundRecord(sale, {{0, 1}}, Money::fromRupees(150), "", {}, clock.now())));
    ASSERT_TRUE(first.ok());
    ASSERT_TRUE(first.value->has_value());
    EXPECT_DOUBLE_EQ((**first.value).totalAmount.rupees(), 100);
    EXPECT_DOUBLE_EQ(reread((**first.value).id).paidAmount.rupees(), 100);
    EXPECT_DOUBLE_EQ(reread(sale.id).totalAmount.rupees(), 0);
    EXPECT_DOUBLE_EQ(reread(sale.id).paidAmount.rupees(), 0);

    // The same screen asks for the other pen: the source's total holds nothing more.
    const auto second = finish(refunds.issueRefund(buildRefundRecord(sale, {{0, 1}}, Money::fromRupees(50), "", {}, clock.now())));
    ASSERT_TRUE(second.ok());
    EXPECT_FALSE(second.value->has_value());
    EXPECT_EQ(storedReturns(), 1);
    EXPECT_EQ(refundMarkerIds(reread(sale.id).notes).size(), 1);
}

// Two screens opened on the same sale each build their refund from the copy they hold; the
// second one asks for goods the first has given back meanwhile.
TEST_F(TransactionRefundsTest, GoodsRefundedMeanwhileAreRefusedAndNothingIsStored)
{
    // Each case issues both records from the same stale copy, and the second is checked against
    // what the first left. Counts are kept per product across lines: in "across both pen lines", 2
    // of the 5 pens are back, so 3 remain and 3 + 1 is refused.
    const struct {
        const char* name;
        QList<RefundChoice> first, second; // over Pen 3, Pen 2, Ink 1
        const char* refusal;               // none when the second refund goes through
    } cases[] = {
        {"same pens again", {{0, 3}, {1, 2}}, {{0, 3}, {1, 2}}, "pen has already been refunded"},
        {"more than is left", {{0, 3}}, {{0, 3}}, "pen: only 2 left to refund"},
        {"across both pen lines", {{1, 2}}, {{0, 3}, {1, 1}}, "pen: only 3 left to refund"},
        {"what is left", {{0, 3}}, {{1, 2}, {2, 1}}, nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const AppTransaction stale = store(TransactionType::sale,
                                           {line("pen", 3, 10), line("pen", 2, 10), line("ink", 1, 40)}, 90, 60, "Gift");
        const AppTransaction firstRecord = buildRefundRecord(stale, c.first, Money::fromRupees(10), "", {}, clock.now());
        const AppTransaction secondRecord = buildRefundRecord(stale, c.second, Money::fromRupees(20), "", {}, clock.now());
        // Returns pile up from earlier cases, so the count is compared against its value before
        // this case.
        const int returnsBefore = storedReturns();
        ASSERT_TRUE(finish(refunds.issueRefund(firstRecord)).ok());
        // A refused refund must leave the source exactly as the first refund left it: total, paid
        // and notes.
        const AppTransaction between = reread(stale.id);

        const auto second = finish(refunds.issueRefund(secondRecord));
        if (!c.refusal) {
            ASSERT_TRUE(second.ok());
            EXPECT_EQ(storedReturns(), returnsBefore + 2);
            EXPECT_DOUBLE_EQ(reread(stale.id).totalAmount.rupees(), 60);
            continue;
        }
        ASSERT_FALSE(second.ok());
        EXPECT_EQ(errorMessage(second.error), c.refusal);
        EXPECT_EQ(storedReturns(), returnsBefore + 1);
        const AppTransaction after = reread(stale.id);
        EXPECT_DOUBLE_EQ(after.totalAmount.rupees(), between.totalAmount.rupees());
        EXPECT_DOUBLE_EQ(after.paidAmount.rupees(), between.paidAmount.rupees());
        EXPECT_EQ(after.notes, between.notes);
    }

    // A return made from invoice detail counts the same way.
    const AppTransaction sale = store(TransactionType::sale, {line("pen", 2, 10)}, 20, 20);
    // The record is built before the return, from the copy that still shows 2 pens. recordReturn
    // then takes 1 back, so the refund's 2 find only 1 left.
    const AppTransaction record = buildRefundRecord(sale, {{0, 2}}, Money::fromRupees(20), "", {}, clock.now());
    ASSERT_TRUE(finish(scope.extension<SalesDocuments>().recordReturn(sale.id, {1})).ok());
    const auto refused = finish(refunds.issueRefund(record));
    ASSERT_FALSE(refused.ok());
    EXPECT_EQ(errorMessage(refused.error), "pen: only 1 left to refund");
}

// The record keeps the refunded amount as its total; its paid amount is the cash that goes
// back, which is what the source's paid amount fell by.
TEST_F(TransactionRefundsTest, PaidAmountIsTheCashThatGoesBack)
{
    // The cash that goes back is the refund less the part of the total still unpaid. With 268.80
    // owed and 200 paid, 68.80 is unpaid, so a refund of 100 returns 31.20. Paid falls from 200 to
    // 168.80, matching the new total.
    const struct {
        double total, paid, refund;
        double recordPaid, sourceTotal, sourcePaid;
    } cases[] = {
        {268.80, 200, 268.80, 200, 0, 0},
        {268.80, 200, 100, 31.20, 168.80, 168.80},
        {268.80, 0, 100, 0, 168.80, 0},
        {100, 100, 30, 30, 70, 70},
    };
    for (const auto& c : cases) {
        // Two traces label each case by refund and paid amount, since the rupee figures repeat
        // across cases.
        SCOPED_TRACE(c.refund);
        SCOPED_TRACE(c.paid);
        const AppTransaction sale = store(TransactionType::sale, {line("pen", 1, c.total)}, c.total, c.paid);
        const auto issued = finish(refunds.issueRefund(buildRefundRecord(sale, {{0, 1}}, Money::fromRupees(c.refund), "", {}, clock.now())));
        ASSERT_TRUE(issued.ok());
        ASSERT_TRUE(issued.value->has_value());
        EXPECT_DOUBLE_EQ((**issued.value).totalAmount.rupees(), c.refund);
        EXPECT_DOUBLE_EQ((**issued.value).paidAmount.rupees(), c.recordPaid);
        const AppTransaction stored = reread((**issued.value).id);
        EXPECT_DOUBLE_EQ(stored.totalAmount.rupees(), c.refund);
        EXPECT_DOUBLE_EQ(stored.paidAmount.rupees(), c.recordPaid);
        const AppTransaction source = reread(sale.id);
        EXPECT_DOUBLE_EQ(source.totalAmount.rupees(), c.sourceTotal);
        EXPECT_DOUBLE_EQ(source.paidAmount.rupees(), c.sourcePaid);
    }
}

TEST_F(TransactionRefundsTest, FailingMarkerWriteLeavesTheSourceAsItWas)
{
    const AppTransaction sale = store(TransactionType::sale, {line("pen", 2, 50)}, 100, 80, "Gift");
    // This trigger aborts any update of the notes, so the marker write fails after the record and
    // the lowered totals have been written in the same transaction.
    storedRows(db(), "CREATE TRIGGER no_notes BEFORE UPDATE OF notes ON transactions "
                     "BEGIN SELECT RAISE(ABORT, 'notes are locked'); END");
    const auto issued = finish(refunds.issueRefund(buildRefundRecord(sale, {{0, 1}}, Money::fromRupees(50), "", {}, clock.now())));
    ASSERT_FALSE(issued.ok());
    const AppTransaction source = reread(sale.id);
    EXPECT_DOUBLE_EQ(source.totalAmount.rupees(), 100);
    EXPECT_DOUBLE_EQ(source.paidAmount.rupees(), 80);
    EXPECT_EQ(source.notes, "Gift");
    // The whole transaction rolls back: no RETURN row remains, and the source keeps its 100 total,
    // 80 paid and "Gift".
    EXPECT_EQ(storedReturns(), 0);
}

// Forty sales take the first forty numbers. After twenty are deleted, the next numbers must
// continue above the highest still in use, so a return, a refund and a converted quotation take
// 0041, 0042 and 0043 in turn.
TEST_F(TransactionRefundsTest, InAFileWithRowsRemovedNewDocumentsTakeNumbersAboveTheHighestInUse)
{
    QList<AppTransaction> sales;
    for (int i = 0; i < 40; ++i)
        sales << store(TransactionType::sale, {line("pen", 2, 30)}, 60, 60);
    AppTransaction quotation;
    quotation.type = TransactionType::quotation;
    quotation.status = TransactionStatus::pending;
    quotation.totalAmount = Money::fromRupees(60);
    quotation.items = {line("pen", 2, 30)};
    quotation = internals(scope).transactionRepository().insertTransaction(quotation).result();
    // Twenty documents removed by hand, as in a repaired file: INV-25-0002 to INV-25-0021.
    for (int i = 1; i <= 20; ++i)
        storedRows(db(), "DELETE FROM transactions WHERE id = ?", {sales[i].id});

    SalesDocuments& documents = scope.extension<SalesDocuments>();
    const auto returned = finish(documents.recordReturn(sales[30].id, {1}));
    ASSERT_TRUE(returned.ok());
    ASSERT_TRUE(returned.value->has_value());
    const auto refunded = finish(refunds.issueRefund(buildRefundRecord(sales[35], {{0, 1}}, Money::fromRupees(30), "Damaged", {}, clock.now())));
    ASSERT_TRUE(refunded.ok());
    ASSERT_TRUE(refunded.value->has_value());
    const auto converted = finish(documents.convertQuotation(quotation.id, PaymentMethod::cash, Money::fromRupees(60)));
    ASSERT_TRUE(converted.ok());

    EXPECT_EQ((**returned.value).record.invoiceNumber, "INV-25-0041");
    EXPECT_EQ((**refunded.value).invoiceNumber, "INV-25-0042");
    EXPECT_EQ(converted.value->invoiceNumber, "INV-25-0043");
    // No invoice number appears on more than one row after the three new documents are stored.
    EXPECT_TRUE(storedRows(db(), "SELECT invoice_number FROM transactions GROUP BY invoice_number HAVING COUNT(*) > 1")
                    .isEmpty());
}

} // namespace
