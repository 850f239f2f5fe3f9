/*
 * Keeps typed text clear of a prefix and a suffix by reserving text margins as wide as each affix,
 * then paints the affixes over the stock drawing in the placeholder colour. Each setter stores its
 * text and recomputes the margins at once.
 */
#include "ui/kit/affix_line_edit.h"

#include <QPainter>

AffixLineEdit::AffixLineEdit(QWidget* parent)
    : QLineEdit(parent)
{
}

void AffixLineEdit::setPrefix(const QString& prefix)
{
    prefix_ = prefix;
    updateMargins();
}

void AffixLineEdit::setSuffix(const QString& suffix)
{
    suffix_ = suffix;
    updateMargins();
}

void AffixLineEdit::updateMargins()
{
    const QFontMetrics metrics(font());
    // Each side reserves the affix's width plus 2 px; a 14 px prefix reserves 16 px, and an empty
    // affix reserves nothing.
    setTextMargins(prefix_.isEmpty() ? 0 : metrics.horizontalAdvance(prefix_) + 2, 0,
                   suffix_.isEmpty() ? 0 : metrics.horizontalAdvance(suffix_) + 2, 0);
    update();
}

void AffixLineEdit::paintEvent(QPaintEvent* event)
{
    // The stock painting goes first, so the affixes lie on top of its frame.
    QLineEdit::paintEvent(event);
    if (prefix_.isEmpty() && suffix_.isEmpty())
        return;
    QPainter painter(this);
    painter.setPen(palette().color(QPalette::PlaceholderText));
    // Both affixes share one area inset 8 px from each side; the alignment alone places one left
    // and the other right.
    const QRect area = rect().adjusted(8, 0, -8, 0);
    if (!prefix_.isEmpty())
        painter.drawText(area, Qt::AlignLeft | Qt::AlignVCenter, prefix_);
    if (!suffix_.isEmpty())
        painter.drawText(area, Qt::AlignRight | Qt::AlignVCenter, suffix_);
}
