/*
 * Replays laid-out draw ops through QPainter. paint() wraps each op in save() and restore(), so a
 * pen, clip or render hint set for one op never reaches the next. A rectangle's border is stroked
 * as one path when every edge is on, else as separate straight lines. paintPages() maps ops laid
 * out in points onto a device of any resolution by scaling the painter. It shrinks text sizes so
 * the device's own point scaling is not applied twice.
 */
#include "pdf/pdf_painter.h"

#include "core/utils/barcode_symbol.h"
#include "pdf/pdf_fonts.h"

#include <QPagedPaintDevice>
#include <QPainter>
#include <QPainterPath>

namespace {

// A radius of 0 or below gives a plain rectangle.
QPainterPath roundedPath(const QRectF& rect, double radius)
{
    QPainterPath path;
    if (radius > 0)
        path.addRoundedRect(rect, radius, radius);
    else
        path.addRect(rect);
    return path;
}

void paintRect(QPainter& painter, const PdfDrawOp& op)
{
    const QPainterPath path = roundedPath(op.rect, op.radius);
    if (op.fill.isValid())
        painter.fillPath(path, op.fill);
    // An invalid colour or a width of 0 or below means no border; the fill still shows.
    if (!op.border.isValid() || op.borderWidth <= 0)
        return;
    // Flat caps and miter joins keep the border's ends and corners square.
    const QPen pen(op.border, op.borderWidth, Qt::SolidLine, Qt::FlatCap, Qt::MiterJoin);
    // All four edges stroke the path and keep its rounded corners. Fewer edges are drawn as lines
    // along the unrounded rectangle.
    if (op.borderEdges == pdfAllEdges) {
        painter.strokePath(path, pen);
        return;
    }
    painter.setPen(pen);
    const QRectF& r = op.rect;
    if (op.borderEdges & Qt::TopEdge)
        painter.drawLine(QLineF(r.topLeft(), r.topRight()));
    if (op.borderEdges & Qt::BottomEdge)
        painter.drawLine(QLineF(r.bottomLeft(), r.bottomRight()));
    if (op.borderEdges & Qt::LeftEdge)
        painter.drawLine(QLineF(r.topLeft(), r.bottomLeft()));
    if (op.borderEdges & Qt::RightEdge)
        painter.drawLine(QLineF(r.topRight(), r.bottomRight()));
}

} // namespace

void PdfPainter::paint(QPainter& painter, const PdfPage& page)
{
    for (const PdfDrawOp& op : page.ops) {
        painter.save();
        switch (op.kind) {
        case PdfDrawOp::Kind::text:
            painter.setFont(PdfFonts::fontFor(op.style));
            painter.setPen(op.style.color);
            // Drawn at the box's left on the baseline, as one line; drawText does not wrap it.
            painter.drawText(QPointF(op.rect.left(), op.baseline), op.text);
            break;
        case PdfDrawOp::Kind::rect:
            paintRect(painter, op);
            break;
        case PdfDrawOp::Kind::line:
            painter.setPen(QPen(op.border, op.borderWidth, Qt::SolidLine, Qt::FlatCap));
            painter.drawLine(op.line);
            break;
        case PdfDrawOp::Kind::image:
            painter.setRenderHint(QPainter::SmoothPixmapTransform);
            // The picture may be larger than rect; the clip cuts it to the (rounded) box.
            painter.setClipPath(roundedPath(op.rect, op.radius));
            painter.drawImage(op.imageRect, op.image);
            break;
        case PdfDrawOp::Kind::symbol:
            if (op.symbol)
                op.symbol->paint(painter, op.rect, op.fill.isValid() ? op.fill : QColor(Qt::black));
            break;
        }
        painter.restore();
    }
}

bool PdfPainter::paintPages(QPagedPaintDevice& device, const QList<PdfPage>& pages, const QPointF& origin)
{
    // Fonts are registered before the painter begins on the device, so a missing font throws
    // first.
    PdfFonts::ensureLoaded();
    QPainter painter;
    if (!painter.begin(&device))
        return false;
    painter.setRenderHint(QPainter::Antialiasing);
    // Example: a 300-dpi printer gives a scale of 300 / 72 ≈ 4.17.
    const double scaleX = device.logicalDpiX() / 72.0;
    const double scaleY = device.logicalDpiY() / 72.0;
    for (qsizetype i = 0; i < pages.size(); ++i) {
        if (i > 0 && !device.newPage())
            return false;
        // Fonts in points already grow with the device's resolution; the scale would count it twice.
        PdfPage page = pages[i];
        for (PdfDrawOp& op : page.ops) {
            if (op.isText())
                op.style.size /= scaleY;
        }
        painter.save();
        // Scaling before translating makes origin count in points.
        painter.scale(scaleX, scaleY);
        painter.translate(origin);
        paint(painter, page);
        painter.restore();
    }
    // False also when ending the painter fails.
    return painter.end();
}
