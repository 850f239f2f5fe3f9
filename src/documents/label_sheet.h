#pragma once

// Sticker labels of products on pages of any size: one label per page on pages narrower than
// 120 mm, else a grid of 3 x 4 labels per page. Each label: the name (bold, at most two lines),
// a QR code of the product's code value, a Code 128 symbol of its bar text with the text under
// it, and the code value; the content is scaled down (never up) to fit inside its bordered box.
// Pages are laid out in points from the page's top-left corner (the device has no margins).

#include "pdf/pdf_draw_op.h"

#include <QList>
#include <QRectF>
#include <QSizeF>
#include <QString>
#include <optional>

class QPagedPaintDevice;

struct LabelProduct {
    QString name;
    QString codeValue; // the QR code and the line under the bars
    QString barText;   // the Code 128 symbol; "" for none
    int copies = 1;
};

namespace LabelSheet {

// Pages narrower than this (120 mm) take one label each.
inline constexpr double singleModeWidth = 340.157;
inline constexpr int maxCopies = 999;
inline constexpr int gridColumns = 3;
inline constexpr int gridRows = 4;

// The labels in print order: each product repeated by its copies held to 1..999.
QList<LabelProduct> expand(const QList<LabelProduct>& products);

// Where each label of a page stands, in reading order, for a page of this size (points).
QList<QRectF> labelBoxes(const QSizeF& page);

// The narrowest Code 128 module a label printer still prints evenly: one dot of a 203 dpi
// printer is 0.125 mm, and bars of less than one and a half dots come out of uneven widths
// that readers refuse.
inline constexpr double minimumModuleMm = 0.19;

// One module of the product's Code 128 symbol as printed on pages of this size, in millimetres;
// none when its label has no bars.
std::optional<double> barModuleMm(const LabelProduct& product, const QSizeF& page);

// The products, in order, whose bars print narrower than minimumModuleMm on pages of this size.
QList<LabelProduct> tooFineToScan(const QList<LabelProduct>& products, const QSizeF& page);

// One label drawn into box.
void drawLabel(const LabelProduct& product, const QRectF& box, QList<PdfDrawOp>& out);

// Every page of the sheet for products on pages of this size.
QList<PdfPage> layout(const QList<LabelProduct>& products, const QSizeF& page);

// Lays the sheet out for pageSize and paints it onto device (a printer or a PDF writer set up
// with that page size and no margins), one device page per sheet page, scaled from points to the
// device's resolution. False when the device could not be painted on.
bool paint(QPagedPaintDevice& device, const QSizeF& pageSize, const QList<LabelProduct>& products);

} // namespace LabelSheet
