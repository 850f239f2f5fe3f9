// The invoice editor's state without its widgets: what the cart does to the totals and to
// "Paid in Full", ship-to, scans and repeated orders, when a save is refused, and what a save
// hands on.
#include "rules/invoice_editor_state.h"

#include <gtest/gtest.h>

namespace {

// A product with stock, so quantity caps apply, and with an optional GST rate and barcode for the
// scan tests.
Product stockedProduct(const QString& id, double price, double stock, double gst = 0, const QString& barcode = {})
{
    Product p;
    p.id = id;
    p.name = "Product " + id;
    p.price = Money::fromRupees(price);
    p.stock = stock;
    p.gstPercent = gst;
    p.barcode = barcode;
    p.unit = "pcs";
    return p;
}

// Fixed phone and address, which the ship-to test expects to be copied across.
Customer namedCustomer(const QString& name)
{
    Customer c;
    c.id = "c-" + name;
    c.name = name;
    c.phone = "98765 43210";
    c.address = "12 Market Road";
    return c;
}

// One fixed time, passed to prefill and beginSave, so createdAt can be compared exactly.
const QDateTime now(QDate(2025, 3, 14), QTime(11, 0));

// Traces the paid text. It is "0" before ticking. Ticking writes the total, 100 + 18 % = 118.00.
// Adding 33.50 gives 151.50. The first line at quantity 2 gives 236 + 33.50 = 269.50. Removing the
// second line gives 236.00.
TEST(InvoiceEditorStateTest, PaidInFullFollowsEveryChangeOfTheCartUntilUnticked)
{
    InvoiceEditorState state;
    state.chooseCustomer(namedCustomer("Asha"));
    state.addProduct(stockedProduct("a", 100, 10, 18));
    EXPECT_EQ(state.paidText(), "0");

    state.setPaidInFull(true);
    EXPECT_EQ(state.paidText(), "118.00");
    state.addProduct(stockedProduct("b", 33.5, 10));
    EXPECT_EQ(state.paidText(), "151.50");
    // A line edited in place by its editor.
    state.lines().all().at(0)->quantity = 2;
    // Editing a line through its pointer does not refresh the state by itself; linesEdited()
    // recomputes the total and the paid text.
    state.linesEdited();
    EXPECT_EQ(state.paidText(), "269.50");
    // Typing leaves the box ticked; the next change of the cart writes the total again.
    state.setPaidText("50");
    EXPECT_TRUE(state.isPaidInFull());
    EXPECT_TRUE(state.removeLine(state.lines().all().at(1)));
    EXPECT_EQ(state.paidText(), "236.00");

    // Unticking writes "0", and later cart changes leave it alone.
    state.setPaidInFull(false);
    EXPECT_EQ(state.paidText(), "0");
    state.addProduct(stockedProduct("c", 10, 10));
    EXPECT_EQ(state.paidText(), "0");
}

// Gross is 3 × 200 + 50 = 650. Discount is 10 % of 600 = 60, leaving a subtotal of 590. GST
// applies only to the taxed line's 540, giving 97.2, so the total is 687.2.
TEST(InvoiceEditorStateTest, TotalsAddDiscountAndGstOfEveryLine)
{
    InvoiceEditorState state;
    state.addProduct(stockedProduct("a", 200, 10, 18));
    state.addProduct(stockedProduct("b", 50, 10));
    CartLine& taxed = *state.lines().all().at(0);
    taxed.quantity = 3;
    taxed.discountPercent = 10;
    state.linesEdited();

    const InvoiceTotals t = state.totals();
    EXPECT_DOUBLE_EQ(t.gross.rupees(), 650);
    EXPECT_DOUBLE_EQ(t.discount.rupees(), 60);
    EXPECT_DOUBLE_EQ(t.subtotal.rupees(), 590);
    EXPECT_DOUBLE_EQ(t.gst.rupees(), 97.2);
    EXPECT_DOUBLE_EQ(t.total.rupees(), 687.2);
}

// While ship-to is on, choosing a customer overwrites even a ship name typed by hand.
TEST(InvoiceEditorStateTest, ShipToIsFilledFromTheCustomerOnlyWhileItIsOn)
{
    InvoiceEditorState state;
    state.chooseCustomer(namedCustomer("Asha"));
    EXPECT_EQ(state.shipName(), "");

    state.setShipTo(true);
    EXPECT_EQ(state.shipName(), "Asha");
    EXPECT_EQ(state.shipAddress(), "12 Market Road");
    EXPECT_EQ(state.shipPhone(), "98765 43210");

    state.setShipName("Asha's godown");
    state.chooseCustomer(namedCustomer("Ravi"));
    EXPECT_EQ(state.shipName(), "Ravi");

    // Off: another customer leaves what was written; walk-in clears nothing.
    state.setShipTo(false);
    state.chooseCustomer(namedCustomer("Meena"));
    EXPECT_EQ(state.shipName(), "Ravi");
    // Turning ship-to back on fills it from the current customer, Meena, and choosing walk-in
    // afterwards keeps that.
    state.setShipTo(true);
    state.chooseCustomer(std::nullopt);
    EXPECT_EQ(state.shipName(), "Meena");
}

// Product a has 2 in stock and barcode 111. Product b has none, so its code can never add a line.
TEST(InvoiceEditorStateTest, AScanAddsALineOrRaisesItsQuantityWithinTheStock)
{
    const QList<Product> products = {stockedProduct("a", 10, 2, 0, "111"), stockedProduct("b", 20, 0, 0, "222")};
    InvoiceEditorState state;
    state.chooseCustomer(namedCustomer("Asha"));
    state.setPaidInFull(true);

    InvoiceEditorState::Scan scan = state.addScannedCode(products, "111");
    EXPECT_EQ(scan.outcome.kind, ScanOutcome::added);
    EXPECT_TRUE(scan.change.added);
    ASSERT_EQ(state.cartLines().size(), 1);
    EXPECT_EQ(state.paidText(), "10.00");

    // Holding the shared pointer lets the test see that the existing line object is raised in
    // place.
    const std::shared_ptr<CartLine> held = state.lines().all().at(0);
    scan = state.addScannedCode(products, "111");
    EXPECT_FALSE(scan.change.added);
    EXPECT_EQ(scan.change.raised, QList<int>{0});
    EXPECT_EQ(held->quantity, 2);  // the editor's own line is raised, not replaced
    EXPECT_EQ(state.paidText(), "20.00");

    // At the stock nothing changes; an unknown code and an empty product change nothing either.
    scan = state.addScannedCode(products, "111");
    EXPECT_TRUE(scan.change.raised.isEmpty());
    // Unknown, out-of-stock and empty codes each report an outcome other than added and leave the
    // cart as it was.
    for (const QString& code : {QString("999"), QString("222"), QString()}) {
        scan = state.addScannedCode(products, code);
        EXPECT_NE(scan.outcome.kind, ScanOutcome::added) << code.toStdString();
        EXPECT_FALSE(scan.change.added);
    }
    EXPECT_EQ(state.cartLines().size(), 1);
    EXPECT_EQ(held->quantity, 2);
}

// Product a still exists and x does not. The kept line takes the current product but the order's
// price, GST, quantity and serial. The line for x is built from the stored item's id and name.
TEST(InvoiceEditorStateTest, ARepeatedOrderKeepsItsLinesAndStandsInForProductsThatAreGone)
{
    TransactionItem kept;
    kept.productId = "a";
    kept.productName = "Old name";
    kept.quantity = 3;
    kept.price = Money::fromRupees(90);
    kept.gstPercent = 5;
    kept.discountPercent = 10;
    kept.serialNumber = "SN-1";
    TransactionItem gone = kept;
    gone.productId = "x";
    gone.productName = "Discontinued";
    gone.gstPercent = 0;

    InvoiceEditorState state;
    state.setPaidText("500");
    // prefill resets the paid text set just before, from "500" to "0".
    state.prefill({kept, gone}, {stockedProduct("a", 100, 8, 18)}, now);
    const QList<CartLine> lines = state.cartLines();
    ASSERT_EQ(lines.size(), 2);
    EXPECT_EQ(lines[0].product.name, "Product a");  // the product as it is now...
    EXPECT_EQ(lines[0].unitPrice, Money::fromRupees(90));             // ...at the order's price and tax
    EXPECT_EQ(lines[0].quantity, 3);
    EXPECT_TRUE(lines[0].gstEnabled);
    EXPECT_EQ(lines[0].gstPercent, 5);
    EXPECT_EQ(lines[0].serialNumber, "SN-1");
    EXPECT_FALSE(lines[0].serialShown);
    EXPECT_EQ(lines[1].product.id, "x");
    EXPECT_EQ(lines[1].product.name, "Discontinued");
    EXPECT_EQ(lines[1].product.stock, 0);  // no limit on the quantity
    EXPECT_FALSE(lines[1].gstEnabled);
    EXPECT_EQ(state.paidText(), "0");
}

TEST(InvoiceEditorStateTest, ASaveIsRefusedWhileBusyWithoutLinesOrWithAnUnreadableOrNegativePaidAmount)
{
    struct Case {
        bool quotation;
        bool withLine;
        QString paid;
        InvoiceEditorState::Refusal refusal;
    };
    using R = InvoiceEditorState::Refusal;
    // A quotation without lines is refused just like an invoice. The paid text accepts spaces, ₹
    // and grouped digits. It refuses unreadable, comma-decimal, not-a-number and over-large
    // values. A quotation ignores the paid text entirely.
    const QList<Case> cases = {
        {false, false, "0", R::noLines},
        {true, false, "0", R::noLines},
        {false, true, "0", R::none},
        {false, true, "", R::none},  // empty reads as nothing paid
        {false, true, " ₹ 1,50,000 ", R::none},
        {false, true, "-20", R::refusedPaid},  // never stored as nothing paid
        {false, true, "-0.001", R::none},      // no paisa
        {false, true, "abc", R::refusedPaid},
        {false, true, "28,50", R::refusedPaid},
        {false, true, "nan", R::refusedPaid},
        {false, true, "1e17", R::refusedPaid},
        {true, true, "abc", R::none},  // a quotation records no payment
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.paid.toStdString() + (c.quotation ? " quotation" : " invoice"));
        InvoiceEditorState state(c.quotation);
        if (c.withLine)
            state.addProduct(stockedProduct("a", 10, 5));
        state.setPaidText(c.paid);
        EXPECT_EQ(state.checkSave(), c.refusal);
    }

