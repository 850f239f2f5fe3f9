// The invoice editor over a real database: what an invoice and a quotation store, the
// failures, scanning, the pickers and the two layouts.
#include "invoice_editor_fixture.h"

#include "ui/kit/bottom_sheet.h"
#include "core/utils/formatters.h"
#include "rules/invoice_lookup.h"
#include "screens/invoices/cart_line_editor.h"
#include "ui/kit/customer_choice_field.h"
#include "ui/kit/customer_pick_dialog.h"
#include "ui/kit/customer_pick_list.h"
#include "screens/common/product_list.h"
#include "screens/common/product_picker.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPlainTextEdit>
#include <QPushButton>

namespace {

// Types key by key so the field's editing signals fire; selecting all first makes typing
// overwrite, and an empty text becomes one Backspace over the selection.
void typeInto(QLineEdit* field, const QString& text)
{
    ASSERT_NE(field, nullptr);
    field->setFocus();
    field->selectAll();
    if (text.isEmpty())
        QTest::keyClick(field, Qt::Key_Backspace);
    else
        QTest::keyClicks(field, text);
}

// Clicks the add button inside a product row, at the centre of the rectangle the list's delegate
// gives for that row.
void clickProductAdd(ProductList* list, int row)
{
    QListView* view = list->view();
    const QRect rect = view->visualRect(view->model()->index(row, 0));
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, ProductListDelegate::addButtonRect(rect).center());
}

} // namespace

TEST_F(InvoiceEditorTest, StoredInvoiceRows)
{
    // Each case saves one invoice with the same two lines; only the customer and payment differ.
    struct Case {
        const char* name;
        bool customer;
        bool paidInFull;
        const char* paidText;
        const char* status;
        double paid;
    };
    // With no customer the paid field is never touched and the sale stores as completed and paid
    // in full; with a customer, a part payment leaves it pending.
    const Case cases[] = {
        {"walk-in sale is paid in full", false, false, "0", "COMPLETED", 262.4},
        {"customer pays part", true, false, "100", "PENDING", 100},
        {"customer ticks Paid in Full", true, true, nullptr, "COMPLETED", 262.4},
    };
    const Customer asha = addCustomer("Asha", "98450", "asha@example.com", "1 MG Road");
    // Stock of 10 on each product lets all three sales take from it.
    const Product taxed = addProduct("Router", 100, 10, 18, "HSN-8517", "890111");
    const Product plain = addProduct("Cable", 50, 10, 0, "CAB-1");
    // Expected stock after each sale, carried from case to case.
    double routerStock = 10;
    double cableStock = 10;

    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The fixture's closing flag and result are reset so each case waits on its own save.
        closed = false;
        result = {};
        CreateInvoiceScreen* screen = open();
        ASSERT_TRUE(screen->isWideLayout());
        if (c.customer)
            screen->chooseCustomer(asha);

        ProductPicker* picker = find<ProductPicker>("inlineProductPicker");
        ASSERT_NE(picker, nullptr);
        clickProductAdd(picker->list(), 1);  // "Router" (names are listed in order: Cable, Router)
        clickProductAdd(picker->list(), 0);
        ASSERT_EQ(screen->cartLines().size(), 2);
        EXPECT_EQ(screen->cartLines()[0].product.id, taxed.id);

        // Router: 2 units, 10 % off, 18 % GST = 212.40; Cable: 50.
        const QList<CartLineEditor*> editors = screen->findChildren<CartLineEditor*>();
        ASSERT_EQ(editors.size(), 2);
        // Editor order is not assumed; the router's editor is picked by product id.
        CartLineEditor* router = editors[0]->line()->product.id == taxed.id ? editors[0] : editors[1];
        // One press of plus takes the quantity from 1 to 2.
        QTest::mouseClick(router->findChild<QWidget*>("quantityPlus"), Qt::LeftButton);
        typeInto(router->findChild<QLineEdit*>("discountField"), "10");
        EXPECT_EQ(router->findChild<QLabel*>("lineNetAmount")->text(), "₹212.40");
        EXPECT_EQ(router->findChild<QLabel*>("lineBreakdown")->text(), "2×₹100.00  -10% disc  +18% GST  = ₹212.40");
        // The total adds the cable: 180 after discount, plus 32.40 GST, plus 50 gives 262.40,
        // matching the stored line rows below.
        EXPECT_EQ(find<QLabel>("totalValue")->text(), "₹262.40");
        EXPECT_EQ(find<QPushButton>("createInvoiceButton")->text(), "Create Invoice · ₹262.40");

        if (c.customer) {
            if (c.paidInFull) {
                find<QCheckBox>("paidInFullBox")->click();
                EXPECT_EQ(find<QLineEdit>("paidAmountField")->text(), "262.40");
            } else {
                typeInto(find<QLineEdit>("paidAmountField"), c.paidText);
            }
        }
        find<QComboBox>("paymentMethodBox")->setCurrentIndex(2);  // UPI
        // The stored notes have their surrounding spaces trimmed.
        find<QPlainTextEdit>("notesField")->setPlainText("  deliver by Friday ");

        QTest::mouseClick(find<QPushButton>("createInvoiceButton"), Qt::LeftButton);
        // The screen closes on success and hands the stored transaction to its opener as the
        // result.
        ASSERT_TRUE(waitUntil([&] { return closed; }));
        const AppTransaction stored = result.value<AppTransaction>();
        ASSERT_FALSE(stored.id.isEmpty());
        EXPECT_TRUE(stored.invoiceNumber.startsWith("INV-"));

        const auto tx = rows("SELECT * FROM transactions WHERE id = ?", {stored.id});
        ASSERT_EQ(tx.size(), 1);
        EXPECT_EQ(tx[0]["type"].toString(), "SALE");
        EXPECT_EQ(tx[0]["status"].toString(), c.status);
        EXPECT_NEAR(tx[0]["paid_amount"].toDouble(), c.paid, 0.001);
        EXPECT_NEAR(tx[0]["total_amount"].toDouble(), 262.4, 0.001);
        EXPECT_EQ(tx[0]["payment_method"].toString(), "UPI");
        // A walk-in sale stores an empty party id.
        EXPECT_EQ(tx[0]["party_id"].toString(), c.customer ? asha.id : "");
        EXPECT_EQ(tx[0]["notes"].toString(), "deliver by Friday");

        // Descending name order puts Router first.
        const auto items = rows("SELECT * FROM transaction_items WHERE transaction_id = ? ORDER BY product_name DESC",
                                {stored.id});
        ASSERT_EQ(items.size(), 2);
        EXPECT_EQ(items[0]["product_name"].toString(), "Router");
        EXPECT_EQ(items[0]["hsn_code"].toString(), "HSN-8517");
        EXPECT_DOUBLE_EQ(items[0]["quantity"].toDouble(), 2);
        // A line's total is the discounted amount before GST (2 × 100 − 20 = 180); the GST of
        // 32.40 and the 20 of discount are stored beside it.
        EXPECT_NEAR(items[0]["gst_amount"].toDouble(), 32.4, 0.001);
        EXPECT_NEAR(items[0]["total"].toDouble(), 180, 0.001);
        EXPECT_NEAR(items[0]["discount_amount"].toDouble(), 20, 0.001);
        EXPECT_EQ(items[0]["warranty_info"].toString(), "6 months");
        EXPECT_EQ(items[1]["hsn_code"].toString(), "CAB-1");
        EXPECT_DOUBLE_EQ(items[1]["gst_percent"].toDouble(), 0);

        // Each sale takes two routers and one cable, whatever the payment.
        routerStock -= 2;
        cableStock -= 1;
        EXPECT_DOUBLE_EQ(stockOf(taxed.id), routerStock);
        EXPECT_DOUBLE_EQ(stockOf(plain.id), cableStock);
    }
}

