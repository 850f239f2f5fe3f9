/*
 * Draws the editor's photo control as a fixed-size button. A StaffAvatar child sits inset by the
 * ring margin, a camera badge label is pinned to the circle's lower right, and the button's own
 * painting adds only a focus ring. Both children ignore the mouse, so every click lands on the
 * button itself.
 */
#include "screens/staff/staff_photo_button.h"

#include "core/theme/app_theme.h"
#include "core/ui/material_icon.h"
#include "screens/staff/staff_avatar.h"

#include <QKeyEvent>
#include <QLabel>
#include <QPainter>

namespace {

// Avatar radius in pixels: the circle is 100 px across, and with the ring on each side the button
// is 2 * (50 + 4) = 108 px square.
constexpr int radius = 50;
constexpr int ring = 4; // room for the focus ring around the circle
constexpr int badge = 32;

} // namespace

StaffPhotoButton::StaffPhotoButton(QWidget* parent)
    : QAbstractButton(parent)
{
    setObjectName(QStringLiteral("staffPhotoButton"));
    setAccessibleName(QStringLiteral("Photo"));
    setToolTip(QStringLiteral("Choose Photo"));
    setFocusPolicy(Qt::StrongFocus);
    setCursor(Qt::PointingHandCursor);
    // sizeHint depends only on the constants, so the size is set once here and never changes.
    setFixedSize(sizeHint());
    avatar_ = new StaffAvatar(radius, this);
    avatar_->setFallbackIcon(QStringLiteral("person"));
    avatar_->move(ring, ring);
    avatar_->setAttribute(Qt::WA_TransparentForMouseEvents);

    auto* camera = new QLabel(this);
    camera->setAttribute(Qt::WA_TransparentForMouseEvents);
    camera->setFixedSize(badge, badge);
    camera->setAlignment(Qt::AlignCenter);
    camera->setStyleSheet(QStringLiteral("QLabel { background-color: %1; border-radius: 16px; }").arg(AppTheme::active().accents.brand.name()));
    camera->setPixmap(MaterialIcon::pixmap(QStringLiteral("photo_camera"), MaterialIcon::Variant::Filled, 18, AppTheme::active().accents.onAccent,
                                           devicePixelRatioF()));
    // Puts the badge's lower-right corner on the circle's bounding-box corner: 4 + 100 - 32 = 72
    // on both axes.
    camera->move(ring + 2 * radius - badge, ring + 2 * radius - badge);
}

void StaffPhotoButton::setPhotoPath(const QString& path)
{
    avatar_->setPhotoPath(path);
}

QSize StaffPhotoButton::sizeHint() const
{
    return QSize(2 * (radius + ring), 2 * (radius + ring));
}

void StaffPhotoButton::paintEvent(QPaintEvent*)
{
    // Without focus nothing is drawn here; the avatar and badge children paint themselves.
    if (!hasFocus())
        return;
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(AppTheme::active().colors.primary, 2));
    // Inset by 1 so the 2 px pen stays inside the widget: the ellipse spans 1 to 107 on a 108 px
    // button.
    painter.drawEllipse(QRectF(1, 1, width() - 2, height() - 2));
}

void StaffPhotoButton::keyPressEvent(QKeyEvent* event)
{
    // QAbstractButton already clicks on Space; Return and Enter are added here and are not passed
    // on.
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        click();
        return;
    }
    QAbstractButton::keyPressEvent(event);
}
