// The counter driven as a shop drives it: a USB scanner that types a code and Enter into
// whatever has the focus, taps on tiles, and the keyboard alone.
#include "counter_fixture.h"

#include "ui/kit/message_bar.h"
#include "screens/home/dashboard_cart_row.h"
#include "ui/kit/customer_pick_dialog.h"
#include "screens/home/product_grid_view.h"
#include "screens/invoices/create_invoice_screen.h"
#include "support/altered_products.h"
#include "support/control_checks.h"
#include "ui/theme/app_theme.h"

#include <QAccessible>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QMouseEvent>
#include <QPushButton>
#include <QToolButton>

namespace {

// Seeds four products and one customer before each test opens the counter. Its helpers act as a
// scanner, a finger on the tiles and a keyboard. The using declarations make members public so the
// case lambdas, which get a CounterKeyboardTest&, can reach them.
class CounterKeyboardTest : public CounterTest {
public:
    using CounterTest::find;
    using CounterTest::home;
    using CounterTest::waitFor;
    using CounterTest::window;

    void SetUp() override
    {
        // The barcodes seeded here (8901234, 555000, 1234, 8904063) are the codes the scans below
        // type.
        insert(product("pen", "Blue Pen", 5, 10.0, "PEN-BLU", "8901234"));
        insert(product("cable", "Cable", 3, 250.0, "CBL-1", "555000"));
        insert(product("box", "Pencil Box", 10, 120.0, "PBX", "1234"));
        insert(product("biscuit", "Parle-G", 40, 5.0, "PG", "8904063"));
        insert(customer("c1", "Asha Rao", "98450 12345", "asha@example.com"));
    }

    // An active window is needed so QApplication::focusWidget() is not null when keys are sent.
    HomeScreen& openActive()
    {
        open();
        window->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(window.get()));
        QCoreApplication::processEvents();
        return *home;
    }

    // What a USB scanner does: each character, then Enter, to the widget that has the focus.
    void scannerTypes(const QString& code)
    {
        // Focus is read again before every key, so if a key moves the focus, the rest of the code
        // follows it as a real scanner's would.
        for (const QChar c : code) {
            QWidget* target = QApplication::focusWidget();
            ASSERT_NE(target, nullptr) << "nothing has the focus";
            QTest::keyClick(target, c.toLatin1());
        }
        QWidget* target = QApplication::focusWidget();
        ASSERT_NE(target, nullptr);
        QTest::keyClick(target, Qt::Key_Return);
    }

    // Gives 0 when the product has no cart line, because indexOf is then negative.
    double quantityOf(const QString& productId)
    {
        const int index = home->cart().indexOf(productId);
        return index < 0 ? 0.0 : home->cart().entries()[index].quantity;
    }

    // Tiles are matched on the display text of column 0. When none matches, a failure is added and
    // a default QPoint is returned.
    QPoint tileCentre(const QString& name)
    {
        auto* grid = find<ProductGridView>("productGrid");
        for (int row = 0; row < grid->model()->rowCount(); ++row) {
            const QModelIndex index = grid->model()->index(row, 0);
            if (index.data().toString() == name)
                return grid->visualRect(index).center();
        }
        ADD_FAILURE() << "no tile " << name.toStdString();
        return {};
    }

    // The events go straight to the viewport, so a test controls the exact press, release and
    // double-click sequence. The left button counts as held on every type except a release.
    void sendMouse(QEvent::Type type, const QPoint& at)
    {
        QWidget* viewport = find<ProductGridView>("productGrid")->viewport();
        const Qt::MouseButtons held = type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton;
        QMouseEvent event(type, at, viewport->mapToGlobal(at), Qt::LeftButton, held, Qt::NoModifier);
        QApplication::sendEvent(viewport, &event);
    }

    void tap(const QString& name)
    {
        QTest::mouseClick(find<ProductGridView>("productGrid")->viewport(), Qt::LeftButton, {}, tileCentre(name));
    }

