/*
 * Draws the logo button and loads its picture. setLogo hands the path to a PictureLoad, whose
 * callback turns the decoded image into the pixmap and repaints; until then paintEvent draws the
 * business icon. Each paint fills the circle, draws either the cropped picture or the icon, and
 * then draws the ring and the camera badge on top.
 */
#include "screens/settings/logo_avatar.h"

#include <QKeyEvent>
#include <QPainter>
#include <QPainterPath>

#include "core/theme/app_theme.h"
#include "core/ui/material_icon.h"

namespace {

// fill and border refer to members of the active theme's accents.
const QColor& fill = AppTheme::active().accents.infoTint;
const QColor& border = AppTheme::active().accents.logoRing;
constexpr int badgeSize = 30;
constexpr int glyphSize = 44;

} // namespace

LogoAvatar::LogoAvatar(QWidget* parent)
    : QAbstractButton(parent)
    , loading([this](const QImage& image) {
        picture = QPixmap::fromImage(image);
        update();
    })
{
    setObjectName(QStringLiteral("logoAvatar"));
    setFixedSize(diameter, diameter);
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::StrongFocus);
    setAccessibleName(QStringLiteral("Business logo"));
    setToolTip(QStringLiteral("Choose a logo"));
}

void LogoAvatar::setLogo(const QString& path)
{
    // Twice the circle, sharp at a pixel ratio of two.
    loading.load(path, QSize(2 * diameter, 2 * diameter));
}

void LogoAvatar::keyPressEvent(QKeyEvent* event)
{
    // Return and Enter also click; every other key, Space included, goes to QAbstractButton.
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        click();
        return;
    }
    QAbstractButton::keyPressEvent(event);
}

void LogoAvatar::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    // The inset of 1.5 px keeps a 3 px ring, centred on the path, inside the widget.
    const QRectF outer = QRectF(rect()).adjusted(1.5, 1.5, -1.5, -1.5);
    QPainterPath circle;
    circle.addEllipse(outer);
    painter.fillPath(circle, fill);

    const qreal ratio = devicePixelRatioF();
    if (!picture.isNull()) {
        // Cover the circle: the shorter side fills it, the rest is cut off evenly.
        const QSize target = (outer.size() * ratio).toSize();
        // At a ratio of 2 the target is 194 x 194. A 300 x 200 picture expands to 291 x 194, and
        // the source then starts 48.5 px in, so the middle 194 columns are drawn.
        const QPixmap scaled = picture.scaled(target, Qt::KeepAspectRatioByExpanding, Qt::SmoothTransformation);
        const QRectF source((scaled.width() - target.width()) / 2.0, (scaled.height() - target.height()) / 2.0,
                            target.width(), target.height());
        painter.save();
        painter.setClipPath(circle);
        painter.drawPixmap(outer, scaled, source);
        painter.restore();
    } else {
        // The 44 px icon is centred: (100 - 44) / 2 = 28 on both axes.
        painter.drawPixmap((width() - glyphSize) / 2, (height() - glyphSize) / 2,
                           MaterialIcon::pixmap(QStringLiteral("business"), MaterialIcon::Variant::Filled, glyphSize,
                                                AppTheme::readableOn(border, fill, 3.0), ratio));
    }
    // Focus thickens the ring from 2 to 3 px and switches it to the primary colour.
    painter.setPen(QPen(hasFocus() ? AppTheme::active().colors.primary : border, hasFocus() ? 3 : 2));
    painter.setBrush(Qt::NoBrush);
    painter.drawEllipse(outer);

    // The camera badge overlaps the circle's lower right.
    const QRectF badge(width() - badgeSize, height() - badgeSize, badgeSize, badgeSize);
    painter.setPen(QPen(AppTheme::active().accents.onAccent, 2));
    painter.setBrush(border);
    // The badge is drawn after the ring so it covers it. At 100 px the badge spans 70 to 100, and
    // its 16 px camera starts at 77.
    painter.drawEllipse(badge.adjusted(1, 1, -1, -1));
    constexpr int cameraSize = 16;
    painter.drawPixmap(QPointF(badge.center().x() - cameraSize / 2.0, badge.center().y() - cameraSize / 2.0),
                       MaterialIcon::pixmap(QStringLiteral("photo_camera"), MaterialIcon::Variant::Filled, cameraSize,
                                            AppTheme::active().accents.onAccent, ratio));
}
