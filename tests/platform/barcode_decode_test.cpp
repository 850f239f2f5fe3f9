// Frames decoded by the camera scanner: codes drawn by zint read back through zxing.
#include "platform/barcode_scanner.h"

#include <QImage>
#include <QPainter>
#include <gtest/gtest.h>
#include <zint.h>

namespace {

// A zint raster of text in the given symbology, on a white margin like a printed label.
QImage encode(int symbology, const QByteArray& text, int scale)
{
    zint_symbol* symbol = ZBarcode_Create();
    symbol->symbology = symbology;
    symbol->scale = scale;
    const int rc = ZBarcode_Encode_and_Buffer(symbol, reinterpret_cast<const unsigned char*>(text.constData()),
                                              int(text.size()), 0);
    EXPECT_LT(rc, 5) << symbol->errtxt;
    QImage image(symbol->bitmap_width, symbol->bitmap_height, QImage::Format_RGB888);
    for (int y = 0; y < symbol->bitmap_height; ++y)
        memcpy(image.scanLine(y), symbol->bitmap + y * symbol->bitmap_width * 3, symbol->bitmap_width * 3);
    ZBarcode_Delete(symbol);

    QImage page(image.width() + 80, image.height() + 80, QImage::Format_RGB32);
    page.fill(Qt::white);
    QPainter(&page).drawImage(40, 40, image);
    return page;
}

} // namespace

TEST(BarcodeDecode, ReadsWhatZintDrew)
{
    struct Case { int symbology; const char* text; int scale; };
    const Case cases[] = {
        {BARCODE_CODE128, "8901234567890", 2},
        {BARCODE_CODE128, "SKU-ABC/42", 3},
        {BARCODE_QRCODE, "QR product 7", 4},
        {BARCODE_QRCODE, "https://example.com/p/1", 12},  // a large clean image
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(decodeBarcodeImage(encode(c.symbology, c.text, c.scale)), QString(c.text));
    }
}

TEST(BarcodeDecode, NothingToRead)
{
    QImage blank(640, 480, QImage::Format_RGB32);
    blank.fill(Qt::white);
    EXPECT_EQ(decodeBarcodeImage(blank), QString());
    EXPECT_EQ(decodeBarcodeImage(QImage()), QString());
}
