// Line amounts, invoice totals, the editor's number texts and the stored transaction, as tables.
#include "core/utils/formatters.h"
#include "rules/invoice_math.h"

#include <gtest/gtest.h>

namespace {

// Fills the SKU, unit, description and warranty that the stored item carries over; the SKU becomes
// the item's hsnCode.
Product pricedProduct(const QString& id, double price, double stock = 10, double gst = 0)
{
    Product p;
    p.id = id;
    p.name = "Item " + id;
    p.price = Money::fromRupees(price);
    p.stock = stock;
    p.gstPercent = gst;
    p.sku = "SKU-" + id;
    p.unit = "box";
    p.description = "Desc " + id;
    p.warrantyInfo = "1 year";
    return p;
}

// Builds a line at the given quantity, discount and GST. Its price is read the way the editor
// reads typed text, so 33.333 becomes 33.33; an unreadable text would fall back to zero.
CartLine mathLine(double quantity, double price, double discount, bool gstOn, double gst)
{
    CartLine l = CartLine::forProduct(pricedProduct("p", price));
    // The line's own price, as the editor holds what was typed: in whole paise.
    l.unitPrice = readUnitPriceText(QString::number(price), Money());
    l.quantity = quantity;
    l.discountPercent = discount;
    l.gstEnabled = gstOn;
    l.gstPercent = gst;
    return l;
}

// Expected values for one line: the discount, the total after discount and before GST, the GST on
// that total, the net amount, and the breakdown text.
struct LineCase {
    const char* name;
    double quantity, price, discount;
    bool gstOn;
    double gst;
    double discountAmount, total, gstAmount, net;
    const char* breakdown;
};

// Worked example: 2 × 100 = 200, less 10 % (20) gives 180, plus 18 % GST of 32.40 gives a net of
// 212.40. Fractional case: 2.5 × 40 = 100, less 12.5 % gives 87.50; 5 % GST is 4.375, rounded to
// 4.38, for a net of 91.88. The breakdown leaves out a zero discount, and GST that is off or at 0
// %.
const LineCase lineCases[] = {
    {"worked example", 2, 100, 10, true, 18, 20, 180, 32.4, 212.4, "2×₹100.00  -10% disc  +18% GST  = ₹212.40"},
    {"plain line", 3, 50, 0, false, 0, 0, 150, 0, 150, "3×₹50.00  = ₹150.00"},
    {"full discount", 1, 80, 100, true, 18, 80, 0, 0, 0, "1×₹80.00  -100% disc  +18% GST  = ₹0.00"},
    {"GST kept but switched off", 2, 10, 0, false, 18, 0, 20, 0, 20, "2×₹10.00  = ₹20.00"},
    {"GST on at 0 %", 1, 10, 0, true, 0, 0, 10, 0, 10, "1×₹10.00  = ₹10.00"},
    {"fractional quantity", 2.5, 40, 12.5, true, 5, 12.5, 87.5, 4.38, 91.88,
     "2.5×₹40.00  -12.50% disc  +5% GST  = ₹91.88"},
    {"price typed below a paisa", 3, 33.333, 0, false, 0, 0, 99.99, 0, 99.99, "3×₹33.33  = ₹99.99"},
};

} // namespace

// GST and net pass through a rounding, so they are compared within 1e-9; discount and total are
// compared exactly.
TEST(InvoiceMath, LineAmountsAndBreakdown)
{
    for (const LineCase& c : lineCases) {
        SCOPED_TRACE(c.name);
        const CartLine l = mathLine(c.quantity, c.price, c.discount, c.gstOn, c.gst);
        EXPECT_DOUBLE_EQ(l.discountAmount().rupees(), c.discountAmount);
        EXPECT_DOUBLE_EQ(l.total().rupees(), c.total);
        EXPECT_NEAR(l.gstAmount().rupees(), c.gstAmount, 1e-9);
        EXPECT_NEAR(l.netAmount().rupees(), c.net, 1e-9);
        EXPECT_EQ(lineBreakdownText(l), QString::fromUtf8(c.breakdown));
    }
}

