/*
 * Paints one line of text, cut with an ellipsis on the right at whatever width the layout gives.
 * Its colour comes from a theme ink when one is set, otherwise from the palette's window text.
 */
#include "core/ui/elided_label.h"

#include <QPainter>

ElidedLabel::ElidedLabel(const QString& text, QWidget* parent)
    : QWidget(parent)
{
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    setText(text);
}

void ElidedLabel::setText(const QString& text)
{
    // Unchanged text skips the relayout and repaint.
    if (text == text_)
        return;
    text_ = text;
    setAccessibleName(text);
    setToolTip(text);
    // The size hint follows the text's width, so the layout has to be told it changed.
    updateGeometry();
    update();
}

void ElidedLabel::setInk(const ThemeInk& ink)
{
    ink_ = ink;
    update();
}

QSize ElidedLabel::sizeHint() const
{
    return {fontMetrics().horizontalAdvance(text_) + 2, fontMetrics().height()};
}

QSize ElidedLabel::minimumSizeHint() const
{
    // The label can shrink down to just the ellipsis.
    return {fontMetrics().horizontalAdvance(QStringLiteral("…")) + 2, fontMetrics().height()};
}

void ElidedLabel::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setPen(ink_ ? ink_->current() : palette().color(QPalette::WindowText));
    painter.drawText(rect(), Qt::AlignLeft | Qt::AlignVCenter,
                     fontMetrics().elidedText(text_, Qt::ElideRight, width()));
}
