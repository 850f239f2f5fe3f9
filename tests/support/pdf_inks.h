#pragma once

#include "core/utils/ink_contrast.h"
#include "pdf/pdf_draw_op.h"

#include <QColor>

// What a text op of page is printed on: the fill of the last filled box drawn before it under its
// centre, else the white paper.
inline QColor pdfBackdropOf(const PdfPage& page, const PdfDrawOp& text)
{
    QColor backdrop(Qt::white);
    for (const PdfDrawOp& op : page.ops) {
        if (&op == &text)
            break;
        if (op.kind == PdfDrawOp::Kind::rect && op.fill.isValid() && op.fill.alpha() > 0
            && op.rect.contains(text.rect.center()))
            backdrop = op.fill;
    }
    return backdrop;
}

// The contrast of a text op against what it is printed on.
inline double pdfInkContrast(const PdfPage& page, const PdfDrawOp& text)
{
    return InkContrast::ratio(text.style.color, pdfBackdropOf(page, text));
}