// Each line stores its total and GST in paise, rounded half away from zero, and the invoice stores
// their sum: what the editor shows, the stored rows and the printed invoice then agree.
TEST_F(InvoiceEditorTest, StoredTotalIsTheSumOfTheStoredLines)
{
    // The quantity, discount and GST rate are typed on the first line only when a quantity is
    // given.
    struct Case {
        const char* name;
        QList<double> prices; // one line each, 18 % GST
        const char* quantity; // typed on the first line; nullptr: 1
        const char* discount;
        const char* gstPercent;
        QList<double> lineGst;
        double total;
        const char* gstText;
    };
    // Two lines of 77.37 each have GST 13.9266, stored as 13.93, so the total is 2 × (77.37 +
    // 13.93) = 182.60, not 154.74 + 27.8532 rounded to 182.59; in the second case 40 × 2.5 less
    // 12.5 % is 87.50 and 5 % of it is 4.375, stored as 4.38, for 91.88.
    const Case cases[] = {
        {"GST of 13.9266 on each of two lines", {77.37, 77.37}, nullptr, nullptr, nullptr, {13.93, 13.93}, 182.60, "₹27.86"},
        {"GST on a half paisa", {40}, "2.5", "12.5", "5", {4.38}, 91.88, "₹4.38"},
    };
    // A running count keeps each added product's name distinct across cases.
    int made = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        closed = false;
        CreateInvoiceScreen* screen = open();
        for (double price : c.prices)
            screen->addProduct(addProduct(QStringLiteral("Lamp %1").arg(++made), price, 10, 18));
        if (c.quantity) {
            typeInto(find<QLineEdit>("quantityField"), c.quantity);
            // Return commits the typed quantity; typing alone changes nothing.
            QTest::keyClick(find<QLineEdit>("quantityField"), Qt::Key_Return);
            typeInto(find<QLineEdit>("discountField"), c.discount);
            typeInto(find<QLineEdit>("gstPercentField"), c.gstPercent);
        }
        EXPECT_EQ(find<QLabel>("gstValue")->text(), QString::fromUtf8(c.gstText));
        EXPECT_EQ(find<QLabel>("totalValue")->text(), formatCurrency(c.total));
        QTest::mouseClick(find<QPushButton>("createInvoiceButton"), Qt::LeftButton);
        ASSERT_TRUE(waitUntil([&] { return closed; }));
        const QString id = result.value<AppTransaction>().id;

        const auto tx = rows("SELECT total_amount, paid_amount FROM transactions WHERE id = ?", {id});
        ASSERT_EQ(tx.size(), 1);
        // A walk-in sale, so the paid amount equals the total.
        EXPECT_DOUBLE_EQ(tx[0]["total_amount"].toDouble(), c.total);
        EXPECT_DOUBLE_EQ(tx[0]["paid_amount"].toDouble(), c.total);
        const auto items = rows("SELECT total, gst_amount FROM transaction_items WHERE transaction_id = ?", {id});
        ASSERT_EQ(items.size(), c.lineGst.size());
        double lines = 0;
        for (qsizetype i = 0; i < items.size(); ++i) {
            EXPECT_DOUBLE_EQ(items[i]["gst_amount"].toDouble(), c.lineGst[i]);
            lines += items[i]["total"].toDouble() + items[i]["gst_amount"].toDouble();
        }
        // Summing doubles of paise values can stray in the last bits, hence the tiny tolerance.
        EXPECT_NEAR(lines, c.total, 1e-9);
    }
}

