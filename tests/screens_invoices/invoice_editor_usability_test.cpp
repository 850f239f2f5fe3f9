// The invoice editor as a person meets it: sizes that show their values, the keyboard, screen
// reader names, the dark theme and a small window.
#include "invoice_editor_fixture.h"

#include "ui/theme/app_theme.h"
#include "ui/kit/confirm_dialog.h"
#include "screens/home/home_screen.h"
#include "screens/invoices/cart_line_editor.h"
#include "support/control_checks.h"
#include "support/list_fit_checks.h"
#include "support/pixel_checks.h"

#include <QAccessible>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QMutex>
#include <QPushButton>
#include <QToolButton>

namespace {

// Several tests apply the dark theme, so the destructor puts the light theme back for later tests.
class InvoiceEditorUsabilityTest : public InvoiceEditorTest {
protected:
    ~InvoiceEditorUsabilityTest() override { AppTheme::apply(AppTheme::lightTheme()); }

    void addLine(const Product& product)
    {
        editor->addProduct(product);
        // Processing events lets the new cart line's widgets exist before a test looks them up by
        // name.
        QCoreApplication::processEvents();
    }
};

TEST_F(InvoiceEditorUsabilityTest, QuantityFieldShowsItsWholeValue)
{
    // Measured in the program's own font and field style, whichever test ran before.
    AppTheme::apply(AppTheme::lightTheme(), nullptr, 0);
    const Product rice = addProduct("Basmati Rice", 80, 500);
    open();
    addLine(rice);
    auto* field = find<QLineEdit>("quantityField");
    ASSERT_NE(field, nullptr);
    // For each value, the test replaces the selection, commits with Return, and checks that the
    // text is kept exactly and fits while focused. It then moves focus to the price field and
    // checks again, since the unfocused display can be laid out differently. The last value,
    // 100.5, becomes the line's quantity.
    for (const QString typed : {"57", "2.25", "100.5"}) {
        field->setFocus();
        field->selectAll();
        QTest::keyClicks(field, typed);
        QTest::keyClick(field, Qt::Key_Return);
        EXPECT_EQ(field->text(), typed);
        EXPECT_LE(field->fontMetrics().horizontalAdvance(field->text()), lineEditTextRoom(field))
            << typed.toStdString() << " does not fit while focused";
        find<QLineEdit>("unitPriceField")->setFocus();
        QCoreApplication::processEvents();
        EXPECT_LE(field->fontMetrics().horizontalAdvance(field->text()), lineEditTextRoom(field)) << typed.toStdString();
    }
    EXPECT_DOUBLE_EQ(editor->cartLines().at(0).quantity, 100.5);
}

// Scaling the pixel-sized application font by its point size logs a warning and changes nothing.
QMutex capturedLock;
QStringList captured;
void capture(QtMsgType, const QMessageLogContext&, const QString& message)
{
    // The handler can be called from any thread that logs, so appends are serialized.
    QMutexLocker lock(&capturedLock);
    captured << message;
}

TEST_F(InvoiceEditorUsabilityTest, DerivedTextSizesAreTakenFromThePixelSize)
{
    AppTheme::apply(AppTheme::lightTheme());  // the program's pixel-sized font
    const Product rice = addProduct("Basmati Rice", 80, 500, 5);
    addCustomer("Asha");
    captured.clear();
    // The handler is installed before the editor and home screen are built so warnings raised
    // during their construction are collected.
    const QtMessageHandler previous = qInstallMessageHandler(capture);
    open();
    addLine(rice);
    {
        // The block destroys this second window before the previous handler is restored.
        Navigator counterWindow;
        counterWindow.resize(1366, 800);
        counterWindow.push(new HomeScreen(scope, counterWindow));
        counterWindow.show();
        QCoreApplication::processEvents();
    }
    qInstallMessageHandler(previous);
    EXPECT_FALSE(captured.join('\n').contains("Point size")) << captured.join('\n').toStdString();

    // The larger total and the smaller breakdown are sized from the 14 px body text.
    const int body = QApplication::font().pixelSize();
    // A zero or negative value would mean the font is point-sized and the size comparisons below
    // would mean nothing.
    ASSERT_GT(body, 0);
    EXPECT_GT(find<QLabel>("totalValue")->font().pixelSize(), body);
    EXPECT_LT(find<QLabel>("lineBreakdown")->font().pixelSize(), body);
}

TEST_F(InvoiceEditorUsabilityTest, EscapeLeavesAsTheBackArrowDoesAskingBeforeDiscardingLines)
{
    const Product rice = addProduct("Basmati Rice", 80, 500);
    open();
    addLine(rice);
    find<QLineEdit>("unitPriceField")->setFocus();
    QTest::keyClick(find<QLineEdit>("unitPriceField"), Qt::Key_Escape);
    ConfirmDialog* question = nullptr;
    // The dialog is modal, so waitUntil polls for it and assigns question as it appears.
    ASSERT_TRUE(waitUntil([&] { return (question = qobject_cast<ConfirmDialog*>(QApplication::activeModalWidget())); }));
    EXPECT_EQ(question->windowTitle(), "Discard Invoice?");
    QTest::mouseClick(question->cancelButton(), Qt::LeftButton);
    QCoreApplication::processEvents();
    EXPECT_FALSE(closed) << "Cancel keeps the invoice";
    // Cancelling must leave the editor open with its one line.
    ASSERT_EQ(editor->cartLines().size(), 1);

    // The back arrow must raise the same question as Escape; confirming pops the editor.
    QTest::mouseClick(find<QToolButton>("backButton"), Qt::LeftButton);
    ASSERT_TRUE(waitUntil([&] { return (question = qobject_cast<ConfirmDialog*>(QApplication::activeModalWidget())); }));
    QTest::mouseClick(question->confirmButton(), Qt::LeftButton);
    ASSERT_TRUE(waitUntil([&] { return closed; }));
    EXPECT_FALSE(result.isValid()) << "leaving hands nothing back";
    // Leaving without creating an invoice must write no transaction row.
    EXPECT_TRUE(rows("SELECT id FROM transactions").isEmpty());
}

TEST_F(InvoiceEditorUsabilityTest, EveryControlIsNamedForScreenReaders)
{
    const Product rice = addProduct("Basmati Rice", 80, 500, 5);
    open();
    addLine(rice);
    const QStringList unnamed = controlsWithoutAccessibleName(editor);
    EXPECT_TRUE(unnamed.isEmpty()) << unnamed.join(", ").toStdString();

    // Every drop-down, the product list's category among them, reads "<label>: <entry>".
    ASSERT_TRUE(waitUntil([&] {
        auto* category = find<QComboBox>("productCategoryBox");
        return category && category->isVisibleTo(editor);
    }));
    EXPECT_EQ(dropDownsNotNamedByLabelAndEntry(editor), QStringList());
    auto* method = find<QComboBox>("paymentMethodBox");
    // The name carries the chosen entry: a screen reader reads a drop-down by its name alone.
    EXPECT_EQ(QAccessible::queryAccessibleInterface(method)->text(QAccessible::Name), "Payment Method: Cash");
    // The Value holds only the entry, while the Name carries label and entry.
    EXPECT_EQ(QAccessible::queryAccessibleInterface(method)->text(QAccessible::Value), "Cash");
    method->setCurrentIndex(method->findText("UPI"));
    EXPECT_EQ(QAccessible::queryAccessibleInterface(method)->text(QAccessible::Name), "Payment Method: UPI");
    QAccessibleInterface* customer = QAccessible::queryAccessibleInterface(find<QWidget>("customerField"));
    // The customer field acts as a button, and its name includes the current choice, here the
    // walk-in default.
    EXPECT_EQ(customer->role(), QAccessible::Button);
    EXPECT_EQ(customer->text(QAccessible::Name), "Customer: Walk-in Customer");
}

TEST_F(InvoiceEditorUsabilityTest, DarkThemeAmountsAndChosenRowsAreLegible)
{
    struct Case { const char* name; QColor text; QColor background; };
    const ThemeData dark = AppTheme::darkTheme();
    AppTheme::apply(dark);
    const Product rice = addProduct("Basmati Rice", 80, 500);
    open();
    addLine(rice);
    auto* total = find<QLabel>("totalValue");
    // Polishing applies the style so the palette read below is the one actually painted.
    total->ensurePolished();
    auto* net = find<QLabel>("lineNetAmount");
    ASSERT_NE(net, nullptr);
    net->ensurePolished();
    const Case cases[] = {
        {"total", total->palette().color(QPalette::WindowText), dark.cardFill},
        {"line amount", net->palette().color(QPalette::WindowText), dark.cardFill},
        {"chosen row", dark.selectedRowText, dark.selectedRowFill},
    };
    // Each text pair must reach 4.5:1 against its background.
    for (const Case& c : cases)
        EXPECT_GE(AppTheme::contrastRatio(c.text, c.background), 4.5) << c.name;

    // The stepper's "+" on the card: the brand blue gave 2.6:1 where an icon needs 3:1.
    auto* plus = find<QToolButton>("quantityPlus");
    ASSERT_NE(plus, nullptr);
    QImage image(plus->size(), QImage::Format_ARGB32);
    image.fill(dark.cardFill);
    // The button is rendered onto the card fill, and the pixels near the brand blue's hue are
    // measured against that fill.
    plus->render(&image, QPoint(), QRegion(), QWidget::DrawChildren);
    EXPECT_GE(hueContrast(image, image.rect(), QColor(0x15, 0x65, 0xC0).hslHue(), dark.cardFill), 3.0);

    // The light theme keeps the fixed indigo of the palette.
    EXPECT_EQ(AppTheme::lightTheme().emphasisAmount, QColor("#1A237E"));
    EXPECT_GE(AppTheme::contrastRatio(AppTheme::lightTheme().selectedRowText, AppTheme::lightTheme().selectedRowFill), 4.5);
}

TEST_F(InvoiceEditorUsabilityTest, ControlsKeepTheirSizeInASmallWindow)
{
    const Product rice = addProduct("Basmati Rice", 80, 500, 5);
    addCustomer("Asha Rao", "98450 12345");
    // Each pass opens a fresh editor and pops it at the end, so the next theme starts from the
    // home route.
    for (const bool dark : {false, true}) {
        AppTheme::apply(dark ? AppTheme::darkTheme() : AppTheme::lightTheme());
        open({}, QSize(1024, 600));
        addLine(rice);
        // This needs the customers provider loaded, which open() waits for.
        editor->chooseCustomer(scope.customersProvider().state().value->first());
        find<QComboBox>("paymentMethodBox")->setCurrentIndex(2);  // UPI
        // Turning the switch on adds the ship-to controls, so they are checked for crushing too.
        find<QWidget>("shipToSwitch")->setProperty("checked", true);
        QCoreApplication::processEvents();
        const QStringList crushed = crushedControls(editor);
        EXPECT_TRUE(crushed.isEmpty()) << (dark ? "dark: " : "light: ") << crushed.join("\n").toStdString();

        // Screenshots are saved only when the variable is set and not empty.
        const QString folder = qEnvironmentVariable("KESTOVA_SCREENSHOTS");
        if (!folder.isEmpty()) {
            QImage image(navigator.size(), QImage::Format_ARGB32);
            navigator.render(&image);
            image.save(folder + (dark ? "/editor-1024-dark.png" : "/editor-1024-light.png"));
        }
        navigator.pop();
        QCoreApplication::processEvents();
    }
}

// A search that left too few products to scroll hid the list's scroll bar; clearing it brought
// the rows back as wide as the list with its bar, and the list scrolled sideways.
TEST_F(InvoiceEditorUsabilityTest, ProductRowsFitTheListWidthAfterANarrowSearch)
{
    // Twenty products, priced 40 to 59, fill the list past its height at 1024×600.
    for (int i = 0; i < 20; ++i)
        addProduct("Product " + QString::number(i), 40 + i, 50);
    for (const bool dark : {false, true}) {
        SCOPED_TRACE(dark ? "dark" : "light");
        AppTheme::apply(dark ? AppTheme::darkTheme() : AppTheme::lightTheme());
        open({}, QSize(1024, 600));
        QListView* list = nullptr;
        // The test waits until the list shows all 20 rows before measuring.
        ASSERT_TRUE(waitUntil([&] {
            list = find<QListView>("productListView");
            return list && list->isVisible() && list->model()->rowCount() == 20;
        }));
        EXPECT_TRUE(fitsItsWidth(list));

        auto* search = find<QLineEdit>("productSearchField");
        search->setText("product 7");
        // Lowercase "product 7" matches only "Product 7" (in "Product 17" a "1" follows the
        // space). So the filter ignores case and applies without waiting for events.
        ASSERT_EQ(list->model()->rowCount(), 1);
        QCoreApplication::processEvents(); // the single row is laid out, with no scroll bar
        search->clear();
        ASSERT_EQ(list->model()->rowCount(), 20);
        // The rows must shrink back to the list's width once the scroll bar returns with all 20
        // rows.
        EXPECT_TRUE(fitsItsWidth(list));
        navigator.pop();
        QCoreApplication::processEvents();
    }
}

} // namespace

