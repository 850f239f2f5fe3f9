// The scanner flow without a camera (as on this machine and in CI) and the scanner screen's
// one-detection rule.
#include "invoice_editor_fixture.h"

#include "platform/barcode_scanner_camera.h"
#include "platform/barcode_scanner_manual.h"
#include "screens/scanner/barcode_scanner_screen.h"

#include <QLabel>
#include <QLineEdit>

namespace {

// Polls until the active modal widget is a ManualBarcodeDialog. The lambda assigns the cast on
// every poll, so if the wait ends without one, the function returns null, and callers check for
// that with ASSERT_NE.
ManualBarcodeDialog* openManualDialog()
{
    ManualBarcodeDialog* dialog = nullptr;
    waitUntil([&] {
        dialog = qobject_cast<ManualBarcodeDialog*>(QApplication::activeModalWidget());
        return dialog != nullptr;
    });
    return dialog;
}

} // namespace

// The loop drives one screen through three scans in a row, and the cart carries over from one case
// to the next. Only a machine without a camera shows the typed-code dialog, so a machine with a
// camera skips the test.
TEST_F(InvoiceEditorTest, NoCameraFallsBackToTypedCodes)
{
    if (CameraBarcodeReader::cameraAvailable())
        GTEST_SKIP() << "this machine has a camera";
    const Product pen = addProduct("Pen", 10, 5, 0, "PEN-1", "4006381333931");
    CreateInvoiceScreen* screen = open();
    screen->setBarcodeScanner(nullptr);  // the real scanner

    // The cart is shared across cases. The barcode adds Pen at quantity 1. The SKU "PEN-1" finds
    // the same product, so it raises the same line to 2 instead of adding a second one. A cancel
    // then leaves one line at 2.
    struct Case { const char* typed; bool accept; int lines; double quantity; };
    const Case cases[] = {
        {"4006381333931", true, 1, 1},  // a USB scanner types the code and Enter
        {"PEN-1", true, 1, 2},
        {"", false, 1, 2},              // cancelled: nothing happens
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        screen->scanAndAddProduct();
        ManualBarcodeDialog* dialog = openManualDialog();
        ASSERT_NE(dialog, nullptr);
        // The dialog's notice must carry the scanner's own no-camera text, so the two cannot drift
        // apart.
        EXPECT_EQ(dialog->findChild<QLabel*>("barcodeNotice")->text(), ScreenBarcodeScanner::noCameraText());
        auto* input = dialog->findChild<QLineEdit*>("barcodeInput");
        if (c.accept) {
            QTest::keyClicks(input, c.typed);
            QTest::keyClick(input, Qt::Key_Return);
        } else {
            dialog->reject();
        }
        // The lookup and add run after the dialog closes. Waiting for isScanning to drop keeps the
        // cart from being read part-way through a scan.
        ASSERT_TRUE(waitUntil([&] { return !screen->isScanning(); }));
        ASSERT_EQ(screen->cartLines().size(), c.lines);
        // Reading index 0 is guarded by the ASSERT_EQ above, since every case expects exactly one
        // line.
        EXPECT_EQ(screen->cartLines()[0].quantity, c.quantity);
        EXPECT_EQ(screen->cartLines()[0].product.id, pen.id);
    }
}

