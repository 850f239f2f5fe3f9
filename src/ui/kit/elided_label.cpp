/*
 * Stores one shown line and elides it to the current width at paint time. The size hint asks for
 * the full line, while the minimum accepts a single ellipsis, so layouts may squeeze the label.
 */
#include "ui/kit/elided_label.h"

#include "core/utils/shown_text.h"

#include <QPainter>

ElidedLabel::ElidedLabel(const QString& text, QWidget* parent)
    : QWidget(parent)
{
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    setText(text);
}

void ElidedLabel::setText(const QString& text)
{
    // Measured, elided and read out at each layout and paint: never more than a line can show.
    const QString shown = shownLine(text);
    // Setting the same text again skips the geometry update and repaint.
    if (shown == text_)
        return;
    text_ = shown;
    setAccessibleName(shown);
    setToolTip(shown);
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
    // The minimum width is one ellipsis, so the label can shrink to "…" but not vanish.
    return {fontMetrics().horizontalAdvance(QStringLiteral("…")) + 2, fontMetrics().height()};
}

void ElidedLabel::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setPen(ink_ ? ink_->current() : palette().color(QPalette::WindowText));
    // Elision is done against width() at each paint, so a resize needs no new setText.
    painter.drawText(rect(), Qt::AlignLeft | Qt::AlignVCenter,
                     fontMetrics().elidedText(text_, Qt::ElideRight, width()));
}
