/*
 * Shows a photo file as a square button: the thumbnail decodes the file off the window's thread
 * through StoredPicture::readLater and a QFutureWatcher, and paints a grey box while loading_ is
 * set. A null result, or a path it refuses, leaves the button broken: a grey box with an icon, and
 * an accessible name that says the photo is missing. PhotoViewerDialog decodes the whole file the
 * same way, fits it on a backdrop, and closes on a left click.
 */
#include "screens/common/photo_thumbnail.h"
#include "core/utils/own_files.h"
#include "core/utils/stored_picture.h"

#include "core/ui/material_icon.h"
#include "core/theme/app_theme.h"

#include <QFileInfo>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QScreen>

PhotoThumbnail::PhotoThumbnail(const QString& path, int size, QWidget* parent)
    : QAbstractButton(parent)
    , path_(path)
    , size_(size)
{
    setObjectName(QStringLiteral("photoThumbnail"));
    setFixedSize(size, size);
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::StrongFocus);
    // Called before any decoding. A path refused below keeps loading_ false and image_ null, so
    // its name already reads "Photo not found".
    showName();
    // Empty, missing or outside OwnFiles' area: never decoded, so the thumbnail stays broken.
    if (path.isEmpty() || !QFileInfo::exists(path) || !OwnFiles::isInside(path))
        return;
    // Decoded off the window's thread at twice the side, sharp at a pixel ratio of two.
    loading_ = true;
    // Connected before setFuture, so the watcher's finished reaches this handler.
    connect(&decoding, &QFutureWatcher<QImage>::finished, this, [this] {
        // A null image here, from a file that does not decode, makes isBroken() true.
        image_ = decoding.result();
        loading_ = false;
        showName();
        update();
    });
    // For a size of 64, the image is decoded at 128 by 128.
    decoding.setFuture(StoredPicture::readLater(path, QSize(size * 2, size * 2)));
}

void PhotoThumbnail::showName()
{
    const QString name = QFileInfo(path_).fileName();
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
    // Inset by one pixel so the 2-pixel focus ring drawn on this path stays inside the widget.
    const QRectF area = QRectF(rect()).adjusted(1, 1, -1, -1);
    QPainterPath rounded;
    rounded.addRoundedRect(area, 8, 8);
    if (loading_) {
        painter.fillPath(rounded, AppTheme::active().accents.missingPhotoFill);
    } else if (isBroken()) {
        painter.fillPath(rounded, AppTheme::active().accents.missingPhotoFill);
        // A third of the side, at least 16: a size of 96 gives a 32-pixel icon, and a size of 30
        // gives 16.
        const int icon = std::max(16, size_ / 3);
        painter.drawPixmap(QPointF((width() - icon) / 2.0, (height() - icon) / 2.0),
                           MaterialIcon::pixmap(QStringLiteral("broken_image"), MaterialIcon::Variant::Outlined, icon,
                                                AppTheme::active().accents.missingPhotoMark, devicePixelRatioF()));
    } else {
        painter.setClipPath(rounded);
        // Covers the area: a 200 by 100 image in a 62 by 62 area scales to 124 by 62 and is
        // centred, and the clip cuts 31 pixels off each side.
        const QSizeF shown = QSizeF(image_.size()).scaled(area.size(), Qt::KeepAspectRatioByExpanding);
        const QRectF target(area.center().x() - shown.width() / 2, area.center().y() - shown.height() / 2,
                            shown.width(), shown.height());
        painter.drawImage(target, image_);
        // Clipping off, so the focus ring below is not cut to the rounded path.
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
    // A path outside OwnFiles' area is never decoded, so the dialog shows the backdrop alone.
    if (OwnFiles::isInside(path)) {
        connect(&decoding, &QFutureWatcher<QImage>::finished, this, [this] {
            image_ = decoding.result();
            update();
        });
        decoding.setFuture(StoredPicture::readLater(path));
    }
    // 1000 by 700 without a parent window, else 90% of that window's size.
    QSize available(1000, 700);
    if (parent && parent->window())
        available = parent->window()->size() * 0.9;
    resize(available);
}

void PhotoViewerDialog::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.fillRect(rect(), AppTheme::active().accents.photoBackdrop);
    if (image_.isNull())
        return;
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    // Fits inside the dialog: a 4000 by 3000 photo in a 900 by 900 dialog is drawn at 900 by 675,
    // starting 112.5 pixels down.
    const QSizeF shown = QSizeF(image_.size()).scaled(QSizeF(size()), Qt::KeepAspectRatio);
    painter.drawImage(QRectF((width() - shown.width()) / 2, (height() - shown.height()) / 2, shown.width(),
                             shown.height()),
                      image_);
}

void PhotoViewerDialog::mouseReleaseEvent(QMouseEvent* event)
{
    // A left-button release accepts the dialog. The base handler still runs for every button.
    if (event->button() == Qt::LeftButton)
        accept();
    QDialog::mouseReleaseEvent(event);
}