    // beginSave makes later checks report busy until saveEnded is called.
    InvoiceEditorState state;
    state.addProduct(stockedProduct("a", 10, 5));
    state.beginSave(now);
    EXPECT_EQ(state.checkSave(), R::busy);
    state.saveEnded();
    EXPECT_EQ(state.checkSave(), R::none);
}

// The total is 100 + 18 % on a, plus 40 × 2.5 on b, which is 218; paying 100 leaves it pending.
// Notes and address are trimmed. The ship name comes from the customer because ship-to is on. Each
// line lowers stock by its quantity, in cart order.
TEST(InvoiceEditorStateTest, ASaleHandsOnItsTransactionAndTheStockEachLineLowers)
{
    InvoiceEditorState state;
    state.chooseCustomer(namedCustomer("Asha"));
    state.addProduct(stockedProduct("a", 100, 10, 18));
    state.addProduct(stockedProduct("b", 40, 10));
    state.lines().all().at(1)->quantity = 2.5;
    state.linesEdited();
    state.setPaidText("100");
    state.setPaymentMethod(PaymentMethod::upi);
    state.setNotes("  deliver by noon  ");
    state.setShipTo(true);
    state.setShipAddress("  Shop 4, Main Bazaar  ");

    const InvoiceEditorState::Save save = state.beginSave(now);
    EXPECT_TRUE(state.isSaving());
    const AppTransaction& t = save.transaction;
    EXPECT_EQ(t.type, TransactionType::sale);
    EXPECT_EQ(t.partyId, "c-Asha");
    EXPECT_EQ(t.partyName, "Asha");
    EXPECT_DOUBLE_EQ(t.totalAmount.rupees(), 218);
    EXPECT_DOUBLE_EQ(t.paidAmount.rupees(), 100);
    EXPECT_EQ(t.status, TransactionStatus::pending);
    EXPECT_EQ(t.paymentMethod, PaymentMethod::upi);
    EXPECT_EQ(t.notes, "deliver by noon");
    EXPECT_EQ(t.shippingName, "Asha");
    EXPECT_EQ(t.shippingAddress, "Shop 4, Main Bazaar");
    EXPECT_EQ(t.createdAt, now);
    ASSERT_EQ(t.items.size(), 2);
    EXPECT_EQ(t.items[1].quantity, 2.5);
    const QList<QPair<QString, double>> lowered = {{"a", 1.0}, {"b", 2.5}};
    EXPECT_EQ(save.stockDecreases, lowered);
}

