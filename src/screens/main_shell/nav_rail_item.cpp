/*
 * Paints one rail button itself: a rounded background with a primary-container tint that fades
 * with selection, a hover or press overlay, a focus ring, and an icon over an elided label,
 * centred in whatever height the rail gives it. setSelected drives a selection value between 0 and
 * 1 through a QVariantAnimation, and painting scales and blends colours by that value. setCompact
 * changes only the padding in sizeHint. Clicks, Space and Return all emit activated with the
 * item's page index.
 */
#include "screens/main_shell/nav_rail_item.h"

#include <QEnterEvent>
#include <QKeyEvent>
#include <QPainter>
#include <QPainterPath>
#include <QVariantAnimation>

#include "ui/theme/animation_settings.h"
#include "ui/theme/app_theme.h"
#include "ui/kit/material_icon.h"

namespace {

constexpr int iconPixels = 22;
constexpr int iconLabelGap = 2;
constexpr int verticalPadding = 6;
constexpr int compactPadding = 3;
constexpr int labelSidePadding = 2;
constexpr int cornerRadius = 14;
constexpr int backgroundFadeMs = 150;

// Per-channel linear blend that includes alpha: t of 0 gives from, 1 gives to, and 0.25 lies a
// quarter of the way; fed the selection value so the foreground follows the fading background.
QColor mix(const QColor& from, const QColor& to, double t)
{
    return QColor::fromRgbF(from.redF() + (to.redF() - from.redF()) * t,
                            from.greenF() + (to.greenF() - from.greenF()) * t,
                            from.blueF() + (to.blueF() - from.blueF()) * t,
                            from.alphaF() + (to.alphaF() - from.alphaF()) * t);
}

}

NavRailItem::NavRailItem(const QString& icon, const QString& selectedIcon, int pageIndex,
                         const QString& label, QWidget* parent)
    : QAbstractButton(parent)
    , icon(icon)
    , selectedIcon(selectedIcon)
    , pageIndex_(pageIndex)
    , label_(label)
    , selectionAnimation(new QVariantAnimation(this))
{
    // The label is also the tooltip, so a label that paintEvent elides can still be read in full.
    setText(label);
    setAccessibleName(label);
    setToolTip(label);
    setFocusPolicy(Qt::StrongFocus);
    setCursor(Qt::PointingHandCursor);
    // Expanding width fills the rail's column; fixed height holds the item to its size hint, which
    // setCompact changes.
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    connect(selectionAnimation, &QVariantAnimation::valueChanged, this, [this](const QVariant& value) {
        selection = value.toDouble();
        update();
    });
    connect(this, &QAbstractButton::clicked, this, [this] { emit activated(pageIndex_); });
}

void NavRailItem::setSelected(bool value)
{
    if (selected == value)
        return;
    selected = value;
    // Stopping and then starting from the current value makes a change mid-fade reverse from where
    // it is: deselecting at 0.4 animates from 0.4 to 0 over the full duration.
    selectionAnimation->stop();
    const int duration = AnimationSettings::scaled(backgroundFadeMs);
    // With animation scaled to nothing, or while hidden, as when the shell selects Home during its
    // construction, the look jumps straight to its end value.
    if (duration <= 0 || !isVisible()) {
        selection = selected ? 1.0 : 0.0;
        update();
        return;
    }
    selectionAnimation->setDuration(duration);
    selectionAnimation->setStartValue(selection);
    selectionAnimation->setEndValue(selected ? 1.0 : 0.0);
    selectionAnimation->start();
}

void NavRailItem::setCompact(bool value)
{
    if (compact == value)
        return;
    compact = value;
    updateGeometry();
    update();
}

QFont NavRailItem::labelFont() const
{
    QFont f = font();
    f.setPixelSize(9);
    // The weight switches at once; only the colours fade.
    f.setWeight(selected ? QFont::Bold : QFont::Normal);
    return f;
}

QSize NavRailItem::sizeHint() const
{
    // Measured in bold whatever the state, so the height does not change when selection changes
    // the weight; with a 12 px line the item asks 6+22+2+12+6 = 48 px, or 42 when compact.
    QFont bold = font();
    bold.setPixelSize(9);
    bold.setWeight(QFont::Bold);
    const int labelHeight = QFontMetrics(bold).height();
    const int padding = compact ? compactPadding : verticalPadding;
    return {64, padding + iconPixels + iconLabelGap + labelHeight + padding};
}