TEST_F(InvoiceEditorTest, StoredQuotationChangesNoStock)
{
    const Customer ravi = addCustomer("Ravi");
    const Product product = addProduct("Switch", 400, 4, 12, "SW-8");
    CreateInvoiceScreen::Options options;
    options.quotation = true;
    options.customerId = ravi.id;
    CreateInvoiceScreen* screen = open(options);
    // The customer given by id is loaded asynchronously, so the screen is waited on before
    // anything is checked.
    ASSERT_TRUE(waitUntil([&] { return screen->chosenCustomer().has_value(); }));

    EXPECT_EQ(find<QLabel>("screenTitle")->text(), "New Quotation");
    EXPECT_EQ(find<QCheckBox>("paidInFullBox"), nullptr);  // no payment part in a quotation
    EXPECT_EQ(find<QComboBox>("paymentMethodBox"), nullptr);
    screen->addProduct(product);
    EXPECT_EQ(find<QPushButton>("createInvoiceButton")->text(), "Save Quotation");
    // The app bar's save button stores the quotation just as the bottom button would.
    QTest::mouseClick(find<QPushButton>("appBarSaveButton"), Qt::LeftButton);
    ASSERT_TRUE(waitUntil([&] { return closed; }));

    const auto tx = rows("SELECT * FROM transactions");
    ASSERT_EQ(tx.size(), 1);
    EXPECT_EQ(tx[0]["type"].toString(), "QUOTATION");
    EXPECT_EQ(tx[0]["status"].toString(), "PENDING");
    EXPECT_DOUBLE_EQ(tx[0]["paid_amount"].toDouble(), 0);
    EXPECT_EQ(tx[0]["payment_method"].toString(), "");
    EXPECT_TRUE(tx[0]["invoice_number"].toString().startsWith("QUO-"));
    EXPECT_EQ(tx[0]["party_name"].toString(), "Ravi");
    // 400 plus 12 % GST gives 448.
    EXPECT_NEAR(tx[0]["total_amount"].toDouble(), 448, 0.001);
    const auto items = rows("SELECT hsn_code, gst_percent FROM transaction_items");
    ASSERT_EQ(items.size(), 1);
    EXPECT_EQ(items[0]["hsn_code"].toString(), "SW-8");
    EXPECT_DOUBLE_EQ(stockOf(product.id), 4);
    EXPECT_EQ(result.value<AppTransaction>().id, tx[0]["id"].toString());
}