    void removeLine(const QString& productId)
    {
        // Scans every cart row, clicks the remove control of the first whose productId matches,
        // and records a failure if none does.
        for (DashboardCartRow* row : home->findChildren<DashboardCartRow*>()) {
            if (row->productId() == productId) {
                QTest::mouseClick(row->findChild<QWidget*>("cartRowRemove"), Qt::LeftButton);
                return;
            }
        }
        ADD_FAILURE() << "no row " << productId.toStdString();
    }

    // Opens the customer picker, optionally searches, and taps the first customer under the
    // walk-in row.
    void chooseFirstCustomer(const QString& search = {})
    {
        CustomerPickDialog* dialog = openCustomerDialog();
        ASSERT_NE(dialog, nullptr);
        if (!search.isEmpty())
            QTest::keyClicks(dialog->findChild<QLineEdit*>("customerSearchField"), search);
        auto* list = dialog->findChild<QListView*>("customerList");
        // Row 1 is the first customer under the walk-in row; searching "asha" makes it Asha Rao.
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualRect(list->model()->index(1, 0)).center());
        ASSERT_TRUE(waitFor([&] { return home->chosenCustomer().has_value(); }));
    }

    // Empty when no message bar is showing.
    QString messageText()
    {
        MessageBar* bar = MessageBar::current(home);
        return bar ? bar->text() : QString();
    }

    // An ASSERT in this helper ends only the helper. Callers inside case lambdas rely on the
    // HasFatalFailure check in the test.
    void sellWithTheButton()
    {
        QTest::mouseClick(find<QPushButton>("createInvoiceButton"), Qt::LeftButton);
        ASSERT_TRUE(waitFor([&] { return messageText() == "Invoice created!"; }));
    }
};

struct ScanCase {
    const char* label;
    std::function<void(CounterKeyboardTest&)> before;  // what the person did first
    QString code;
    QList<QPair<QString, double>> expected;  // the cart afterwards
};

// The parameter is an index into cases(), a list built once on first use, so each case keeps its
// std::function and its QList.
class ScannerLandsInTheCodeField : public CounterKeyboardTest, public ::testing::WithParamInterface<int> {
public:
    static const QList<ScanCase>& cases()
    {
        static const QList<ScanCase> all{
            {"at start", [](CounterKeyboardTest&) {}, "8904063", {{"biscuit", 1}}},
            {"after a tap", [](CounterKeyboardTest& t) { t.tap("Cable"); }, "8904063", {{"cable", 1}, {"biscuit", 1}}},
            {"after two taps", [](CounterKeyboardTest& t) { t.tap("Cable"); t.tap("Blue Pen"); }, "8904063",
             {{"cable", 1}, {"pen", 1}, {"biscuit", 1}}},
            {"after a removal",
             [](CounterKeyboardTest& t) {
                 t.tap("Cable");
                 t.tap("Blue Pen");
                 // Only the pen is left, so scanning 1234 yields pen and box.
                 t.removeLine("cable");
             },
             "1234", {{"pen", 1}, {"box", 1}}},
            {"after a sale",
             [](CounterKeyboardTest& t) {
                 t.tap("Cable");
                 // The sale empties the cart, so only the scanned biscuit is expected afterwards.
                 t.sellWithTheButton();
             },
             "8904063", {{"biscuit", 1}}},
            {"after the customer was chosen",
             [](CounterKeyboardTest& t) {
                 t.tap("Cable");
                 t.chooseFirstCustomer("asha");
                 ASSERT_TRUE(t.waitFor([&] { return !t.home->findChild<CustomerPickDialog*>("customerDialog"); }));
                 // Focus is back on the customer field, a button.
                 t.window->activateWindow();  // as the window manager does when a dialog closes
                 ASSERT_TRUE(QTest::qWaitForWindowActive(t.window.get()));
                 // The click leaves the focus on the check box, so this scan starts from a control
                 // that is not the code field.
                 QTest::mouseClick(t.find<QCheckBox>("paidInFullBox"), Qt::LeftButton);
             },
             "8904063", {{"cable", 1}, {"biscuit", 1}}},
        };
        return all;
    }
};