QSize NavRailItem::minimumSizeHint() const
{
    // May be squeezed from the preferred 64 px width down to 32 px, but never below the hint's
    // height.
    return {32, sizeHint().height()};
}

void NavRailItem::paintEvent(QPaintEvent*)
{
    const ColorScheme& colors = AppTheme::active().colors;
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);

    QPainterPath shape;
    shape.addRoundedRect(QRectF(rect()), cornerRadius, cornerRadius);

    if (selection > 0.0) {
        QColor fill = colors.primaryContainer;
        // Scales the theme colour's own alpha, so at a selection of 0.5 the fill is half as opaque
        // as the theme colour.
        fill.setAlphaF(fill.alphaF() * selection);
        painter.fillPath(shape, fill);
    }
    if (isDown() || hovered) {
        QColor overlay = colors.onSurface;
        // Press at 0.12 takes precedence over hover at 0.08.
        overlay.setAlphaF(isDown() ? 0.12 : 0.08);
        painter.fillPath(shape, overlay);
    }
    if (hasFocus()) {
        // The theme's ring: the brand blue sank into the dark rail and into a chosen item.
        painter.setPen(QPen(AppTheme::active().focusRing, 2));
        // Inset by 1 px so the 2 px pen stays inside the widget, with the radius reduced by 1 to
        // follow the background's curve.
        painter.drawRoundedRect(QRectF(rect()).adjusted(1, 1, -1, -1), cornerRadius - 1, cornerRadius - 1);
    }

    const QColor foreground = mix(colors.onSurfaceVariant, colors.onPrimaryContainer, selection);
    // The filled icon swaps in as soon as the item is selected; only its colour fades.
    const QPixmap iconPixmap =
        MaterialIcon::pixmap(selected ? selectedIcon : icon,
                             selected ? MaterialIcon::Variant::Filled : MaterialIcon::Variant::Outlined,
                             iconPixels, foreground, devicePixelRatioF());
    const int iconLeft = (width() - iconPixels) / 2;
    // Centred, so that an item keeps its look whatever height the rail gives it.
    const int top = (height() - iconPixels - iconLabelGap - QFontMetrics(labelFont()).height()) / 2;
    painter.drawPixmap(iconLeft, top, iconPixmap);

    const QFont f = labelFont();
    painter.setFont(f);
    painter.setPen(foreground);
    const QRect labelRect(labelSidePadding, top + iconPixels + iconLabelGap,
                          width() - 2 * labelSidePadding, QFontMetrics(f).height());
    // The label gets the width less 2 px on each side; a longer label ends in an ellipsis.
    const QString shown = QFontMetrics(f).elidedText(label_, Qt::ElideRight, labelRect.width());
    painter.drawText(labelRect, Qt::AlignHCenter | Qt::AlignTop | Qt::TextSingleLine, shown);
}

void NavRailItem::keyPressEvent(QKeyEvent* event)
{
    // A link in a list, not a push button: Return goes to its page as Space does.
    if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter)
        && (event->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier) {
        // Only keypad Enter or plain Return get here, while Shift+Return goes to the base class; a
        // held key clicks once and its repeats are swallowed.
        if (!event->isAutoRepeat())
            click();
        return;
    }
    QAbstractButton::keyPressEvent(event);
}

void NavRailItem::enterEvent(QEnterEvent* event)
{
    // hovered feeds the overlay drawn in paintEvent.
    hovered = true;
    update();
    QAbstractButton::enterEvent(event);
}

void NavRailItem::leaveEvent(QEvent* event)
{
    hovered = false;
    update();
    QAbstractButton::leaveEvent(event);
}

void NavRailItem::changeEvent(QEvent* event)
{
    // A theme change arrives as a palette or style change: repaint in the new colours.
    if (event->type() == QEvent::PaletteChange || event->type() == QEvent::StyleChange)
        update();
    QAbstractButton::changeEvent(event);
}
