#pragma once

#include "pdf/pdf_draw_op.h"

#include <QList>
#include <QPointF>

class QPagedPaintDevice;
class QPainter;

// Paints laid-out drawing operations with QPainter (the PDF writer, or an image to look at).
namespace PdfPainter {

void paint(QPainter& painter, const PdfPage& page);

// Paints the pages onto a printer or PDF writer of any resolution, one device page each, from the
// painter's origin (the page's corner on a full-page device, else the corner of its margins)
// moved by origin points (a page's margins, on a full-page device). False when the device could
// not be painted on.
bool paintPages(QPagedPaintDevice& device, const QList<PdfPage>& pages, const QPointF& origin = {});

} // namespace PdfPainter
