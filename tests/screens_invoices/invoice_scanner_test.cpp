// The scanner flow without a camera (as on this machine and in CI) and the scanner screen's
// one-detection rule.
#include "invoice_editor_fixture.h"

#include "platform/barcode_scanner_camera.h"
#include "platform/barcode_scanner_manual.h"
#include "screens/scanner/barcode_scanner_screen.h"

#include <QLabel>
#include <QLineEdit>

namespace {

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

TEST_F(InvoiceEditorTest, NoCameraFallsBackToTypedCodes)
{
    if (CameraBarcodeReader::cameraAvailable())
        GTEST_SKIP() << "this machine has a camera";
    const Product pen = addProduct("Pen", 10, 5, 0, "PEN-1", "4006381333931");
    CreateInvoiceScreen* screen = open();
    screen->setBarcodeScanner(nullptr);  // the real scanner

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
        EXPECT_EQ(dialog->findChild<QLabel*>("barcodeNotice")->text(), ScreenBarcodeScanner::noCameraText());
        auto* input = dialog->findChild<QLineEdit*>("barcodeInput");
        if (c.accept) {
            QTest::keyClicks(input, c.typed);
            QTest::keyClick(input, Qt::Key_Return);
        } else {
            dialog->reject();
        }
        ASSERT_TRUE(waitUntil([&] { return !screen->isScanning(); }));
        ASSERT_EQ(screen->cartLines().size(), c.lines);
        EXPECT_EQ(screen->cartLines()[0].quantity, c.quantity);
        EXPECT_EQ(screen->cartLines()[0].product.id, pen.id);
    }
}

TEST_F(InvoiceEditorTest, ScannerScreenTakesTheFirstCodeOnly)
{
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
        ASSERT_TRUE(waitUntil([&] { return !view->message().isEmpty(); }));
        EXPECT_TRUE(view->message().contains("No camera found"));
    }
    QPointer<BarcodeScannerScreen> guard(scanner);
    scanner->handleDetection("");  // an empty read is no detection
    EXPECT_FALSE(popped);
    scanner->handleDetection("CODE-1");
    ASSERT_TRUE(popped);
    EXPECT_EQ(handedBack.toString(), "CODE-1");
    if (guard)
        guard->handleDetection("CODE-2");  // ignored: the screen is done
    EXPECT_EQ(handedBack.toString(), "CODE-1");
    EXPECT_EQ(navigator.depth(), 1);
}