// A new line starts at one unit at the product's price, with no discount and no serial. GST is on
// only when the product has a nonzero rate.
TEST(InvoiceMath, NewLineFromProduct)
{
    const CartLine taxed = CartLine::forProduct(pricedProduct("a", 250, 4, 12));
    EXPECT_EQ(taxed.quantity, 1);
    EXPECT_EQ(taxed.unitPrice, Money::fromRupees(250));
    EXPECT_TRUE(taxed.gstEnabled);
    EXPECT_EQ(taxed.gstPercent, 12);
    EXPECT_EQ(taxed.discountPercent, 0);
    EXPECT_FALSE(taxed.serialShown);
    EXPECT_TRUE(taxed.serialNumber.isEmpty());
    EXPECT_FALSE(CartLine::forProduct(pricedProduct("b", 10, 4, 0)).gstEnabled);
}

TEST(InvoiceMath, TotalsSumTheLinesAsTheyAreStored)
{
    // Each line in paise, as stored: 3 x 33.33 is 99.99; GST 18 % of 77.37 (13.9266) is 13.93 twice.
    const QList<CartLine> lines {mathLine(2, 100, 10, true, 18), mathLine(3, 33.333, 0, false, 0), mathLine(1, 77.37, 0, true, 18),
                                 mathLine(1, 77.37, 0, true, 18)};
    // Gross is 200 + 99.99 + 154.74. GST is 32.40 + 2 × 13.93 = 60.26. The total is 180 + 99.99 +
    // 154.74 + 60.26 = 494.99.
    const InvoiceTotals t = InvoiceTotals::of(lines);
    EXPECT_DOUBLE_EQ(t.gross.rupees(), 200 + 99.99 + 154.74);
    EXPECT_DOUBLE_EQ(t.discount.rupees(), 20);
    EXPECT_DOUBLE_EQ(t.subtotal.rupees(), 180 + 99.99 + 154.74);
    EXPECT_DOUBLE_EQ(t.gst.rupees(), 32.4 + 27.86);
    EXPECT_DOUBLE_EQ(t.total.rupees(), 494.99);
    Money stored;
    // Each line's net must equal its stored item's total plus GST, and the stored items must sum
    // to the invoice total, so no paisa is lost between the screen and storage.
    for (const CartLine& l : lines) {
        const TransactionItem item = l.toItem();
        stored += item.total + item.gstAmount;
        EXPECT_EQ(l.netAmount(), item.total + item.gstAmount);
    }
    EXPECT_EQ(stored, t.total);
    // A GST on a half paisa (4.375) goes up, never truncated.
    EXPECT_DOUBLE_EQ(mathLine(2.5, 40, 12.5, true, 5).toItem().gstAmount.rupees(), 4.38);
    EXPECT_DOUBLE_EQ(InvoiceTotals::of({mathLine(2.5, 40, 12.5, true, 5)}).total.rupees(), 91.88);

    // No lines give zero totals, equal to a default Money.
    const InvoiceTotals empty = InvoiceTotals::of({});
    EXPECT_EQ(empty.total, Money::fromRupees(0));
    EXPECT_EQ(empty.gross, Money());
}

TEST(InvoiceMath, FieldTexts)
{
    struct Rate { const char* text; std::optional<double> percent; };
    // Percent text: empty reads as 0, spaces and a trailing "%" are accepted, and 100 is the
    // ceiling. Values above 100, negative, unreadable, nan and inf give no value.
    const Rate percents[] = {{"150", std::nullopt}, {"-5", std::nullopt}, {"abc", std::nullopt}, {"", 0},
                             {"12.5", 12.5}, {" 18 ", 18}, {"10%", 10}, {"18 %", 18}, {"nan", std::nullopt},
                             {"inf", std::nullopt}, {"100", 100}};
    for (const Rate& c : percents) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(readPercentText(c.text), c.percent);
    }

    // The unit price falls back to the passed price when the text is empty, unreadable or
    // negative, but "0" is read as zero.
    EXPECT_EQ(readUnitPriceText("", Money::fromRupees(75)), Money::fromRupees(75));
    EXPECT_EQ(readUnitPriceText("abc", Money::fromRupees(75)), Money::fromRupees(75));
    EXPECT_EQ(readUnitPriceText("-20", Money::fromRupees(75)), Money::fromRupees(75));
    EXPECT_EQ(readUnitPriceText("0", Money::fromRupees(75)), Money());
    EXPECT_EQ(readUnitPriceText("99.5", Money::fromRupees(75)), Money::fromRupees(99.5));

    struct Case { const char* text; double percent; };
    // The paid text reads unreadable, negative and infinite values as zero, and keeps an amount
    // above any total, such as 150.
    const Case paid[] = {{"abc", 0}, {"-50", 0}, {"150", 150}, {"", 0}, {"12.34", 12.34}, {"inf", 0}};
    for (const Case& c : paid) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(readPaidAmountText(c.text), Money::fromRupees(c.percent));
    }
}