TEST_F(InvoiceEditorTest, EmptyCartAndFailedSave)
{
    const Product product = addProduct("Lamp", 120, 5);
    CreateInvoiceScreen* screen = open();
    // An empty cart is refused with a message, and the create button stays disabled.
    QTest::mouseClick(find<QPushButton>("appBarSaveButton"), Qt::LeftButton);
    EXPECT_EQ(messageText(), "Please add at least one item");
    EXPECT_FALSE(find<QPushButton>("createInvoiceButton")->isEnabled());

    // A stock write that fails takes the sale with it: nothing is stored, the cart stays.
    rows("CREATE TRIGGER refuse_stock BEFORE UPDATE ON products BEGIN SELECT RAISE(ABORT, 'stock is locked'); END");
    screen->addProduct(product);
    screen->submit();
    screen->submit();  // refused: a save is running
    // While the save runs, both the saving flag and the disabled button keep a second save from
    // starting.
    EXPECT_TRUE(screen->isSaving());
    EXPECT_FALSE(find<QPushButton>("createInvoiceButton")->isEnabled());
    ASSERT_TRUE(waitUntil([&] { return !screen->isSaving(); }));
    EXPECT_TRUE(messageText().startsWith("Save failed: "));
    EXPECT_TRUE(messageText().contains("stock is locked"));
    EXPECT_FALSE(closed);
    EXPECT_EQ(screen->cartLines().size(), 1);
    EXPECT_TRUE(find<QPushButton>("createInvoiceButton")->isEnabled());
    EXPECT_TRUE(rows("SELECT id FROM transactions").isEmpty());
    EXPECT_TRUE(rows("SELECT id FROM transaction_items").isEmpty());

    // Once the cause is gone the same cart saves once.
    rows("DROP TRIGGER refuse_stock");
    // Two clicks in a row, one on each save button, still store a single transaction.
    QTest::mouseClick(find<QPushButton>("createInvoiceButton"), Qt::LeftButton);
    QTest::mouseClick(find<QPushButton>("appBarSaveButton"), Qt::LeftButton);
    ASSERT_TRUE(waitUntil([&] { return closed; }));
    EXPECT_EQ(rows("SELECT id FROM transactions").size(), 1);
    // Stock of 5 less the one sold.
    EXPECT_DOUBLE_EQ(stockOf(product.id), 4);
}

TEST_F(InvoiceEditorTest, ScanAndAdd)
{
    const Product pen = addProduct("Pen", 10, 2, 0, "PEN", "111");
    addProduct("Ink", 30, 0, 0, "INK", "222");
    // The scanner returns these in turn, one per scan; the padded second one has two parts split
    // by a slash, and the last, empty one ends its scan with nothing added.
    scanner.script = {"111", " 999 / 111 ", "111", "222", "000", ""};
    CreateInvoiceScreen* screen = open();

    // The first scan starts from the picker's button; later ones call the screen directly.
    QTest::mouseClick(find<QWidget>("pickerScanButton"), Qt::LeftButton);
    ASSERT_TRUE(waitUntil([&] { return screen->cartLines().size() == 1; }));
    EXPECT_EQ(messageText(), "Pen added");

    screen->scanAndAddProduct();  // the second part matches the barcode
    // Scanning a product already in the cart raises its quantity instead of adding a line.
    ASSERT_TRUE(waitUntil([&] { return screen->cartLines().value(0).quantity == 2; }));
    EXPECT_EQ(find<QLineEdit>("quantityField")->text(), "2");

    screen->scanAndAddProduct();  // at the stock of 2: stays, still "added"
    // The message does not change here, so the scan count and the scanning flag show that the
    // third scan has finished.
    ASSERT_TRUE(waitUntil([&] { return scanner.scans == 3 && !screen->isScanning(); }));
    EXPECT_EQ(messageText(), "Pen added");
    EXPECT_EQ(screen->cartLines()[0].quantity, 2);

    screen->scanAndAddProduct();
    // A product with no stock is reported and not added.
    ASSERT_TRUE(waitUntil([&] { return messageText() == "Ink is out of stock"; }));
    screen->scanAndAddProduct();
    ASSERT_TRUE(waitUntil([&] { return messageText() == "No product found for barcode: 000"; }));
    screen->scanAndAddProduct();  // the person left the scanner
    ASSERT_TRUE(waitUntil([&] { return scanner.scans == 6 && !screen->isScanning(); }));
    EXPECT_EQ(screen->cartLines().size(), 1);
    EXPECT_EQ(screen->cartLines()[0].product.id, pen.id);

    // Scanning again offers the product with a check mark instead of "Add".
    ProductPicker* picker = find<ProductPicker>("inlineProductPicker");
    const QModelIndex row = picker->list()->model()->index(1, 0);  // Ink, Pen
    // The in-cart role marks the product already in the cart.
    EXPECT_TRUE(row.data(ProductListModel::InCartRole).toBool());
    // Neither click adds a line: the pen is already in the cart and the ink is out of stock.
    clickProductAdd(picker->list(), 1);
    clickProductAdd(picker->list(), 0);  // out of stock: not choosable
    EXPECT_EQ(screen->cartLines().size(), 1);
}

