/*
 * Paints product thumbnails, either a picture read from disk, cropped to a centred square and
 * clipped to rounded corners, or a pale placeholder with a box or warning icon. The static paint
 * does all the drawing, so other painters can reuse it with their own rectangles. The widget only
 * keeps the path and the low-stock flag and repaints through paint whenever setImage changes them.
 */
#include "screens/invoices/product_thumb.h"

#include "screens/invoices/invoice_style.h"
#include "core/ui/material_icon.h"

#include <QImageReader>
#include <QPainter>
#include <QPainterPath>
#include <QPixmapCache>

namespace {

constexpr qreal cornerRadius = 6.0;

// The picture cropped to fill a square of the given side, cached per path and side.
QPixmap croppedPicture(const QString& path, int side)
{
    // The side is part of the key, so one file shown at two sizes is cached twice, once per size.
    const QString key = QStringLiteral("invoice-thumb:%1:%2").arg(side).arg(path);
    QPixmap cached;
    if (QPixmapCache::find(key, &cached))
        return cached;
    QImageReader reader(path);
    reader.setAutoTransform(true);
    const QImage image = reader.read();
    // A failed read is not cached, so every later paint reads the file again.
    if (image.isNull())
        return {};
    // Example: a 200×100 image at side 48 expands to 96×48, and the copy starts at x (96−48)/2 =
    // 24 and y 0, keeping the middle square.
    const QImage scaled = image.scaled(side, side, Qt::KeepAspectRatioByExpanding, Qt::SmoothTransformation);
    const QImage square = scaled.copy((scaled.width() - side) / 2, (scaled.height() - side) / 2, side, side);
    cached = QPixmap::fromImage(square);
    QPixmapCache::insert(key, cached);
    return cached;
}

} // namespace

ProductThumb::ProductThumb(const QString& imagePath, bool lowStock, int size, QWidget* parent)
    : QWidget(parent)
    , imagePath_(imagePath)
    , lowStock_(lowStock)
{
    setFixedSize(size, size);
}

void ProductThumb::setImage(const QString& imagePath, bool lowStock)
{
    imagePath_ = imagePath;
    lowStock_ = lowStock;
    update();
}

void ProductThumb::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    paint(painter, rect(), imagePath_, lowStock_);
}

void ProductThumb::paint(QPainter& painter, const QRect& square, const QString& imagePath, bool lowStock)
{
    // Saving and restoring keeps the clip path and antialiasing from leaking into the caller's
    // painter.
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath clip;
    clip.addRoundedRect(QRectF(square), cornerRadius, cornerRadius);

    // Only the width is used as the crop side, so the rectangle is expected to be square.
    const QPixmap picture = imagePath.isEmpty() ? QPixmap() : croppedPicture(imagePath, square.width());
    if (!picture.isNull()) {
        painter.setClipPath(clip);
        painter.drawPixmap(square, picture);
    } else {
        painter.fillPath(clip, InvoiceStyle::paleBlue());
        const int iconSide = square.width() / 2;
        const QPixmap icon = lowStock
            ? MaterialIcon::pixmap(QStringLiteral("warning"), MaterialIcon::Variant::Outlined, iconSide,
                                   InvoiceStyle::warningOrange(), painter.device()->devicePixelRatioF())
            : MaterialIcon::pixmap(QStringLiteral("inventory_2"), MaterialIcon::Variant::Outlined, iconSide,
                                   InvoiceStyle::primaryBlue(), painter.device()->devicePixelRatioF());
        // Example: QRect(0,0,48,48).center() is (23,23) because it rounds down; with iconSide 24
        // the icon starts at 23−12+1 = 12 and spans 12 to 35, which centres it, so the +1 undoes
        // the rounding.
        const QRect iconRect(square.center().x() - iconSide / 2 + 1, square.center().y() - iconSide / 2 + 1, iconSide,
                             iconSide);
        painter.drawPixmap(iconRect, icon);
    }
    painter.restore();
}