TEST_P(ScannerLandsInTheCodeField, EachScanAddsItsOwnProductOnce)
{
    const ScanCase& c = cases().at(GetParam());
    openActive();
    c.before(*this);
    // An ASSERT failing inside before() returns only from the lambda, so the test stops here
    // instead of scanning.
    if (HasFatalFailure())
        return;
    QCoreApplication::processEvents();
    scannerTypes(c.code);
    // After each scan the cart must match exactly, and the code field must have the focus and be
    // empty.
    ASSERT_EQ(home->cart().size(), c.expected.size()) << c.label;
    for (const auto& [id, quantity] : c.expected)
        EXPECT_EQ(quantityOf(id), quantity) << c.label << ": " << id.toStdString();
    EXPECT_TRUE(find<QLineEdit>("barcodeField")->hasFocus()) << c.label;
    EXPECT_TRUE(find<QLineEdit>("barcodeField")->text().isEmpty()) << c.label;
}

INSTANTIATE_TEST_SUITE_P(Cases, ScannerLandsInTheCodeField,
                         ::testing::Range(0, int(ScannerLandsInTheCodeField::cases().size())));

struct FailedScanCase {
    const char* label;
    QString code;
    QString error;
};

class ScanAfterAFailedScan : public CounterKeyboardTest, public ::testing::WithParamInterface<FailedScanCase> {};

// The scanner does not wait for anyone to clear the field: the code that found nothing stays to
// be read, but the next scan's first key replaces it.
TEST_P(ScanAfterAFailedScan, ReplacesTheFailedCode)
{
    const FailedScanCase& c = GetParam();
    insert(product("atta", "Atta 1kg", 20, 55.0, "AT1", "8900001791902"));
    insert(product("tea", "Tea", 20, 90.0, "TEA", "8900005555557"));
    // Tea's price is stored as the text 'abc', so scanning its barcode finds a product that cannot
    // be sold.
    alterStoredProduct(db(), "tea", "price", "'abc'");
    openActive();
    QLineEdit* field = find<QLineEdit>("barcodeField");

    // The first scan succeeds; the second fails, leaving its code in the field and selected, so
    // the third scan's first digit replaces it.
    scannerTypes("8904063");
    scannerTypes(c.code);
    EXPECT_EQ(field->text(), c.code) << c.label;
    EXPECT_EQ(field->selectedText(), c.code) << c.label;
    EXPECT_EQ(home->findChild<QLabel*>("barcodeErrorLine")->text(), c.error) << c.label;

    scannerTypes("8900001791902");
    // The failed scan added nothing, so the cart holds only biscuit and atta.
    ASSERT_EQ(home->cart().size(), 2) << c.label;
    EXPECT_EQ(quantityOf("biscuit"), 1.0) << c.label;
    EXPECT_EQ(quantityOf("atta"), 1.0) << c.label;
    EXPECT_TRUE(field->text().isEmpty()) << c.label;
    EXPECT_FALSE(home->findChild<QLabel*>("barcodeErrorLine")->isVisibleTo(home)) << c.label;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ScanAfterAFailedScan,
    ::testing::Values(
        FailedScanCase{"unknown code", "8900009999994", "No product found for \"8900009999994\""},
        FailedScanCase{"unsellable product", "8900005555557",
                       "Tea: its price cannot be read. Open it in Inventory to mend it."}));

struct LeaveQuantityCase {
    const char* label;
    std::function<void(CounterKeyboardTest&)> leave;
    double sold;
};

class QuantityLeftWithoutEnter : public CounterKeyboardTest,
                                 public ::testing::WithParamInterface<LeaveQuantityCase> {};

