#include "core/ui/product_thumbnail.h"
#include "core/theme/app_theme.h"
#include "core/utils/own_files.h"

#include "core/ui/material_icon.h"

#include <QDateTime>
#include <QFileInfo>
#include <QHash>
#include <QImageReader>
#include <QPainter>
#include <QPainterPath>
#include <QPixmapCache>

namespace {

const QColor& placeholderFill = AppTheme::active().accents.paleBlue;
const QColor& placeholderInk = AppTheme::active().accents.brandBlue;
const QColor& lowStockInk = AppTheme::active().accents.warningOrange;
constexpr qreal thumbCornerRadius = 6.0;

QString thumbCacheKey(const QString& kind, const QString& path, const QSize& pixels, const QDateTime& modified)
{
    return QStringLiteral("product-%1:%2x%3:%4:%5")
        .arg(kind)
        .arg(pixels.width())
        .arg(pixels.height())
        .arg(modified.toMSecsSinceEpoch())
        .arg(path);
}

} // namespace

QPixmap productThumbnail(const QString& path, const QSize& size, qreal devicePixelRatio)
{
    if (path.isEmpty() || size.isEmpty())
        return {};
    const QFileInfo info(path);
    if (!info.isFile())
        return {};
    const QSize pixels = size * devicePixelRatio;
    const QString key = thumbCacheKey(QStringLiteral("photo"), path, pixels, info.lastModified());
    // Files that failed to decode are remembered (by modification time) so painting a grid
    // full of broken photos does not read them again on every frame.
    static QHash<QString, bool> unreadable;
    if (unreadable.contains(key))
        return {};
    QPixmap cached;
    if (QPixmapCache::find(key, &cached))
        return cached;

    if (!OwnFiles::isInside(path))
        return {};
    QImageReader reader(path);
    reader.setAutoTransform(true);
    const QSize original = reader.size();
    if (original.isValid()) {
        // Decode at about the shown size: large camera photos would otherwise cost megabytes each.
        reader.setScaledSize(original.scaled(pixels, Qt::KeepAspectRatioByExpanding));
    }
    QImage image = reader.read();
    if (image.isNull()) {
        unreadable.insert(key, true);
        return {};
    }
    image = image.scaled(pixels, Qt::KeepAspectRatioByExpanding, Qt::SmoothTransformation);
    const QRect crop((image.width() - pixels.width()) / 2, (image.height() - pixels.height()) / 2, pixels.width(),
                     pixels.height());
    QPixmap result = QPixmap::fromImage(image.copy(crop));
    result.setDevicePixelRatio(devicePixelRatio);
    QPixmapCache::insert(key, result);
    return result;
}

QPixmap productPlaceholder(const QSize& size, qreal devicePixelRatio)
{
    if (size.isEmpty())
        return {};
    const QSize pixels = size * devicePixelRatio;
    const QString key = thumbCacheKey(QStringLiteral("placeholder"), QString(), pixels, {});
    QPixmap cached;
    if (QPixmapCache::find(key, &cached))
        return cached;
    QPixmap result(pixels);
    result.setDevicePixelRatio(devicePixelRatio);
    result.fill(placeholderFill);
    const int iconSize = std::max(12, std::min(size.width(), size.height()) * 2 / 5);
    const QPixmap icon = MaterialIcon::pixmap(QStringLiteral("inventory_2"), MaterialIcon::Variant::Outlined,
                                              iconSize, placeholderInk, devicePixelRatio);
    QPainter painter(&result);
    painter.drawPixmap(QPointF((size.width() - iconSize) / 2.0, (size.height() - iconSize) / 2.0), icon);
    painter.end();
    QPixmapCache::insert(key, result);
    return result;
}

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
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath clip;
    clip.addRoundedRect(QRectF(square), thumbCornerRadius, thumbCornerRadius);

    const qreal ratio = painter.device()->devicePixelRatioF();
    const QPixmap picture = productThumbnail(imagePath, square.size(), ratio);
    if (!picture.isNull()) {
        painter.setClipPath(clip);
        painter.drawPixmap(square, picture);
    } else {
        painter.fillPath(clip, placeholderFill);
        const int iconSide = square.width() / 2;
        const QPixmap icon = lowStock
            ? MaterialIcon::pixmap(QStringLiteral("warning"), MaterialIcon::Variant::Outlined, iconSide, lowStockInk, ratio)
            : MaterialIcon::pixmap(QStringLiteral("inventory_2"), MaterialIcon::Variant::Outlined, iconSide,
                                   placeholderInk, ratio);
        const QRect iconRect(square.center().x() - iconSide / 2 + 1, square.center().y() - iconSide / 2 + 1, iconSide,
                             iconSide);
        painter.drawPixmap(iconRect, icon);
    }
    painter.restore();
}