TEST_F(InvoiceEditorTest, CustomerPicker)
{
    CreateInvoiceScreen* screen = open();
    CustomerChoiceField* field = find<CustomerChoiceField>("customerField");
    ASSERT_NE(field, nullptr);
    EXPECT_EQ(field->text(), "Walk-in Customer");
    EXPECT_TRUE(find<QWidget>("walkInNotice")->isVisibleTo(screen));
    // Clicks the field and waits for its dialog; returns null if it never shows, so the ASSERT
    // after each call fails the test instead of dereferencing null.
    const auto openPicker = [&]() -> CustomerPickList* {
        QTest::mouseClick(field, Qt::LeftButton);
        if (!waitUntil([&] { return field->dialog() && field->dialog()->isVisible(); }))
            return nullptr;
        return field->dialog()->body();
    };

    // No customers at all.
    CustomerPickList* picker = openPicker();
    ASSERT_NE(picker, nullptr);
    CustomerPickModel* model = picker->model();
    // With no customers the list holds the walk-in row and a placeholder row.
    ASSERT_EQ(model->rowCount(), 2);
    EXPECT_EQ(model->index(0, 0).data().toString(), "Walk-in Customer");
    EXPECT_EQ(model->index(1, 0).data().toString(), "No customers found");
    // Walk-in is marked chosen while no customer is.
    EXPECT_TRUE(model->index(0, 0).data(CustomerPickModel::ChosenRole).toBool());
    field->dialog()->reject();
    ASSERT_TRUE(waitUntil([&] { return !field->dialog(); }));

    // With customers: choose one by a search, then walk-in.
    const Customer asha = addCustomer("Asha", "98450 11111", "Asha@Shop.in", "12 Hill Road");
    addCustomer("Bala", "", "");
    // The provider is invalidated so it reloads with the two new customers; the wait ends once
    // both are loaded and no reload is running.
    scope.customersProvider().invalidate();
    ASSERT_TRUE(waitUntil([&] {
        const auto& state = scope.customersProvider().state();
        return state.value && state.value->size() == 2 && !state.reloading;
    }));
    // Ship-to is switched on before choosing, so choosing fills its fields.
    find<QCheckBox>("shipToSwitch")->click();

    picker = openPicker();
    ASSERT_NE(picker, nullptr);
    model = picker->model();
    // Walk-in plus the two customers.
    EXPECT_EQ(model->rowCount(), 3);
    // The search matches inside the phone number, space included; the walk-in row stays first, so
    // one customer is left at row 1.
    QTest::keyClicks(picker->searchField(), "450 1");
    ASSERT_EQ(model->rowCount(), 2);
    QListView* list = picker->list();
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualRect(model->index(1, 0)).center());
    ASSERT_TRUE(waitUntil([&] { return screen->chosenCustomer().has_value(); }));
    EXPECT_EQ(screen->chosenCustomer()->id, asha.id);
    EXPECT_EQ(field->text(), "Asha");
    EXPECT_FALSE(find<QWidget>("walkInNotice")->isVisibleTo(screen));
    // Ship-to was on: filled from the chosen customer.
    EXPECT_EQ(find<QLineEdit>("shipToNameField")->text(), "Asha");
    EXPECT_EQ(find<QLineEdit>("shipToPhoneField")->text(), "98450 11111");
    EXPECT_EQ(find<QPlainTextEdit>("shipToAddressField")->toPlainText(), "12 Hill Road");

    // Choosing closes the dialog, and it must be gone before it is opened again.
    ASSERT_TRUE(waitUntil([&] { return !field->dialog(); }));
    picker = openPicker();
    ASSERT_NE(picker, nullptr);
    model = picker->model();
    // Row 1 is now the chosen customer.
    EXPECT_TRUE(model->index(1, 0).data(CustomerPickModel::ChosenRole).toBool());
    list = picker->list();
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualRect(model->index(0, 0)).center());
    ASSERT_TRUE(waitUntil([&] { return !screen->chosenCustomer().has_value(); }));
    EXPECT_EQ(field->text(), "Walk-in Customer");
    EXPECT_EQ(find<QLineEdit>("shipToNameField")->text(), "Asha");  // walk-in leaves them
}

