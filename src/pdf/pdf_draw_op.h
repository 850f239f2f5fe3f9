#pragma once

#include "pdf/pdf_style.h"

#include <QImage>
#include <QLineF>
#include <QList>
#include <QRectF>
#include <QString>
#include <QStringList>
#include <memory>

class BarcodeSymbol;

// One drawing operation of a laid-out PDF page, in points from the top-left corner of the
// page's content area (inside the margins). Tests read these instead of the PDF's pixels.
struct PdfDrawOp {
    enum class Kind { text, rect, line, image, symbol };
    Kind kind = Kind::rect;

    // text: the line's box (measured width, line height); rect: the box; image: the clip box.
    QRectF rect;
    // text: one laid-out line (never wrapped again when painted), drawn on baseline.
    QString text;
    PdfTextStyle style;
    double baseline = 0;
    // rect: fill and border (invalid: none); line: the line's colour is `border`.
    QColor fill;
    QColor border;
    double borderWidth = 0;
    Qt::Edges borderEdges = pdfAllEdges;
    double radius = 0; // rect and image corners
    QLineF line;
    // image: the whole picture's place (larger than rect when it covers it).
    QImage image;
    QRectF imageRect;
    // symbol: a barcode or QR code painted into rect in `fill` (pdf_symbol.h).
    std::shared_ptr<const BarcodeSymbol> symbol;

    bool isText() const { return kind == Kind::text; }
};

struct PdfPage {
    QList<PdfDrawOp> ops;

    // Every text line in drawing order.
    QStringList texts() const;
    // The first text op with exactly this text; nullptr when none.
    const PdfDrawOp* findText(const QString& text) const;
};
