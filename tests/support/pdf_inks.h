#pragma once

#include "core/utils/ink_contrast.h"
#include "pdf/pdf_draw_op.h"

#include <QColor>
#include <QStringList>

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

// The text ops of page that fall short of what they need against what they are printed on: 3:1
// for large text (18 points, or 14 bold), else 4.5:1; each as "text": #ink on #back.
inline QStringList pdfUnreadableTexts(const PdfPage& page)
{
    QStringList found;
    for (const PdfDrawOp& op : page.ops) {
        if (!op.isText() || op.text.trimmed().isEmpty())
            continue;
        const bool large = op.style.size >= 18 || (op.style.size >= 14 && op.style.face == PdfFace::bold);
        if (pdfInkContrast(page, op) < (large ? 3.0 : 4.5))
            found << QStringLiteral("\"%1\": %2 on %3")
                         .arg(op.text, op.style.color.name(), pdfBackdropOf(page, op).name());
    }
    return found;
}
