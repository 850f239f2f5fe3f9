/*
 * Draws a fixed-size circular avatar in priority order: the loaded picture cropped to the circle,
 * else the fallback text, else the fallback icon, always over a tinted disc. PictureLoad decodes
 * the file given to setPhotoPath and hands the image to the constructor's callback, which stores
 * it in photo and repaints. Until then, or if nothing usable arrives, the fallback shows.
 */
#include "screens/staff/staff_avatar.h"

#include "ui/kit/material_icon.h"
#include "screens/staff/staff_look.h"

#include <QPainter>
#include <QPainterPath>

StaffAvatar::StaffAvatar(int radius, QWidget* parent)
    : QWidget(parent)
    , radius(radius)
    , loading([this](const QImage& image) {
        photo = image;
        update();
    })
{
    // The widget is exactly the circle's bounding square, so a radius of 40 gives 80 by 80.
    setFixedSize(2 * radius, 2 * radius);
}

void StaffAvatar::setPhotoPath(const QString& path)
{
    // A file that is gone or is not a picture leaves the fallback in place. Twice the circle,
    // sharp at a pixel ratio of two.
    loading.load(path, QSize(4 * radius, 4 * radius));
}

void StaffAvatar::setFallbackText(const QString& value)
{
    text = value;
    update();
}

void StaffAvatar::setFallbackIcon(const QString& iconName)
{
    icon = iconName;
    update();
}

QString StaffAvatar::initialOf(const QString& name)
{
    // Only the first character is taken and upper-cased, so a name starting with a lower-case
    // letter shows it as a capital.
    return name.isEmpty() ? QStringLiteral("?") : name.left(1).toUpper();
}

QSize StaffAvatar::sizeHint() const
{
    return QSize(2 * radius, 2 * radius);
}

void StaffAvatar::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    const QRectF circle(0, 0, 2 * radius, 2 * radius);
    QPainterPath clip;
    clip.addEllipse(circle);
    // The tint fills the circle first, so it shows behind a transparent picture and behind either
    // fallback.
    painter.fillPath(clip, StaffLook::tint());
    if (!photo.isNull()) {
        // Cover the circle: scale the shorter side to the diameter, centre the rest.
        const QSizeF size = QSizeF(photo.size()).scaled(circle.size(), Qt::KeepAspectRatioByExpanding);
        // Example: a 400 by 300 picture in an 80 px circle scales to about 106.7 by 80 and is
        // placed at x of about -13.3, so the clip trims both sides.
        const QRectF target(circle.center().x() - size.width() / 2, circle.center().y() - size.height() / 2,
                            size.width(), size.height());
        painter.setClipPath(clip);
        painter.drawImage(target, photo);
        return;
    }
    if (!text.isEmpty()) {
        QFont font = this->font();
        font.setBold(true);
        // The text size is three quarters of the radius, but at least 12 px: 30 px at radius 40,
        // and 12 px at radius 12.
        font.setPixelSize(std::max(12, radius * 3 / 4));
        painter.setFont(font);
        painter.setPen(StaffLook::onTint());
        painter.drawText(circle, Qt::AlignCenter, text);
        return;
    }
    if (!icon.isEmpty()) {
        // The icon is one radius wide and centred on the circle's centre.
        const int side = radius;
        const QPixmap pixmap = MaterialIcon::pixmap(icon, MaterialIcon::Variant::Outlined, side, StaffLook::onTint(),
                                                    devicePixelRatioF());
        painter.drawPixmap(QPointF(radius - side / 2.0, radius - side / 2.0), pixmap);
    }
}