TEST_F(InvoiceEditorTest, QuantityStepperAndLineFields)
{
    const Product product = addProduct("Paint", 100, 5, 18);
    CreateInvoiceScreen* screen = open();
    screen->addProduct(product);
    QLineEdit* quantity = find<QLineEdit>("quantityField");
    QWidget* minus = find<QWidget>("quantityMinus");
    ASSERT_NE(quantity, nullptr);
    // At quantity 1 the minus button is disabled.
    EXPECT_FALSE(minus->isEnabled());

    typeInto(quantity, "2.25");
    EXPECT_EQ(screen->cartLines()[0].quantity, 1);  // typing alone changes nothing
    QTest::keyClick(quantity, Qt::Key_Return);
    EXPECT_EQ(screen->cartLines()[0].quantity, 2.25);
    EXPECT_EQ(quantity->text(), "2.25");
    // Focus leaving the field after Return keeps the committed value.
    find<QLineEdit>("unitPriceField")->setFocus();  // leaving keeps 2.25
    EXPECT_EQ(screen->cartLines()[0].quantity, 2.25);

    typeInto(quantity, "7");
    QTest::keyClick(quantity, Qt::Key_Return);
    // Above the stock, the quantity is capped at the stock with a message, and plus is disabled at
    // the limit.
    EXPECT_EQ(screen->cartLines()[0].quantity, 5);
    EXPECT_EQ(quantity->text(), "5");
    EXPECT_EQ(messageText(), "Max available stock: 5");
    EXPECT_FALSE(find<QWidget>("quantityPlus")->isEnabled());

    typeInto(quantity, "abc");
    // Unreadable text is put back to the line's quantity.
    QTest::keyClick(quantity, Qt::Key_Return);
    EXPECT_EQ(quantity->text(), "5");
    EXPECT_EQ(screen->cartLines()[0].quantity, 5);

    // Rates are read with or without their "%"; one outside 0 to 100, or unreadable, leaves the
    // line as it was (saving then refuses the field).
    typeInto(find<QLineEdit>("discountField"), "10%");
    EXPECT_EQ(screen->cartLines()[0].discountPercent, 10);
    find<QLineEdit>("discountField")->setText("150");  // as pasted
    EXPECT_EQ(screen->cartLines()[0].discountPercent, 10);
    // An emptied discount field means no discount.
    typeInto(find<QLineEdit>("discountField"), "");
    EXPECT_EQ(screen->cartLines()[0].discountPercent, 0);
    typeInto(find<QLineEdit>("gstPercentField"), "12%");
    EXPECT_EQ(find<QLabel>("lineBreakdown")->text(), "5×₹100.00  +12% GST  = ₹560.00");
    // An unreadable GST rate leaves the switch on and the line at 12 %.
    typeInto(find<QLineEdit>("gstPercentField"), "abc");
    EXPECT_TRUE(find<QCheckBox>("gstSwitch")->isChecked());
    EXPECT_EQ(find<QLabel>("lineBreakdown")->text(), "5×₹100.00  +12% GST  = ₹560.00");
    typeInto(find<QLineEdit>("unitPriceField"), "");
    EXPECT_EQ(screen->cartLines()[0].unitPrice, Money::fromRupees(100));  // an empty price keeps the last one

    // Serial text stays on the line when its field is hidden.
    find<QCheckBox>("serialSwitch")->click();
    typeInto(find<QLineEdit>("serialField"), "IMEI-42");
    find<QCheckBox>("serialSwitch")->click();
    EXPECT_FALSE(find<QLineEdit>("serialField")->isVisibleTo(screen));
    EXPECT_EQ(screen->cartLines()[0].serialNumber, "IMEI-42");

    // Removing the line empties the cart.
    QTest::mouseClick(find<QWidget>("removeLineButton"), Qt::LeftButton);
    ASSERT_TRUE(waitUntil([&] { return screen->cartLines().isEmpty(); }));
    EXPECT_TRUE(find<QLabel>("cartEmpty")->isVisibleTo(screen));
}

