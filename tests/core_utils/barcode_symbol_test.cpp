// Symbols drawn from zint's vector output read back through zxing, refused texts say why, and
// encoding is cached by kind and text.
#include "core/utils/barcode_symbol.h"
#include "platform/barcode_scanner.h"

#include <QImage>
#include <QPainter>
#include <gtest/gtest.h>

namespace {

using Kind = BarcodeSymbol::Kind;

// The symbol painted into a white image with a quiet zone, as a label or an export shows it.
QImage draw(const BarcodeSymbol& symbol, QSize area, int margin = 24)
{
    QImage image(area + QSize(2 * margin, 2 * margin), QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    symbol.paint(painter, QRectF(margin, margin, area.width(), area.height()));
    return image;
}

} // namespace

TEST(BarcodeSymbol, PaintedSymbolsDecodeToTheirText)
{
    struct Case { Kind kind; QString text; QSize area; };
    const Case cases[] = {
        {Kind::Code128, "ABC-1234", {260, 60}},
        {Kind::Code128, "4006381333931", {244, 60}},   // the code card's room: fractional modules
        {Kind::Code128, QString::fromUtf8("Caf\u00e9-9"), {300, 60}},  // Latin-1 beyond ASCII
        {Kind::QrCode, "ABC-1234 / 4006381333931", {100, 100}},
        {Kind::QrCode, " / 4006381333931", {150, 80}},  // keeps its square in a wide area
        {Kind::QrCode, QString::fromUtf8("\u0915\u092A-1"), {120, 120}},  // beyond Latin-1 as UTF-8
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text.toStdString());
        const auto symbol = BarcodeSymbol::encode(c.kind, c.text);
        ASSERT_TRUE(symbol->isValid()) << symbol->detail().toStdString();
        EXPECT_EQ(decodeBarcodeImage(draw(*symbol, c.area)), c.text);
    }
}

TEST(BarcodeSymbol, RefusedTextsCannotEncodeAndPaintNothing)
{
    struct Case { Kind kind; QString text; };
    const Case cases[] = {
        {Kind::Code128, ""},
        {Kind::Code128, QString(161, '1')},
        {Kind::Code128, QString(61, 'A')},  // zint 2.11 carries 60 symbol characters
        {Kind::Code128, QString::fromUtf8("\u0915\u092A")},
        {Kind::QrCode, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text.left(10).toStdString());
        const auto symbol = BarcodeSymbol::encode(c.kind, c.text);
        EXPECT_FALSE(symbol->isValid());
        EXPECT_EQ(symbol->error(), "cannot encode");
        const QImage image = draw(*symbol, {120, 60});
        QImage white(image.size(), image.format());
        white.fill(Qt::white);
        EXPECT_EQ(image, white);
    }
    // The longest texts Code 128 carries still encode (digits go two to a symbol character).
    EXPECT_TRUE(BarcodeSymbol::encode(Kind::Code128, QString(60, 'A'))->isValid());
    EXPECT_TRUE(BarcodeSymbol::encode(Kind::Code128, QString(120, '1'))->isValid());
}

TEST(BarcodeSymbol, EncodingIsCachedByKindAndText)
{
    const auto first = BarcodeSymbol::encode(Kind::QrCode, "TEA-1001");
    EXPECT_EQ(BarcodeSymbol::encode(Kind::QrCode, "TEA-1001"), first);
    EXPECT_NE(BarcodeSymbol::encode(Kind::Code128, "TEA-1001"), first);
    EXPECT_EQ(BarcodeSymbol::encode(Kind::Code128, "TEA-1001")->kind(), Kind::Code128);
    BarcodeSymbol::clearCache();
    const auto again = BarcodeSymbol::encode(Kind::QrCode, "TEA-1001");
    EXPECT_NE(again, first);
    EXPECT_EQ(again->moduleSize(), first->moduleSize());
}