// What a cart line's quantity shows when the sale is rung up is what the sale stores.
TEST_P(QuantityLeftWithoutEnter, ShowsTheQuantityThatIsSold)
{
    const LeaveQuantityCase& c = GetParam();
    openActive();
    scannerTypes("8904063");
    QCoreApplication::processEvents();
    auto* quantity = home->findChild<QLineEdit*>("cartRowQuantity");
    ASSERT_NE(quantity, nullptr);
    QTest::mouseClick(quantity, Qt::LeftButton);
    // Everything is selected first, so typing "12" replaces the quantity 1 that the scan set.
    quantity->selectAll();
    QTest::keyClicks(quantity, "12");
    // With Tab or a click the typed 12 is dropped and 1 is sold. With Enter first, 12 is kept, as
    // the case table expects.
    c.leave(*this);
    QCoreApplication::processEvents();

    // Looked up again after the events, so the check reads the field that is shown now.
    quantity = home->findChild<QLineEdit*>("cartRowQuantity");
    ASSERT_NE(quantity, nullptr);
    EXPECT_EQ(quantityOf("biscuit"), c.sold) << c.label;
    EXPECT_EQ(quantity->text(), QString::number(c.sold)) << c.label;
    sellWithTheButton();
    // Exactly one stored line, whose quantity must be the one shown.
    const QList<QVariantMap> lines = rows("SELECT quantity FROM transaction_items");
    ASSERT_EQ(lines.size(), 1);
    EXPECT_DOUBLE_EQ(lines[0]["quantity"].toDouble(), c.sold) << c.label;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, QuantityLeftWithoutEnter,
    ::testing::Values(
        LeaveQuantityCase{"Tab", [](CounterKeyboardTest&) { QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab); }, 1},
        LeaveQuantityCase{"a click in the code field",
                          [](CounterKeyboardTest& t) { QTest::mouseClick(t.find<QLineEdit>("barcodeField"), Qt::LeftButton); }, 1},
        LeaveQuantityCase{"Enter, then Tab",
                          [](CounterKeyboardTest&) {
                              QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
                              QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
                          },
                          12}));

TEST_F(CounterKeyboardTest, FourQuickTapsAddFour)
{
    // The first five events carry two taps, and the double-click counts as one of them, so two
    // rounds give 4.
    openActive();
    // Four taps 150 ms apart arrive as the platform delivers a double-click twice over:
    // press, release, press, double-click, release.
    const QPoint at = tileCentre("Pencil Box");
    for (int pair = 0; pair < 2; ++pair) {
        sendMouse(QEvent::MouseButtonPress, at);
        sendMouse(QEvent::MouseButtonRelease, at);
        sendMouse(QEvent::MouseButtonPress, at);
        sendMouse(QEvent::MouseButtonDblClick, at);
        sendMouse(QEvent::MouseButtonRelease, at);
    }
    EXPECT_EQ(quantityOf("box"), 4.0);
    // A press on one tile released over another is no tap.
    sendMouse(QEvent::MouseButtonPress, at);
    sendMouse(QEvent::MouseButtonRelease, tileCentre("Cable"));
    EXPECT_EQ(quantityOf("box"), 4.0);
    EXPECT_EQ(quantityOf("cable"), 0.0);
}

TEST_F(CounterKeyboardTest, TabFollowsTheSaleAndEnterRingsItUp)
{
    openActive();
    // The pen at quantity 1 gives the cart one line whose controls join the tab order.
    scannerTypes("8901234");
    QCoreApplication::processEvents();
    QStringList visited;
    for (int i = 0; i < 9; ++i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        visited << QApplication::focusWidget()->objectName();
    }
    // The minus button is off at quantity 1; the walk-in sale shows no paid amount.
    const QStringList expected{"cartRowQuantity", "cartRowPlus", "cartRowPrice", "cartRowRemove", "customerField",
                               "createInvoiceButton", "paymentMethodBox", "notesField", "productSearchField"};
    EXPECT_EQ(visited, expected);

    // Back to the button, and Enter on it stores the sale.
    for (int i = 0; i < 3; ++i)
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab);
    ASSERT_EQ(QApplication::focusWidget()->objectName(), "createInvoiceButton");
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    ASSERT_TRUE(waitFor([&] { return messageText() == "Invoice created!"; }));
    EXPECT_EQ(rows("SELECT id FROM transactions").size(), 1);
    // After the sale, the code field has the focus again, ready for the next scan.
    EXPECT_TRUE(find<QLineEdit>("barcodeField")->hasFocus());
}

TEST_F(CounterKeyboardTest, ACustomersPaidAmountComesJustBeforeTheButton)
{
    openActive();
    tap("Cable");
    chooseFirstCustomer();
    // Unchecking the box shows paidAmountField, which the expected order puts between the box and
    // the button.
    find<QCheckBox>("paidInFullBox")->setChecked(false);
    find<QWidget>("customerField")->setFocus();
    ASSERT_TRUE(waitFor([&] { return find<QWidget>("customerField")->hasFocus(); }));
    QStringList visited;
    for (int i = 0; i < 3; ++i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        visited << QApplication::focusWidget()->objectName();
    }
    EXPECT_EQ(visited, QStringList({"paidInFullBox", "paidAmountField", "createInvoiceButton"}));
}