TEST_F(InvoiceEditorTest, AFieldTheInvoiceCannotTakeIsRefusedThereAndNothingIsSaved)
{
    struct Case {
        const char* field;
        const char* refused;
        const char* reason;
        const char* mended;
        const char* column;
        double stored;
    };
    // Each case has a refused text, the reason shown, then a mended text and the value it must
    // store; paid_amount is read from the transaction, the other columns from its one line.
    const Case cases[] = {
        {"unitPriceField", "12,50", "Enter a valid unit price", "12.50", "price", 12.5},
        {"unitPriceField", "", "Enter a valid unit price", "40", "price", 40},
        {"unitPriceField", "-20", "Cannot be negative", "20", "price", 20},
        {"discountField", "150", "Enter a discount from 0 to 100%", "10%", "discount_percent", 10},
        {"discountField", "-5", "Enter a discount from 0 to 100%", "5", "discount_percent", 5},
        {"gstPercentField", "180", "Enter a GST rate from 0 to 100%", "18%", "gst_percent", 18},
        {"gstPercentField", "abc", "Enter a GST rate from 0 to 100%", "12", "gst_percent", 12},
        {"paidAmountField", "-5", "Amount cannot be negative", "20", "paid_amount", 20},
    };
    const Customer asha = addCustomer("Asha");
    // Stock of 100 lets every case sell.
    const Product paint = addProduct("Paint", 50, 100, 5);
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.field) + " " + c.refused);
        closed = false;
        CreateInvoiceScreen* screen = open();
        // A customer is chosen so the paid amount is taken from its field rather than set to the
        // total.
        screen->chooseCustomer(asha);
        screen->addProduct(paint);
        QCoreApplication::processEvents();
        auto* field = find<QLineEdit>(c.field);
        ASSERT_NE(field, nullptr);
        // Transactions from earlier cases remain, so the count is compared with the count before
        // rather than with zero.
        const qsizetype before = rows("SELECT id FROM transactions").size();
        typeInto(field, c.refused);
        QTest::mouseClick(find<QPushButton>("createInvoiceButton"), Qt::LeftButton);
        QCoreApplication::processEvents();
        EXPECT_FALSE(closed);
        EXPECT_EQ(rows("SELECT id FROM transactions").size(), before);
        // The refused field carries the error property and takes focus; the reason shows under the
        // line or under the paid amount.
        EXPECT_TRUE(field->property("error").toBool());
        EXPECT_EQ(screen->window()->focusWidget(), field);
        auto* reason = find<QLabel>(QString(c.field) == "paidAmountField" ? "paidAmountError" : "lineError");
        ASSERT_NE(reason, nullptr);
        EXPECT_TRUE(reason->isVisibleTo(screen));
        EXPECT_EQ(reason->text(), c.reason);

        // Mending the field clears the word, and the invoice stores what the field says.
        typeInto(field, c.mended);
        EXPECT_FALSE(field->property("error").toBool());
        EXPECT_FALSE(reason->isVisibleTo(screen));
        QTest::mouseClick(find<QPushButton>("createInvoiceButton"), Qt::LeftButton);
        ASSERT_TRUE(waitUntil([&] { return closed; }));
        const QString id = result.value<AppTransaction>().id;
        // paid_amount lives on the transaction, the other columns on its one line.
        const auto stored = QString(c.column) == "paid_amount"
            ? rows("SELECT paid_amount FROM transactions WHERE id = ?", {id})
            : rows(QString("SELECT %1 FROM transaction_items WHERE transaction_id = ?").arg(c.column), {id});
        ASSERT_EQ(stored.size(), 1);
        EXPECT_DOUBLE_EQ(stored[0][c.column].toDouble(), c.stored);
    }
}

TEST_F(InvoiceEditorTest, LayoutsFollowTheWindowShape)
{
    const Product product = addProduct("Bulb", 40, 9, 0, "", "", 10);
    // A window 700 by 1000 gives the narrow layout, where the summary and the create button stay
    // hidden until the cart has a line.
    CreateInvoiceScreen* screen = open({}, {700, 1000});
    EXPECT_FALSE(screen->isWideLayout());
    EXPECT_FALSE(find<QWidget>("summaryCard")->isVisibleTo(screen));
    EXPECT_FALSE(find<QPushButton>("createInvoiceButton")->isVisibleTo(screen));
    EXPECT_EQ(find<QLabel>("cartEmpty")->text(), "No items added yet");

    // "Add Item" opens the product sheet; a choice adds a line and closes the sheet.
    QTest::mouseClick(find<QPushButton>("addItemButton"), Qt::LeftButton);
    BottomSheet* sheet = nullptr;
    ASSERT_TRUE(waitUntil([&] {
        sheet = screen->window()->findChild<BottomSheet*>("productPickerBottomSheet");
        return sheet && sheet->isOpen();
    }));
    auto* picker = sheet->findChild<ProductPicker*>("productPickerSheet");
    ASSERT_NE(picker, nullptr);
    EXPECT_EQ(picker->list()->model()->index(0, 0).data(ProductListModel::SubtitleRole).toString(),
              "₹40.00 · Stock: 9 pcs ⚠ Low");
    clickProductAdd(picker->list(), 0);
    ASSERT_EQ(screen->cartLines().size(), 1);
    // The sheet is deleted after closing, so the wait is for it no longer being found.
    ASSERT_TRUE(waitUntil([&] { return !screen->window()->findChild<BottomSheet*>("productPickerBottomSheet"); }));
    EXPECT_TRUE(find<QWidget>("summaryCard")->isVisibleTo(screen));
    // The narrow layout puts two spaces around the dot; the wide layout's button text below has
    // one.
    EXPECT_EQ(find<QPushButton>("createInvoiceButton")->text(), "Create Invoice  ·  ₹40.00");

    // Turning the window wide keeps the cart.
    navigator.resize(1280, 800);
    ASSERT_TRUE(waitUntil([&] { return screen->isWideLayout(); }));
    EXPECT_EQ(screen->cartLines().size(), 1);
    EXPECT_EQ(screen->findChildren<CartLineEditor*>().size(), 1);
    EXPECT_EQ(find<QPushButton>("appBarSaveButton")->text(), "Create Invoice · ₹40.00");
    EXPECT_EQ(product.id, screen->cartLines()[0].product.id);
}