TEST_F(InvoiceEditorTest, ScannerScreenTakesTheFirstCodeOnly)
{
    // Only the pop callback writes these two values, so they record exactly what the scanner
    // screen hands back to the route that pushed it.
    QVariant handedBack;
    bool popped = false;
    auto* scanner = new BarcodeScannerScreen(navigator, ScannerLook{"Scan to Add Product", Qt::blue, 3, "Point here"});
    navigator.push(scanner, &navigator, [&](const QVariant& value) {
        popped = true;
        handedBack = value;
    });
    navigator.show();
    if (!CameraBarcodeReader::cameraAvailable()) {
        auto* view = scanner->findChild<BarcodeCameraView*>();
        // The no-camera message may not be set the moment the screen shows, so the test waits for
        // it before checking its wording.
        ASSERT_TRUE(waitUntil([&] { return !view->message().isEmpty(); }));
        EXPECT_TRUE(view->message().contains("No camera found"));
    }
    // The screen may be destroyed once it pops, so the late second detection goes through a
    // QPointer that turns null on deletion.
    QPointer<BarcodeScannerScreen> guard(scanner);
    scanner->handleDetection("");  // an empty read is no detection
    EXPECT_FALSE(popped);
    scanner->handleDetection("CODE-1");
    ASSERT_TRUE(popped);
    EXPECT_EQ(handedBack.toString(), "CODE-1");
    if (guard)
        guard->handleDetection("CODE-2");  // ignored: the screen is done
    EXPECT_EQ(handedBack.toString(), "CODE-1");
    // Depth 1 means the scanner popped once and the late code neither pushed nor popped anything.
    EXPECT_EQ(navigator.depth(), 1);
}

// A USB scanner types into whatever has the focus: the editor opens with it in the code field,
// and codes typed there one after another each add their product, with no click between them.
TEST_F(InvoiceEditorTest, ScansTypedIntoTheOpenEditorAddOneAfterAnother)
{
    const Product pen = addProduct("Pen", 10, 5, 0, "PEN-1", "4006381333931");
    const Product ink = addProduct("Ink", 40, 1, 0, "INK-1", "8901234567890");
    // Runs at a wide and a narrow size so the focus rule is checked in both layouts. Each size
    // opens a fresh editor and pops it at the end.
    for (const QSize size : {QSize(1280, 800), QSize(600, 900)}) {
        SCOPED_TRACE(size.width());
        CreateInvoiceScreen* screen = open({}, size);
        auto* field = find<QLineEdit>("scanCodeField");
        ASSERT_NE(field, nullptr);
        ASSERT_TRUE(waitUntil([&] { return QApplication::focusWidget() == field; }))
            << "focus on " << (QApplication::focusWidget() ? QApplication::focusWidget()->objectName().toStdString() : "nothing");

        struct Step { const char* code; int lines; double penQuantity; const char* message; };
        // Steps share one cart. Pen by barcode gives 1 line. Ink by SKU gives 2. Pen again raises
        // Pen to 2 with no new line. An unknown code only shows the not-found message. Ink by
        // barcode goes to Ink's line, so the count stays at 2.
        const Step steps[] = {
            {"4006381333931", 1, 1, "Pen added"},
            {"INK-1", 2, 1, "Ink added"},
            {"4006381333931", 2, 2, "Pen added"},
            {"NOPE-9", 2, 2, "No product found for barcode: NOPE-9"},
            {"8901234567890", 2, 2, "Ink added"},
        };
        for (const Step& s : steps) {
            SCOPED_TRACE(s.code);
            // Keys go to whatever holds the focus, as a USB scanner's would, with 8 ms between
            // keys.
            QTest::keyClicks(QApplication::focusWidget(), s.code, Qt::NoModifier, 8);
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
            // Lets the handling queued by Return run before the cart and message are read.
            QCoreApplication::processEvents();
            ASSERT_EQ(screen->cartLines().size(), s.lines);
            // Pen was added first, so it stays at index 0 throughout.
            EXPECT_EQ(screen->cartLines()[0].product.id, pen.id);
            EXPECT_EQ(screen->cartLines()[0].quantity, s.penQuantity);
            EXPECT_EQ(messageText(), s.message);
            EXPECT_EQ(field->text(), "") << "the field is ready for the next code";
            EXPECT_EQ(QApplication::focusWidget(), field) << "the field keeps the focus";
        }
        EXPECT_EQ(screen->cartLines()[1].product.id, ink.id);
        EXPECT_EQ(scanner.scans, 0) << "no scanner dialog was needed";
        // Pops the editor so the next size starts from the fixture's base route.
        navigator.pop();
        QCoreApplication::processEvents();
    }
}
