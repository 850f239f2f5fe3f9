#pragma once

#include "core/utils/pdf_draw_op.h"

class QPainter;

// Paints laid-out drawing operations with QPainter (the PDF writer, or an image to look at).
namespace PdfPainter {

void paint(QPainter& painter, const PdfPage& page);

} // namespace PdfPainter
