// The code card of a stored product and its PNG exports through the share layer.
#include "inventory_fixture.h"

#include "data/models/product_code.h"
#include "platform/barcode_scanner.h"
#include "screens/inventory/product_code_card.h"

#include <QImage>
#include <QLabel>
#include <QToolButton>

namespace {

// A share that, while its save dialog is open, takes one more press of the same button (as
// the dialog's event loop would), then answers like the recording share.
class PressAgainShare : public RecordingShareService {
public:
    // Set to the button to press again during the share; null means no extra press.
    QToolButton* button = nullptr;
    // The click happens inside shareBytes, the way a save dialog's nested event loop would deliver
    // a second press while the first export is still running.
    ShareOutcome shareBytes(QWidget* parent, const QByteArray& bytes, const QString& fileName) override
    {
        if (button)
            button->click();
        return RecordingShareService::shareBytes(parent, bytes, fileName);
    }
};

class ProductCodeCardTest : public InventoryFixture {
protected:
    // The card's parent is a plain page pushed on the navigator. The card is widened to at least
    // 600 px, and the test waits for exposure so its regions have real sizes for rendering and
    // export.
    ProductCodeCard* show(const Product& product)
    {
        auto* page = new QWidget;
        card = new ProductCodeCard(product, page);
        card->setShareService(&share);
        card->resize(card->sizeHint().expandedTo(QSize(600, 0)));
        push(page);
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&navigator));
        return card;
    }

    QToolButton* button(const char* name) { return card->findChild<QToolButton*>(name); }

    ProductCodeCard* card = nullptr;
};

// Each coded product has the fixed id "p1" and differs only in name, SKU and barcode.
Product codedProduct(const QString& name, const QString& sku, const QString& barcode)
{
    Product p;
    p.id = "p1";
    p.name = name;
    p.sku = sku;
    p.barcode = barcode;
    return p;
}

} // namespace

TEST(ProductCodeCardNames, FileStems)
{
    struct Case { const char* name; const char* stem; };
    // Examples: spaces become underscores one for one ("A_B  C" gives "a_b__c"), punctuation and
    // "é" are dropped, letters are lower-cased, and "!!!" leaves an empty stem.
    const Case cases[] = {
        {"Tea Cup (Large)!", "tea_cup_large"},
        {"A_B  C", "a_b__c"},
        {"Caf\u00e9 50%", "caf_50"},
        {"!!!", ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ProductCodeCard::fileStem(QString::fromUtf8(c.name)), QString(c.stem)) << c.name;
}

TEST_F(ProductCodeCardTest, ExportsDecodeToTheCodeValueAndBarText)
{
    const Product p = codedProduct("Tea Cup (Large)!", "TEA-1234", "4006381333931");
    show(p);
    QTest::mouseClick(button("downloadQrButton"), Qt::LeftButton);
    QTest::mouseClick(button("downloadBarcodeButton"), Qt::LeftButton);
    ASSERT_EQ(share.shares.size(), 2);
    // Each file name is the name's stem plus "_qr.png" or "_barcode.png".
    EXPECT_EQ(share.shares[0].fileName, "tea_cup_large_qr.png");
    EXPECT_EQ(share.shares[1].fileName, "tea_cup_large_barcode.png");
    const QImage qr = QImage::fromData(share.shares[0].bytes, "PNG");
    const QImage bars = QImage::fromData(share.shares[1].bytes, "PNG");
    // One image pixel per logical pixel: the region's own size.
    EXPECT_EQ(qr.size(), card->qrRegion()->size());
    EXPECT_EQ(bars.size(), card->barcodeRegion()->size());
    // The QR decodes to ProductCode::codeValue, while the bars carry the SKU, not the barcode
    // number. The label shows both codes joined by " / ".
    EXPECT_EQ(decodeBarcodeImage(qr), ProductCode::codeValue(p));
    EXPECT_EQ(decodeBarcodeImage(bars), "TEA-1234");
    EXPECT_EQ(card->findChild<QLabel*>("codeValueLabel")->text(), "TEA-1234 / 4006381333931");
}

TEST_F(ProductCodeCardTest, APressDuringAnExportIsIgnoredAndCancelIsNoFailure)
{
    PressAgainShare again;
    show(codedProduct("Pen", "PEN-1", ""));
    card->setShareService(&again);
    again.button = button("downloadQrButton");
    // click() runs synchronously, so by its return the nested press has been ignored: one share is
    // recorded, and the card is idle and enabled again.
    again.button->click();
    EXPECT_EQ(again.shares.size(), 1);
    EXPECT_FALSE(card->isBusy());
    EXPECT_TRUE(again.button->isEnabled());

    again.button = nullptr;
    // A cancelled share leaves no message. A failed one shows an error, and the button stays
    // enabled either way.
    again.answer = ShareOutcome::Kind::Cancelled;
    button("downloadQrButton")->click();
    EXPECT_EQ(messageText(card), QString());
    again.answer = ShareOutcome::Kind::Failed;
    button("downloadQrButton")->click();
    EXPECT_EQ(messageText(card), "Failed to save: disk full");
    EXPECT_TRUE(button("downloadQrButton")->isEnabled());
}

TEST_F(ProductCodeCardTest, BarTextCode128CannotCarryShowsTheNotice)
{
    // A SKU in Devanagari characters cannot be drawn as Code 128, so the barcode export is
    // disabled, but the QR still carries and exports it.
    const Product p = codedProduct("Chai", QString::fromUtf8("\u091A\u093E\u092F-1"), "");
    show(p);
    EXPECT_FALSE(card->barcodeRegion()->canRender());
    EXPECT_FALSE(button("downloadBarcodeButton")->isEnabled());
    QTest::mouseClick(button("downloadQrButton"), Qt::LeftButton);
    ASSERT_EQ(share.shares.size(), 1);
    EXPECT_EQ(decodeBarcodeImage(QImage::fromData(share.shares[0].bytes, "PNG")), p.sku);
    // The notice is drawn in red where the bars would be.
    QImage region(card->barcodeRegion()->size(), QImage::Format_RGB32);
    // The region is rendered into an image and scanned for any strongly red pixel: red above 150,
    // green and blue below 100.
    card->barcodeRegion()->render(&region);
    bool red = false;
    for (int y = 0; y < region.height() && !red; ++y)
        for (int x = 0; x < region.width() && !red; ++x) {
            const QColor c = region.pixelColor(x, y);
            red = c.red() > 150 && c.green() < 100 && c.blue() < 100;
        }
    EXPECT_TRUE(red);
}

TEST_F(ProductCodeCardTest, NoCodesNoCard)
{
    // With neither a SKU nor a barcode, the card hides and never builds a QR region.
    show(codedProduct("Plain", "", ""));
    EXPECT_FALSE(card->isVisible());
    EXPECT_EQ(card->qrRegion(), nullptr);
}
