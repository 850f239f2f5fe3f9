/*
 * Checks the rules behind returning part of a sale and taking money for it. These cover reading
 * and removing the refund links kept in a sale's notes, and the quantities and amount already
 * given back through linked return records. They also cover how a typed return quantity is read,
 * the plan a return makes, how a payment amount is read and applied, and how a quotation becomes a
 * sale. The helpers item and document build bare transactions carrying only what each rule reads.
 */
#include "rules/quotation_conversion.h"
#include "rules/refund_markers.h"
#include "rules/sale_payments.h"
#include "core/utils/formatters.h"
#include "rules/sale_returns.h"

#include <gtest/gtest.h>

namespace {

TEST(RefundMarkers, NotesLoseTheirMarkersAndTheIdsComeOutInOrder)
{
    struct Case {
        QString notes;
        QString shown;
        QStringList ids;
    };
    // Only well-formed markers count: ids come out in order with blanks trimmed, and their lines
    // leave the notes. A marker with an empty id or without a colon stays in the notes and yields
    // no id.
    const Case cases[] = {
        {"", "", {}},
        {"Deliver by Friday", "Deliver by Friday", {}},
        {"[Refund: abc]", "", {"abc"}},
        {"Fragile\n[Refund: a1]\n[Refund:b2 ]", "Fragile", {"a1", "b2"}},
        {"[Refund:]\nkeep [Refund  x]", "[Refund:]\nkeep [Refund  x]", {}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(notesWithoutRefundMarkers(c.notes), c.shown) << c.notes.toStdString();
        EXPECT_EQ(refundMarkerIds(c.notes), c.ids) << c.notes.toStdString();
    }
    EXPECT_EQ(refundMarkerIds(refundMarker("r-9")), QStringList({"r-9"}));
}

TransactionItem item(const QString& productId, double quantity)
{
    TransactionItem line;
    line.productId = productId;
    line.productName = productId;
    line.quantity = quantity;
    return line;
}

AppTransaction document(const QString& id, TransactionType type, QList<TransactionItem> items, const QString& notes = {})
{
    AppTransaction t;
    t.id = id;
    t.type = type;
    t.items = items;
    t.notes = notes;
    return t;
}

TEST(GivenBack, LinkedReturnsSpreadOverTheProductsLinesInOrder)
{
    // The notes link r1 twice, yet it is counted once.
    const AppTransaction sale = document("s", TransactionType::sale,
                                         {item("cup", 2), item("pot", 1), item("cup", 3)},
                                         "[Refund: r1]\n[Refund: r2]\n[Refund: r1]");
    const QList<AppTransaction> records = {
        document("r1", TransactionType::returnTx, {item("cup", 3)}),
        document("r2", TransactionType::returnTx, {item("cup", 1), item("pot", 1)}),
        document("r3", TransactionType::returnTx, {item("cup", 5)}), // not linked
        document("r2x", TransactionType::sale, {item("pot", 1)}),    // not a return
    };
    // Cups given back are 3 from r1 and 1 from r2, 4 in all, filled into the cup lines in order:
    // the first takes its 2 and the other cup line the remaining 2. The pot line takes r2's pot.
    // Returnable is sold minus given back.
    EXPECT_EQ(givenBackQuantities(sale, records), QList<double>({2, 1, 2}));
    EXPECT_EQ(returnableQuantities(sale, givenBackQuantities(sale, records)), QList<double>({0, 0, 1}));
    EXPECT_EQ(givenBackQuantities(sale, {}), QList<double>({0, 0, 0}));

    // What they took off the total: each linked return once, whatever else was read.
    QList<AppTransaction> priced = records;
    // Totals for r1, r2, r3 and r2x in that order. The appended copy of r1 checks that it is not
    // counted twice, so only 120.50 + 80.25 = 200.75 goes back.
    const double totals[] = {120.50, 80.25, 999, 999};
    for (qsizetype i = 0; i < priced.size(); ++i)
        priced[i].totalAmount = Money::fromRupees(totals[i]);
    priced.append(priced.first());
    EXPECT_DOUBLE_EQ(amountGivenBack(sale, priced).rupees(), 200.75);
    EXPECT_DOUBLE_EQ(amountGivenBack(sale, {}).rupees(), 0);
}

TEST(ReturnQuantityEntry, TextIsReadHeldToWhatIsLeftAndShownAsStoredOrRefused)
{
    struct Case {
        QString text;
        double remaining;
        std::optional<double> read;
        QString shown;
    };
    // Text above what remains is held to it, empty text reads as 0, and a value is rounded to two
    // places. Negative, unreadable or NaN text and grouping commas give no value.
    const Case cases[] = {
        {"2", 3, 2, "2"},        {"5", 3, 3, "3"},       {"", 3, 0, "0"},     {"abc", 3, std::nullopt, ""},
        {"-1", 3, std::nullopt, ""}, {"1.5", 3, 1.5, "1.5"}, {"1.257", 3, 1.26, "1.26"}, {"nan", 3, std::nullopt, ""},
        {"1,0,0", 3, std::nullopt, ""}, {"2.5", 2.5, 2.5, "2.5"},
    };
    for (const Case& c : cases) {
        const std::optional<double> read = readReturnQuantity(c.text, c.remaining);
        EXPECT_EQ(read, c.read) << c.text.toStdString();
        if (read) {
            EXPECT_EQ(formatQuantity(*read), c.shown) << c.text.toStdString();
        }
    }
}

TEST(ReturnPlanning, OnlyReturnedLinesDecideRefundedAndTheAmountNeverPassesTheTotal)
{
    AppTransaction sale = document("s", TransactionType::sale, {item("cup", 2), item("pot", 1)});
    sale.items[0].total = Money::fromRupees(100);
    sale.items[1].total = Money::fromRupees(60);
    sale.totalAmount = Money::fromRupees(160);

    // The lists hold the quantities already given back and the quantities chosen now, one per
    // line. Both cups back marks the sale refunded though the pot stays, and the amount is the cup
    // line's 100.
    const auto cupsOnly = planReturn(sale, {0, 0}, {2, 0}, {});
    ASSERT_TRUE(cupsOnly);
    EXPECT_TRUE(cupsOnly->sourceRefunded);
    EXPECT_DOUBLE_EQ(cupsOnly->amount.rupees(), 100);
    EXPECT_EQ(cupsOnly->record.items.size(), 1);

    const auto oneCup = planReturn(sale, {0, 0}, {1, 0}, {});
    ASSERT_TRUE(oneCup);
    EXPECT_FALSE(oneCup->sourceRefunded);

    // A total lowered by an earlier refund caps what goes back.
    sale.totalAmount = Money::fromRupees(30);
    const auto capped = planReturn(sale, {0, 0}, {1, 0}, {});
    ASSERT_TRUE(capped);
    EXPECT_DOUBLE_EQ(capped->amount.rupees(), 30);

    // Nothing chosen gives no plan. 1 already back plus 2 chosen exceeds the 2 cups sold, and that
    // throws.
    EXPECT_FALSE(planReturn(sale, {0, 0}, {0, 0}, {}));
    EXPECT_THROW(planReturn(sale, {1, 0}, {2, 0}, {}), std::exception);
}

TEST(PaymentEntry, UnreadableZeroAndNegativeWriteNothingAndOverpaymentPaysTheTotal)
{
    // 0.001 is refused along with zero, negative, empty, letter and infinite text.
    for (const QString text : {"", "abc", "0", "-5", "0.001", "inf"})
        EXPECT_FALSE(readPaymentAmount(text)) << text.toStdString();
    EXPECT_EQ(readPaymentAmount(" 250.5 "), Money::fromRupees(250.5));

    AppTransaction sale;
    sale.totalAmount = Money::fromRupees(500);
    sale.paidAmount = Money::fromRupees(100);
    // 100 paid + 150 = 250. 100 + 1000 would pass the 500 total, so paid becomes the total.
    EXPECT_DOUBLE_EQ(paidAfterPayment(sale, Money::fromRupees(150)).rupees(), 250);
    EXPECT_DOUBLE_EQ(paidAfterPayment(sale, Money::fromRupees(1000)).rupees(), 500);
}

TEST(QuotationConversion, AmountPaidDecidesTheStatus)
{
    struct Case {
        QString text;
        double paid;
        TransactionStatus status;
    };
    // A paid amount of at least the 118 total completes the sale and is kept even above it.
    // Unreadable or negative text pays 0 and leaves the sale pending.
    const Case cases[] = {
        {"118.00", 118, TransactionStatus::completed},
        {"0", 0, TransactionStatus::pending},
        {"abc", 0, TransactionStatus::pending},
        {"-40", 0, TransactionStatus::pending},
        {"200", 200, TransactionStatus::completed},
        {"117.99", 117.99, TransactionStatus::pending},
    };
    AppTransaction quotation = document("q", TransactionType::quotation, {item("cup", 1)});
    quotation.totalAmount = Money::fromRupees(118);
    quotation.invoiceNumber = "QUO-25-0003";
    for (const Case& c : cases) {
        const AppTransaction sale = saleFromQuotation(quotation, PaymentMethod::card, readConversionAmount(c.text), {});
        EXPECT_DOUBLE_EQ(sale.paidAmount.rupees(), c.paid) << c.text.toStdString();
        EXPECT_EQ(sale.status, c.status) << c.text.toStdString();
        EXPECT_EQ(sale.notes, "Converted from QUO-25-0003");
    }
}

} // namespace
