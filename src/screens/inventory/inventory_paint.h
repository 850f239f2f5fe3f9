#pragma once

#include <QColor>
#include <QFont>
#include <QPixmap>
#include <QRect>
#include <QString>

class QPainter;
struct Product;

// Painting shared by the inventory list's rows and cards.
namespace InventoryPaint {

// A Material icon in one colour, rendered once per size, colour and pixel ratio.
QPixmap icon(const QString& name, int size, const QColor& color, qreal devicePixelRatio);

// The product's image_path picture cropped to fill rect with rounded corners, or the light-blue
// placeholder with an inventory icon when there is none or it cannot be read.
void paintPicture(QPainter& painter, const QRectF& rect, const QString& path, qreal radius);

// The small code strip of a row: a 90 x 34 Code 128 symbol of the bar text (left out when it
// cannot be encoded), a 50 x 50 QR code of the code value, then the code value in grey
// monospace, cut with an ellipsis. Nothing for a product without SKU and barcode.
void paintCodeStrip(QPainter& painter, const QRect& rect, const Product& product, const QColor& textColor);
constexpr int codeStripHeight = 50;

// The monospaced face the code values are written in, pixelSize high.
QFont monospaceFont(int pixelSize);

// "5" for a whole percent, else two decimals.
QString percentText(double percent);

} // namespace InventoryPaint