TEST_F(InvoiceEditorTest, RepeatedOrderPrefill)
{
    const Customer first = addCustomer("Aarav");
    addCustomer("Zoya");
    // Stock of 2 against the old order's 3 lets the test see stock stop at zero.
    const Product kept = addProduct("Drill", 900, 2, 18, "DR-1");

    TransactionItem existing;
    existing.productId = kept.id;
    existing.productName = "Drill";
    existing.quantity = 3;
    existing.price = Money::fromRupees(850);  // the old price, not today's
    existing.gstPercent = 18;
    existing.discountPercent = 5;
    existing.serialNumber = "SN-9";
    // An item whose product no longer exists still becomes a cart line, with stock 0 and GST off,
    // and is stored with its old product id.
    TransactionItem gone;
    gone.productId = "deleted-product";
    gone.productName = "Old Bit Set";
    gone.quantity = 2;
    gone.price = Money::fromRupees(120);

    CreateInvoiceScreen::Options options;
    options.customerId = QString();  // a walk-in sale's empty id: the first customer is chosen
    options.prefilledItems = QList<TransactionItem> {existing, gone};
    CreateInvoiceScreen* screen = open(options);
    ASSERT_TRUE(waitUntil([&] { return screen->cartLines().size() == 2 && screen->chosenCustomer().has_value(); }));
    EXPECT_EQ(screen->chosenCustomer()->id, first.id);

    const QList<CartLine> lines = screen->cartLines();
    EXPECT_EQ(lines[0].unitPrice, Money::fromRupees(850));
    EXPECT_EQ(lines[0].quantity, 3);
    EXPECT_TRUE(lines[0].gstEnabled);
    EXPECT_EQ(lines[0].discountPercent, 5);
    EXPECT_EQ(lines[0].serialNumber, "SN-9");
    // A prefilled serial stays on the line while its field is hidden.
    EXPECT_FALSE(lines[0].serialShown);
    EXPECT_EQ(lines[1].product.name, "Old Bit Set");
    EXPECT_EQ(lines[1].product.stock, 0);
    EXPECT_FALSE(lines[1].gstEnabled);
    // The paid amount starts at 0 even with a customer chosen.
    EXPECT_EQ(find<QLineEdit>("paidAmountField")->text(), "0");

    screen->submit();
    ASSERT_TRUE(waitUntil([&] { return closed; }));
    EXPECT_DOUBLE_EQ(stockOf(kept.id), 0);  // 3 sold from 2: not below 0
    const auto items = rows("SELECT product_id, serial_number FROM transaction_items ORDER BY product_name");
    ASSERT_EQ(items.size(), 2);
    EXPECT_EQ(items[0]["product_id"].toString(), kept.id);
    EXPECT_EQ(items[0]["serial_number"].toString(), "SN-9");
    EXPECT_EQ(items[1]["product_id"].toString(), "deleted-product");
}

TEST_F(InvoiceEditorTest, SavedRecordReachesTheOpenerPastAScannerOnTop)
{
    const Product product = addProduct("Fuse", 15, 8);
    CreateInvoiceScreen* screen = open();
    screen->addProduct(product);
    // The save is still running when another route is pushed over the editor.
    screen->submit();
    bool scannerClosed = false;
    // The pushed route's callback records when it is closed.
    navigator.push(new QWidget, &navigator, [&](const QVariant&) { scannerClosed = true; });
    ASSERT_TRUE(waitUntil([&] { return closed; }));
    // Finishing the save closes the route above as well, and the result still reaches the editor's
    // opener.
    EXPECT_TRUE(scannerClosed);
    EXPECT_TRUE(result.value<AppTransaction>().invoiceNumber.startsWith("INV-"));
    // Only the base route remains.
    EXPECT_EQ(navigator.depth(), 1);
}
