/*
 * Lets a laid-out page be checked by its text lines, in drawing order, without reading the PDF.
 */
#include "pdf/pdf_draw_op.h"

QStringList PdfPage::texts() const
{
    QStringList result;
    for (const PdfDrawOp& op : ops)
        if (op.isText())
            result << op.text;
    return result;
}

const PdfDrawOp* PdfPage::findText(const QString& text) const
{
    for (const PdfDrawOp& op : ops)
        if (op.isText() && op.text == text)
            return &op;
    return nullptr;
}