TEST_F(CounterKeyboardTest, PaidAmountSetFromOutsideIsWhatTheSaleStores)
{
    openActive();
    tap("Pencil Box");
    chooseFirstCustomer();
    ASSERT_TRUE(home->chosenCustomer().has_value());

    // As an accessibility tool or a paste sets it: no keystroke involved.
    find<QLineEdit>("paidAmountField")->setText("100");
    sellWithTheButton();
    const QList<QVariantMap> sales = rows("SELECT paid_amount, status FROM transactions");
    ASSERT_EQ(sales.size(), 1);
    EXPECT_DOUBLE_EQ(sales[0]["paid_amount"].toDouble(), 100);
    // The 100 is below the 120 price of the box, and the sale is stored with status PENDING.
    EXPECT_EQ(sales[0]["status"].toString(), "PENDING");
}

TEST_F(CounterKeyboardTest, NewInvoiceOpensTheEditorAndBackReturnsToTheCounter)
{
    openActive();
    auto* button = find<QPushButton>("newInvoiceButton");
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(button->text(), "New Invoice");
    QTest::mouseClick(button, Qt::LeftButton);
    // Depth 2 means the editor was pushed on top of the counter.
    ASSERT_EQ(window->depth(), 2);
    auto* editor = qobject_cast<CreateInvoiceScreen*>(window->currentRoute());
    ASSERT_NE(editor, nullptr);
    EXPECT_FALSE(editor->isQuotation());

    QTest::mouseClick(editor->findChild<QWidget*>("backButton"), Qt::LeftButton);
    ASSERT_TRUE(waitFor([&] { return window->depth() == 1; }));
    EXPECT_TRUE(waitFor([&] { return find<QLineEdit>("barcodeField")->hasFocus(); }));
}

TEST_F(CounterKeyboardTest, EveryControlHasAnAccessibleName)
{
    openActive();
    // A cart line exists, so its controls are checked for names as well.
    tap("Cable");
    QCoreApplication::processEvents();
    const QStringList unnamed = controlsWithoutAccessibleName(home);
    EXPECT_TRUE(unnamed.isEmpty()) << unnamed.join(", ").toStdString();

    // Drop-downs are named by their label and the entry they show.
    for (const auto& [name, label] : QList<QPair<const char*, QString>>{{"paymentMethodBox", "Payment Method: Cash"},
                                                                         {"categoryFilterBox", "Category: All"}}) {
        auto* box = find<QComboBox>(name);
        ASSERT_NE(box, nullptr) << name;
        EXPECT_EQ(QAccessible::queryAccessibleInterface(box)->text(QAccessible::Name), label) << name;
    }
}

TEST_F(CounterKeyboardTest, ControlsKeepTheirSizeInASmallWindow)
{
    // Forty extra products with zero-padded names: i = 7 gives "Item 07 with a longer name", stock
    // 7 % 4 = 3 and price 22. Every fourth one has stock 0.
    for (int i = 0; i < 40; ++i)
        insert(product(QString("extra%1").arg(i), QString("Item %1 with a longer name").arg(i, 2, 10, QChar('0')),
                       i % 4, 15.0 + i));
    for (const bool dark : {false, true}) {
        AppTheme::apply(dark ? AppTheme::darkTheme() : AppTheme::lightTheme());
        // Each theme opens a fresh scope and window; both are reset at the end of the pass before
        // the next open().
        open();
        window->resize(1024, 600);
        tap("Cable");
        tap("Pencil Box");
        chooseFirstCustomer();
        ASSERT_TRUE(home->chosenCustomer().has_value());
        auto* method = find<QComboBox>("paymentMethodBox");
        method->setCurrentIndex(method->findText("UPI"));
        QCoreApplication::processEvents();

        const QStringList crushed = crushedControls(home);
        EXPECT_TRUE(crushed.isEmpty()) << (dark ? "dark: " : "light: ") << crushed.join("\n").toStdString();
        // Pictures are written only when the folder is set; unlike the screenshot test, this one
        // does not require it.
        const QString folder = qEnvironmentVariable("KESTOVA_SCREENSHOTS");
        if (!folder.isEmpty()) {
            QImage image(window->size(), QImage::Format_ARGB32);
            window->render(&image);
            image.save(folder + (dark ? "/counter-1024-dark.png" : "/counter-1024-light.png"));
        }
        window.reset();
        scope_.reset();
    }
    AppTheme::apply(AppTheme::lightTheme());
}

} // namespace