// Tab reads the editor as laid out, pane by pane from the left, each line's controls in their
// row's order, "Create Invoice" last.
TEST_F(InvoiceEditorUsabilityTest, TabFollowsTheLayoutWithTheLinesBeforeCreateInvoice)
{
    // One product is enough to give the cart a line whose controls join the Tab order.
    const Product pen = addProduct("Pen", 10, 5);
    struct Case {
        QSize size;
        QStringList order; // from the code field on
    };
    // At 600 wide, the line's controls come before payment and notes, and the customer field and
    // ship-to switch are not reached before Create Invoice.
    const Case cases[] = {
        {{1280, 800},
         {"paymentMethodBox", "notesField", "customerField", "shipToSwitch", "quantityField", "quantityPlus",
          "unitPriceField", "removeLineButton", "discountField", "gstSwitch", "serialSwitch", "createInvoiceButton",
          "backButton"}},
        {{600, 900},
         {"quantityField", "quantityPlus", "unitPriceField", "removeLineButton", "discountField", "gstSwitch",
          "serialSwitch", "paymentMethodBox", "notesField", "createInvoiceButton", "backButton"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.size.width());
        open({}, c.size);
        addLine(pen);
        auto* code = find<QLineEdit>("scanCodeField");
        // The editor starts with focus in the scan code field, which is where the Tab sequence
        // begins.
        ASSERT_TRUE(waitUntil([&] { return QApplication::focusWidget() == code; }));
        QStringList visited;
        // The test presses Tab once per expected name and records where focus lands. One wrong hop
        // shifts every later entry, and back-button last shows that Tab after Create Invoice moves
        // on to the back arrow.
        for (qsizetype i = 0; i < c.order.size(); ++i) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            visited << QApplication::focusWidget()->objectName();
        }
        EXPECT_EQ(visited, c.order);
        navigator.pop();
        QCoreApplication::processEvents();
    }
}
