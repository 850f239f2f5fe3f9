/*
 * Holds the counter's small building blocks: pages that centre a spinner or a message between two
 * stretches, a quantity button that paints itself in the counter colours, and an invoice button
 * that swaps its label for a turning arc while busy. The arc is driven by a 30 ms timer that runs
 * only while the button is busy.
 */
#include "screens/home/counter_widgets.h"
#include "core/theme/app_theme.h"

#include "core/ui/async_view.h"
#include "screens/home/counter_style.h"
#include "core/ui/material_icon.h"

#include <QLabel>
#include <QPainter>
#include <QStyleOptionButton>
#include <QStylePainter>
#include <QTimer>
#include <QVBoxLayout>

QWidget* makeCentredSpinner(QWidget* parent)
{
    auto* page = new QWidget(parent);
    auto* layout = new QVBoxLayout(page);
    layout->addStretch(1);
    layout->addWidget(new Spinner(page), 0, Qt::AlignHCenter);
    layout->addStretch(1);
    return page;
}

QWidget* makeCentredMessage(const QString& text, const QString& objectName, const QColor& color, QWidget* parent)
{
    auto* page = new QWidget(parent);
    auto* layout = new QVBoxLayout(page);
    auto* label = new QLabel(text, page);
    label->setObjectName(objectName);
    label->setAlignment(Qt::AlignCenter);
    label->setWordWrap(true);
    // The colour goes into a style sheet on this label only, as #rrggbb; QColor::name() drops any
    // alpha.
    label->setStyleSheet(QStringLiteral("color: %1;").arg(color.name()));
    layout->addStretch(1);
    layout->addWidget(label);
    layout->addStretch(1);
    return page;
}

SmallQtyButton::SmallQtyButton(const QString& iconName, const QString& accessibleName, QWidget* parent)
    : QToolButton(parent)
    , iconName_(iconName)
{
    setFixedSize(26, 26);
    setAccessibleName(accessibleName);
    setToolTip(accessibleName);
    setCursor(Qt::PointingHandCursor);
    // Tab focus only: clicking the button does not take focus from the field being edited.
    setFocusPolicy(Qt::TabFocus);
}

void SmallQtyButton::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const bool enabled = isEnabled();
    const QColor fill = enabled ? CounterStyle::paleBlue : AppTheme::active().accents.disabledFill;
    const QColor ink = enabled ? CounterStyle::primaryBlue : AppTheme::active().accents.disabledInk;
    painter.setPen(Qt::NoPen);
    // A pressed button darkens its fill with darker(108), about 7 percent.
    painter.setBrush(isDown() ? fill.darker(108) : fill);
    // The half-pixel inset puts the 1-pixel focus outline, drawn on the same rectangle, on whole
    // pixels inside the widget.
    painter.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 6, 6);
    if (hasFocus()) {
        painter.setPen(QPen(CounterStyle::primaryBlue, 1.0));
        painter.setBrush(Qt::NoBrush);
        painter.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 6, 6);
    }
    const int iconSize = 16;
    // Integer centring: on the 26-pixel button a 16-pixel icon starts at (26 - 16) / 2 = 5.
    painter.drawPixmap((width() - iconSize) / 2, (height() - iconSize) / 2,
                       MaterialIcon::pixmap(iconName_, MaterialIcon::Variant::Outlined, iconSize, ink,
                                            devicePixelRatioF()));
}

CreateInvoiceButton::CreateInvoiceButton(QWidget* parent)
    : QPushButton(parent)
    , turn_(new QTimer(this))
{
    turn_->setInterval(30);
    connect(turn_, &QTimer::timeout, this, [this] {
        // Each 30 ms tick turns the arc 12 degrees, so a full turn takes 30 ticks, or 900 ms.
        angle_ = (angle_ + 12) % 360;
        update();
    });
}

void CreateInvoiceButton::setBusy(bool busy)
{
    // A call that does not change the state returns early, so the timer is not restarted.
    if (busy == busy_)
        return;
    busy_ = busy;
    if (busy)
        turn_->start();
    else
        turn_->stop();
    update();
}

void CreateInvoiceButton::paintEvent(QPaintEvent* event)
{
    if (!busy_) {
        QPushButton::paintEvent(event);
        return;
    }
    // The button's own frame without its label, then the arc.
    QStylePainter painter(this);
    QStyleOptionButton option;
    initStyleOption(&option);
    // With text and icon cleared, the style draws only the button's frame and background in its
    // current state.
    option.text.clear();
    option.icon = QIcon();
    painter.drawControl(QStyle::CE_PushButton, option);
    painter.setRenderHint(QPainter::Antialiasing);
    const int diameter = 22;
    const QRectF circle((width() - diameter) / 2.0, (height() - diameter) / 2.0, diameter, diameter);
    painter.setPen(QPen(AppTheme::active().accents.onAccent, 2.5, Qt::SolidLine, Qt::RoundCap));
    // Qt arc angles are in sixteenths of a degree. The start angle is negated so that the
    // 270-degree arc turns clockwise as angle_ grows.
    painter.drawArc(circle, -angle_ * 16, 270 * 16);
}
