// The refund record a refund of chosen lines makes, and the markers its notes carry.
#include "rules/refund_records.h"

#include <gtest/gtest.h>

namespace {

// A sold line whose total is quantity times price. GST, unit and HSN code are set so the record
// test can show which of them a refund line drops.
TransactionItem line(const QString& name, double quantity, double price, double gst = 0)
{
    TransactionItem item;
    item.productId = "id-" + name;
    item.productName = name;
    item.quantity = quantity;
    item.price = Money::fromRupees(price);
    item.total = Money::fromRupees(quantity * price);
    item.gstAmount = Money::fromRupees(gst);
    item.unit = "pcs";
    item.hsnCode = "8517";
    return item;
}

TEST(RefundRecords, PhotoMarkersComeOutInOrderAndLeaveTheNotesWithTheRefundLinks)
{
    const QString notes = "Refund for INV-25-0001 — [photo: /a/one.jpg ] — [photo:/b/two.jpg]\n[Refund: r1]";
    // Paths come out in the order they appear in the notes, with blanks inside the marker trimmed.
    // A path written by photoMarker reads back whole, spaces included, and an empty marker gives
    // no path.
    EXPECT_EQ(photoMarkerPaths(notes), QStringList({"/a/one.jpg", "/b/two.jpg"}));
    EXPECT_EQ(photoMarkerPaths(photoMarker("/x y/z.jpg")), QStringList({"/x y/z.jpg"}));
    EXPECT_TRUE(photoMarkerPaths("[photo:]").isEmpty());
    // Both refund links and photo markers are removed, along with blanks and line breaks left at
    // either end.
    EXPECT_EQ(notesWithoutDocumentMarkers("Deliver by Friday\n[Refund: r1]\n[photo:/p.jpg]"), "Deliver by Friday");
    EXPECT_EQ(notesWithoutDocumentMarkers("[Refund: r1]\n[photo:/p.jpg]"), "");
    EXPECT_EQ(notesWithoutDocumentMarkers(" a\nb [photo:/p.jpg]\n"), "a\nb");
}

TEST(RefundRecords, LineAmountIsTheChosenShareOfTheLineWithItsGst)
{
    struct Case {
        TransactionItem item;
        double quantity;
        double amount;
    };
    // The amount is the chosen share of the line total plus its GST, in paise. Taking 1 of 3 from
    // 300 with 54 GST gives 354 / 3 = 118, and a third of 10.00 gives 3.33. A line sold at
    // quantity 0 gives 0 rather than dividing by it.
    const Case cases[] = {
        {line("Pen", 3, 10), 2, 20},
        {line("Pen", 3, 100, 54), 3, 354},  // the GST goes back with the goods
        {line("Pen", 3, 100, 54), 1, 118},
        {line("Pen", 3, 10), 0.5, 5},        // one sixth of the line
        {line("Pen", 3, 10.0 / 3), 1, 3.33}, // a third of 10.00, in paise
        {line("Pen", 0, 10), 1, 0},          // no quantity sold: nothing to give back
        {line("Pen", 3, 10), 0, 0},
    };
    for (const Case& c : cases)
        EXPECT_DOUBLE_EQ(refundLineAmount(c.item, c.quantity).rupees(), c.amount) << c.item.quantity << " " << c.quantity;
}

TEST(RefundRecords, RecordCopiesThePartyPointsBackAndSpellsOutItsNotes)
{
    AppTransaction sale;
    sale.id = "sale-1";
    sale.invoiceNumber = "INV-25-0007";
    sale.type = TransactionType::sale;
    sale.partyId = "c1";
    sale.partyName = "Asha";
    sale.partyType = "";
    sale.items = {line("Pen", 2, 10), line("Ink", 3, 20, 6), line("Cap", 1, 5)};
    const QDateTime now(QDate(2025, 3, 5), QTime(15, 7));

    const AppTransaction record = buildRefundRecord(sale, {{1, 1}, {0, 2}, {2, 0}}, Money::fromRupees(40), " Damaged ",
                                                    {"/img/a.jpg"}, now);
    EXPECT_EQ(record.type, TransactionType::returnTx);
    EXPECT_EQ(record.status, TransactionStatus::refunded);
    EXPECT_EQ(record.referenceId, "sale-1");
    EXPECT_EQ(record.partyId, "c1");
    EXPECT_EQ(record.partyName, "Asha");
    // The record is built without id, invoice number or payment method.
    EXPECT_TRUE(record.id.isEmpty());
    EXPECT_TRUE(record.invoiceNumber.isEmpty());
    EXPECT_FALSE(record.paymentMethod.has_value());
    EXPECT_DOUBLE_EQ(record.totalAmount.rupees(), 40);
    EXPECT_DOUBLE_EQ(record.paidAmount.rupees(), 40);
    EXPECT_EQ(record.createdAt, now);
    // Lines in the order chosen, the one at 0 left out, each at its amount; nothing else copied.
    ASSERT_EQ(record.items.size(), 2);
    EXPECT_EQ(record.items[0].productName, "Ink");
    EXPECT_DOUBLE_EQ(record.items[0].quantity, 1);
    EXPECT_DOUBLE_EQ(record.items[0].price.rupees(), 20);
    EXPECT_DOUBLE_EQ(record.items[0].total.rupees(), 22);
    EXPECT_DOUBLE_EQ(record.items[0].gstAmount.rupees(), 0);
    EXPECT_TRUE(record.items[0].unit.isEmpty());
    EXPECT_TRUE(record.items[0].hsnCode.isEmpty());
    EXPECT_EQ(record.items[1].productId, "id-Pen");
    EXPECT_DOUBLE_EQ(record.items[1].total.rupees(), 20);
    // The reason stays as typed.
    EXPECT_EQ(record.notes, "Refund for INV-25-0007 — Items: Ink x1, Pen x2 —  Damaged  — [photo:/img/a.jpg]");

    // With no invoice number the sale id names the sale. An empty reason leaves its part out, and
    // with no lines chosen the Items part is left out too.
    sale.invoiceNumber.clear();
    EXPECT_EQ(buildRefundRecord(sale, {{0, 1.5}}, Money::fromRupees(15), "", {}, now).notes, "Refund for sale-1 — Items: Pen x1");
    EXPECT_EQ(buildRefundRecord(sale, {}, Money::fromRupees(15), "", {"/p.jpg"}, now).notes, "Refund for sale-1 — [photo:/p.jpg]");
}

TEST(RefundRecords, HistoryLabelPrefersTheNumberThenAShortId)
{
    AppTransaction numbered;
    numbered.invoiceNumber = "INV-25-0009";
    AppTransaction unnumbered;
    const QString uuid = "3f2a9c1e-8b7d-4e6f-9a0b-1c2d3e4f5a6b";
    // The invoice number wins when there is one. Otherwise the 36-character id is cut to its first
    // eight characters in upper case, while the eight-character short-id comes back unchanged.
    EXPECT_EQ(refundHistoryLabel(uuid, numbered), "INV-25-0009");
    EXPECT_EQ(refundHistoryLabel(uuid, unnumbered), "3F2A9C1E");
    EXPECT_EQ(refundHistoryLabel(uuid, std::nullopt), "3F2A9C1E");
    EXPECT_EQ(refundHistoryLabel("short-id", std::nullopt), "short-id");
}

} // namespace
