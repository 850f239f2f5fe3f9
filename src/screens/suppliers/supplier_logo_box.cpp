/*
 * Draws the logo button and fetches its picture through PictureLoad, whose callback stores the
 * decoded image in logo_ and repaints. The widget has a fixed size: a 90-pixel square with a
 * 3-pixel ring on every side, which makes 96 by 96. Painting goes in layers: the pale rounded
 * square, then the logo or the shop icon, then the camera badge, then the focus ring while the box
 * has focus.
 */
#include "screens/suppliers/supplier_logo_box.h"

#include "core/theme/app_theme.h"
#include "core/ui/material_icon.h"

#include <QKeyEvent>
#include <QPainter>
#include <QPainterPath>

namespace {

constexpr int side = 90;
constexpr int ring = 3; // room for the focus ring
constexpr int badge = 28;
const QColor& blue = AppTheme::active().accents.brand;
const QColor& paleBlue = AppTheme::active().accents.brandTint;

} // namespace

// The callback replaces logo_ whatever it is given; a null image brings the shop icon back on the
// next paint.
SupplierLogoBox::SupplierLogoBox(QWidget* parent)
    : QAbstractButton(parent)
    , loading([this](const QImage& image) {
        logo_ = image;
        update();
    })
{
    setObjectName(QStringLiteral("supplierLogoBox"));
    setAccessibleName(QStringLiteral("Logo"));
    setToolTip(QStringLiteral("Choose Logo"));
    setFocusPolicy(Qt::StrongFocus);
    setCursor(Qt::PointingHandCursor);
    // The fixed size is 90 + 2 × 3 = 96 pixels each way, so the layout can never stretch the
    // square.
    setFixedSize(sizeHint());
}

void SupplierLogoBox::setLogoPath(const QString& path)
{
    // Twice the box, sharp at a pixel ratio of two.
    loading.load(path, QSize(2 * side, 2 * side));
}

QSize SupplierLogoBox::sizeHint() const
{
    return QSize(side + 2 * ring, side + 2 * ring);
}

void SupplierLogoBox::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    // The square is inset by the ring width, which leaves the outer 3 pixels free for the focus
    // ring drawn at the end.
    const QRectF box(ring, ring, side, side);
    QPainterPath shape;
    shape.addRoundedRect(box, 16, 16);
    painter.fillPath(shape, paleBlue);
    if (!logo_.isNull()) {
        // Cover: scale to fill the square, crop the overflow.
        const QSizeF scaled = QSizeF(logo_.size()).scaled(box.size(), Qt::KeepAspectRatioByExpanding);
        // The scaled image is centred on the square. For example, a 400×200 logo scales to 180×90;
        // with the centre at 48, the target runs from x = −42 to 138, and the clip keeps only 3 to
        // 93.
        const QRectF target(box.center().x() - scaled.width() / 2, box.center().y() - scaled.height() / 2,
                            scaled.width(), scaled.height());
        // The painter state is saved and restored, so the clip to the rounded square does not cut
        // off the badge drawn afterwards.
        painter.save();
        painter.setClipPath(shape);
        painter.drawImage(target, logo_);
        painter.restore();
    } else {
        const int icon = 40;
        painter.drawPixmap(QRect(int(box.center().x()) - icon / 2, int(box.center().y()) - icon / 2, icon, icon),
                           MaterialIcon::pixmap(QStringLiteral("store"), MaterialIcon::Variant::Outlined, icon, blue,
                                                devicePixelRatioF()));
    }
    // box.right() is 93, so the badge starts at 93 − 28 + 4 = 69 on each axis and overhangs the
    // square's lower-right corner by 4 pixels.
    const QRectF badgeRect(box.right() - badge + 4, box.bottom() - badge + 4, badge, badge);
    painter.setPen(QPen(AppTheme::active().accents.onAccent, 2));
    painter.setBrush(blue);
    painter.drawEllipse(badgeRect);
    const int camera = 16;
    painter.drawPixmap(QRect(int(badgeRect.center().x()) - camera / 2, int(badgeRect.center().y()) - camera / 2,
                             camera, camera),
                       MaterialIcon::pixmap(QStringLiteral("photo_camera"), MaterialIcon::Variant::Filled, camera,
                                            AppTheme::active().accents.onAccent, devicePixelRatioF()));
    if (hasFocus()) {
        painter.setPen(QPen(AppTheme::active().colors.primary, 2));
        painter.setBrush(Qt::NoBrush);
        // The focus ring sits 1 pixel inside the widget with a radius of 18, against 16 for the
        // square, so its corners follow the square's corners at the ring's distance.
        painter.drawRoundedRect(QRectF(1, 1, width() - 2, height() - 2), 18, 18);
    }
}

void SupplierLogoBox::keyPressEvent(QKeyEvent* event)
{
    // Return and Enter click the box themselves; every other key, Space included, goes to
    // QAbstractButton's own handling.
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        click();
        return;
    }
    QAbstractButton::keyPressEvent(event);
}
