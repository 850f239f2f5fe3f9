#include "screens/common/photo_thumbnail.h"
#include "core/utils/own_files.h"

#include "core/ui/material_icon.h"
#include "core/theme/app_theme.h"

#include <QFileInfo>
#include <QImageReader>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QScreen>

namespace {

// The picture scaled to cover a square of side `side` (device pixels), or null when unreadable.
QImage readCover(const QString& path, int side)
{
    if (path.isEmpty() || !QFileInfo::exists(path) || !OwnFiles::isInside(path))
        return {};
    QImageReader reader(path);
    reader.setAutoTransform(true);
    const QSize full = reader.size();
    if (full.isValid() && (full.width() > side * 2 || full.height() > side * 2))
        reader.setScaledSize(full.scaled(side * 2, side * 2, Qt::KeepAspectRatioByExpanding));
    const QImage image = reader.read();
    if (image.isNull())
        return {};
    return image.scaled(side, side, Qt::KeepAspectRatioByExpanding, Qt::SmoothTransformation);
}

} // namespace

PhotoThumbnail::PhotoThumbnail(const QString& path, int size, QWidget* parent)
    : QAbstractButton(parent)
    , path_(path)
    , image_(readCover(path, size * 2))
    , size_(size)
{
    setObjectName(QStringLiteral("photoThumbnail"));
    setFixedSize(size, size);
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::StrongFocus);
    const QString name = QFileInfo(path).fileName();
    setAccessibleName(isBroken() ? QStringLiteral("Photo not found: ") + name : QStringLiteral("Photo ") + name);
    setToolTip(accessibleName());
}

QSize PhotoThumbnail::sizeHint() const
{
    return {size_, size_};
}

void PhotoThumbnail::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    const QRectF area = QRectF(rect()).adjusted(1, 1, -1, -1);
    QPainterPath rounded;
    rounded.addRoundedRect(area, 8, 8);
    if (isBroken()) {
        painter.fillPath(rounded, AppTheme::active().accents.faintGrey);
        const int icon = std::max(16, size_ / 3);
        painter.drawPixmap(QPointF((width() - icon) / 2.0, (height() - icon) / 2.0),
                           MaterialIcon::pixmap(QStringLiteral("broken_image"), MaterialIcon::Variant::Outlined, icon,
                                                AppTheme::active().accents.grey, devicePixelRatioF()));
    } else {
        painter.setClipPath(rounded);
        const QSizeF shown = QSizeF(image_.size()).scaled(area.size(), Qt::KeepAspectRatioByExpanding);
        const QRectF target(area.center().x() - shown.width() / 2, area.center().y() - shown.height() / 2,
                            shown.width(), shown.height());
        painter.drawImage(target, image_);
        painter.setClipping(false);
    }
    if (hasFocus()) {
        painter.setPen(QPen(AppTheme::active().focusRing, 2));
        painter.setBrush(Qt::NoBrush);
        painter.drawRoundedRect(area, 8, 8);
    }
}

PhotoViewerDialog::PhotoViewerDialog(const QString& path, QWidget* parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("photoViewer"));
    setWindowTitle(QFileInfo(path).fileName());
    setAccessibleName(QStringLiteral("Photo ") + QFileInfo(path).fileName());
    if (OwnFiles::isInside(path)) {
        QImageReader reader(path);
        reader.setAutoTransform(true);
        image_ = reader.read();
    }
    QSize available(1000, 700);
    if (parent && parent->window())
        available = parent->window()->size() * 0.9;
    resize(available);
}

void PhotoViewerDialog::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.fillRect(rect(), AppTheme::active().accents.black);
    if (image_.isNull())
        return;
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    const QSizeF shown = QSizeF(image_.size()).scaled(QSizeF(size()), Qt::KeepAspectRatio);
    painter.drawImage(QRectF((width() - shown.width()) / 2, (height() - shown.height()) / 2, shown.width(),
                             shown.height()),
                      image_);
}

void PhotoViewerDialog::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton)
        accept();
    QDialog::mouseReleaseEvent(event);
}