TEST(InvoiceMath, NumberTexts)
{
    // Prices and rates in the line's fields; quantities are written as everywhere (formatQuantity).
    struct Case { double value; const char* line; };
    // Whole values print without decimals and others with two, so 2.5 becomes "2.50".
    const Case cases[] = {{3, "3"}, {2.5, "2.50"}, {2.25, "2.25"}, {0.01, "0.01"}, {10, "10"}, {1.5, "1.50"}, {-20, "-20"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value);
        EXPECT_EQ(lineNumberText(c.value), c.line);
    }
    // paidInFullText writes two decimals; 100.005 shows as "100.01".
    EXPECT_EQ(paidInFullText(Money::fromRupees(212.4)), "212.40");
    EXPECT_EQ(paidInFullText(Money::fromRupees(100.005)), "100.01");
}

TEST(InvoiceMath, QuantityCommit)
{
    struct Case {
        const char* text;
        double current, maximum;
        std::optional<double> quantity;
        bool exceeded;
    };
    // No quantity is given for zero, negative, unreadable or unchanged text (2 with current 2).
    // "0.001" commits as 0.01. Above a positive maximum the value is clamped and flagged, so 7
    // with a maximum of 5 gives 5. A maximum of 0 or below sets no limit, and exactly 5 against a
    // maximum of 5 is not an excess.
    const Case cases[] = {
        {"0", 2, 5, std::nullopt, false},     {"-1", 2, 5, std::nullopt, false}, {"x", 2, 5, std::nullopt, false},
        {"0.001", 2, 5, 0.01, false},         {"7", 2, 5, 5, true},              {"7", 2, 2.5, 2.5, true},
        {"4", 2, 5, 4, false},                {"2.25", 1, 0, 2.25, false},       {"500", 1, 0, 500, false},
        {"500", 1, -3, 500, false},           {"2", 2, 5, std::nullopt, false},  {"5", 2, 5, 5, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const QuantityCommit commit = commitQuantityText(c.text, c.current, c.maximum);
        EXPECT_EQ(commit.quantity, c.quantity);
        EXPECT_EQ(commit.exceededMaximum, c.exceeded);
    }
    // A quantity typed with two decimals survives leaving the field: its own text changes nothing.
    EXPECT_FALSE(commitQuantityText(formatQuantity(2.25), 2.25, 0).quantity);
}

TEST(InvoiceMath, BuiltTransaction)
{
    Customer asha;
    asha.id = "c1";
    asha.name = "Asha";

    const CartLine taxed = mathLine(2, 100, 10, true, 18);
    CartLine serial = CartLine::forProduct(pricedProduct("s", 50));
    serial.serialNumber = "IMEI-1";
    serial.serialShown = false;  // hidden, still stored

    struct Case {
        const char* name;
        bool quotation;
        bool customer;
        const char* paidText;
        TransactionType type;
        TransactionStatus status;
        double paid;
        std::optional<PaymentMethod> method;
    };
    const double total = 212.4 + 50;
    const Case cases[] = {
        {"walk-in pays the total whatever was typed", false, false, "5", TransactionType::sale,
         TransactionStatus::completed, total, PaymentMethod::upi},
        {"customer pays part", false, true, "100", TransactionType::sale, TransactionStatus::pending, 100,
         PaymentMethod::upi},
        {"customer overpays", false, true, "400", TransactionType::sale, TransactionStatus::completed, 400,
         PaymentMethod::upi},
        {"unreadable paid", false, true, "abc", TransactionType::sale, TransactionStatus::pending, 0,
         PaymentMethod::upi},
        {"negative paid", false, true, "-300", TransactionType::sale, TransactionStatus::pending, 0,
         PaymentMethod::upi},
        {"paid in full text", false, true, "262.40", TransactionType::sale, TransactionStatus::completed, 262.4,
         PaymentMethod::upi},
        {"quotation", true, true, "500", TransactionType::quotation, TransactionStatus::pending, 0, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        InvoiceDraft draft;
        draft.quotation = c.quotation;
        if (c.customer)
            draft.customer = asha;
        draft.lines = {taxed, serial};
        draft.paidAmountText = c.paidText;
        draft.paymentMethod = PaymentMethod::upi;
        // Notes and the ship-to fields carry spaces and a newline, so the test sees them trimmed.
        draft.notes = "  thanks \n";
        draft.shipTo = true;
        draft.shipToName = " Asha ";
        draft.shipToAddress = " 1 Road ";
        draft.shipToPhone = " 98 ";
        const AppTransaction t = buildInvoiceTransaction(draft);
        EXPECT_EQ(t.type, c.type);
        EXPECT_EQ(t.status, c.status);
        EXPECT_NEAR(t.paidAmount.rupees(), c.paid, 1e-9);
        EXPECT_EQ(t.paymentMethod, c.method);
        EXPECT_NEAR(t.totalAmount.rupees(), total, 1e-9);
        EXPECT_EQ(t.partyId, c.customer ? "c1" : "");
        EXPECT_EQ(t.partyName, c.customer ? "Asha" : "");
        EXPECT_EQ(t.partyType, "");
        EXPECT_EQ(t.notes, "thanks");
        EXPECT_EQ(t.shippingName, "Asha");
        EXPECT_EQ(t.shippingAddress, "1 Road");
        EXPECT_EQ(t.shippingPhone, "98");
        ASSERT_EQ(t.items.size(), 2);
        const TransactionItem& first = t.items[0];
        // The item copies the product's id, its SKU as hsnCode, its unit, description and
        // warranty, together with the line's amounts.
        EXPECT_EQ(first.productId, "p");
        EXPECT_EQ(first.hsnCode, "SKU-p");
        EXPECT_EQ(first.unit, "box");
        EXPECT_EQ(first.description, "Desc p");
        EXPECT_EQ(first.warrantyInfo, "1 year");
        EXPECT_EQ(first.gstPercent, 18);
        EXPECT_NEAR(first.gstAmount.rupees(), 32.4, 1e-9);
        EXPECT_EQ(first.total, Money::fromRupees(180));
        EXPECT_EQ(first.discountPercent, 10);
        EXPECT_EQ(first.discountAmount, Money::fromRupees(20));
        EXPECT_EQ(t.items[1].serialNumber, "IMEI-1");
    }
}

TEST(InvoiceMath, StatusComparesPaise)
{
    // A total with a fraction of a paisa is still paid in full by the text "Paid in Full" writes.
    Customer c;
    c.id = "c";
    c.name = "C";
    InvoiceDraft draft;
    draft.customer = c;
    // The price 100.005 is read into whole paise, and the paid text is written from the same
    // total. The two therefore agree in paise and the sale is completed, while "99.99" leaves it
    // pending.
    draft.lines = {mathLine(1, 100.005, 0, false, 0)};
    draft.paidAmountText = paidInFullText(InvoiceTotals::of(draft.lines).total);
    EXPECT_EQ(buildInvoiceTransaction(draft).status, TransactionStatus::completed);

    draft.paidAmountText = "99.99";
    EXPECT_EQ(buildInvoiceTransaction(draft).status, TransactionStatus::pending);

    // Turned-off ship-to is not saved; GST switched off stores 0 %.
    draft.shipTo = false;
    draft.shipToName = "X";
    CartLine off = mathLine(1, 10, 0, false, 18);
    draft.lines = {off};
    const AppTransaction t = buildInvoiceTransaction(draft);
    EXPECT_EQ(t.shippingName, "");
    EXPECT_EQ(t.items[0].gstPercent, 0);
}