namespace {

// The picker driven by the keys alone, each key to whatever has the picker's focus, then the
// next scan.
struct PickKeysCase {
    const char* label;
    QString typed;
    QList<Qt::Key> keys;
    QString chosen;  // empty: the walk-in customer
};

// Adds a second customer so "a" matches both, and Down, Down reaches Ramesh Kumar. Down then Up
// goes back to the walk-in row, for which the chosen name is empty.
class CustomerPickedByKeys : public CounterKeyboardTest, public ::testing::WithParamInterface<PickKeysCase> {};

TEST_P(CustomerPickedByKeys, ChoosesAndTheCodeFieldTakesTheNextScan)
{
    const PickKeysCase& c = GetParam();
    insert(customer("c2", "Ramesh Kumar", "98450 67890"));
    openActive();
    tap("Cable");
    CustomerPickDialog* dialog = openCustomerDialog();
    ASSERT_NE(dialog, nullptr);
    // Keys go to whatever has the picker's focus at the time, as a keyboard would send them.
    QTest::keyClicks(dialog->focusWidget(), c.typed);
    for (const Qt::Key key : c.keys)
        QTest::keyClick(dialog->focusWidget(), key);
    ASSERT_TRUE(waitFor([&] { return !home->findChild<CustomerPickDialog*>("customerDialog"); })) << c.label;
    // No chosen customer is compared as the empty name of the walk-in case.
    EXPECT_EQ(home->chosenCustomer() ? home->chosenCustomer()->name : QString(), c.chosen) << c.label;
    window->activateWindow();  // as the window manager does when a dialog closes
    ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
    EXPECT_TRUE(waitFor([&] { return find<QLineEdit>("barcodeField")->hasFocus(); })) << c.label;
}

INSTANTIATE_TEST_SUITE_P(
    Keys, CustomerPickedByKeys,
    ::testing::Values(PickKeysCase{"one match, Enter", "Ramesh", {Qt::Key_Return}, "Ramesh Kumar"},
                      PickKeysCase{"one match, Down, Enter", "ramesh", {Qt::Key_Down, Qt::Key_Return}, "Ramesh Kumar"},
                      PickKeysCase{"second match", "a", {Qt::Key_Down, Qt::Key_Down, Qt::Key_Return}, "Ramesh Kumar"},
                      PickKeysCase{"back up to walk-in", "ramesh", {Qt::Key_Down, Qt::Key_Up, Qt::Key_Return}, ""}));

TEST_F(CounterKeyboardTest, CtrlReturnRingsUpTheSaleFromAnyControl)
{
    openActive();
    auto* button = find<QPushButton>("createInvoiceButton");
    EXPECT_EQ(button->toolTip(), "Create Invoice (Ctrl+Return)");
    // Each pass scans the pen first, so cartRowQuantity exists. It then waits for one more stored
    // sale and an empty, idle cart before the next pass.
    for (const char* from : {"barcodeField", "notesField", "cartRowQuantity"}) {
        SCOPED_TRACE(from);
        scannerTypes("8901234");
        QWidget* control = find<QWidget>(from);
        ASSERT_NE(control, nullptr);
        control->setFocus();
        ASSERT_TRUE(waitFor([&] { return control->hasFocus(); }));
        const qsizetype before = rows("SELECT id FROM transactions").size();
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return, Qt::ControlModifier);
        ASSERT_TRUE(waitFor([&] { return rows("SELECT id FROM transactions").size() == before + 1; }));
        ASSERT_TRUE(waitFor([&] { return home->cart().isEmpty() && !home->isSaving(); }));
    }
}

} // namespace