// A walk-in (no customer chosen) is stored as paying the full 100 and completed, whatever amount
// was typed.
TEST(InvoiceEditorStateTest, AWalkInPaysInFullAndAQuotationMovesNoStockAndRecordsNoPayment)
{
    InvoiceEditorState sale;
    sale.addProduct(stockedProduct("a", 100, 10));
    sale.setPaidText("10");
    const AppTransaction walkIn = sale.beginSave(now).transaction;
    EXPECT_TRUE(walkIn.partyId.isEmpty());
    EXPECT_DOUBLE_EQ(walkIn.paidAmount.rupees(), 100);
    EXPECT_EQ(walkIn.status, TransactionStatus::completed);

    // A quotation with 100 typed still stores nothing paid, no payment method and no stock change.
    InvoiceEditorState quotation(true);
    quotation.chooseCustomer(namedCustomer("Asha"));
    quotation.addProduct(stockedProduct("a", 100, 10));
    quotation.setPaidText("100");
    const InvoiceEditorState::Save save = quotation.beginSave(now);
    EXPECT_EQ(save.transaction.type, TransactionType::quotation);
    EXPECT_EQ(save.transaction.status, TransactionStatus::pending);
    EXPECT_DOUBLE_EQ(save.transaction.paidAmount.rupees(), 0);
    EXPECT_FALSE(save.transaction.paymentMethod.has_value());
    EXPECT_TRUE(save.stockDecreases.isEmpty());
}

// Removing the same pointer a second time returns false and leaves b as the only line.
TEST(InvoiceEditorStateTest, ALineRemovedTwiceIsRemovedOnce)
{
    InvoiceEditorState state;
    state.addProduct(stockedProduct("a", 10, 5));
    state.addProduct(stockedProduct("b", 20, 5));
    const std::shared_ptr<CartLine> first = state.lines().all().at(0);
    EXPECT_TRUE(state.removeLine(first));
    EXPECT_FALSE(state.removeLine(first));
    ASSERT_EQ(state.cartLines().size(), 1);
    EXPECT_EQ(state.cartLines().at(0).product.id, "b");
}

} // namespace
