#include "screens/home/product_thumbnail.h"

#include "screens/home/counter_style.h"
#include "core/ui/material_icon.h"

#include <QDateTime>
#include <QFileInfo>
#include <QHash>
#include <QImageReader>
#include <QPainter>
#include <QPixmapCache>

namespace {

QString cacheKey(const QString& kind, const QString& path, const QSize& pixels, const QDateTime& modified)
{
    // The path goes last, so colons inside it cannot blur the fields before it; a changed
    // modification time gives an edited file a new key, so a stale pixmap is never found for it.
    return QStringLiteral("counter-%1:%2x%3:%4:%5")
        .arg(kind)
        .arg(pixels.width())
        .arg(pixels.height())
        .arg(modified.toMSecsSinceEpoch())
        .arg(path);
}

}

QPixmap productThumbnail(const QString& path, const QSize& size, qreal devicePixelRatio)
{
    if (path.isEmpty() || size.isEmpty())
        return {};
    const QFileInfo info(path);
    if (!info.isFile())
        return {};
    // The cache holds device pixels, e.g. 100x100 logical at ratio 1.5 gives 150x150.
    const QSize pixels = size * devicePixelRatio;
    const QString key = cacheKey(QStringLiteral("photo"), path, pixels, info.lastModified());
    // Files that failed to decode are remembered (by modification time) so painting a grid
    // full of broken photos does not read them again on every frame.
    static QHash<QString, bool> unreadable;
    // The table lives for the whole process and entries are only added, so a broken file stays
    // skipped until its key changes.
    if (unreadable.contains(key))
        return {};
    QPixmap cached;
    if (QPixmapCache::find(key, &cached))
        return cached;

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
    // Scaled again because the reader's scaled size is only set when the original size was known;
    // this guarantees both sides are at least the target.
    image = image.scaled(pixels, Qt::KeepAspectRatioByExpanding, Qt::SmoothTransformation);
    // Centre crop, e.g. 200x150 for 150x150 starts at x = (200 - 150) / 2 = 25, y = 0.
    const QRect crop((image.width() - pixels.width()) / 2, (image.height() - pixels.height()) / 2, pixels.width(),
                     pixels.height());
    QPixmap result = QPixmap::fromImage(image.copy(crop));
    // Marks the pixmap as high-density so it paints at the logical size, not at its pixel size.
    result.setDevicePixelRatio(devicePixelRatio);
    QPixmapCache::insert(key, result);
    return result;
}

QPixmap productPlaceholder(const QSize& size, qreal devicePixelRatio)
{
    if (size.isEmpty())
        return {};
    const QSize pixels = size * devicePixelRatio;
    // With an empty path and no time, the key depends only on the pixel size, so all placeholders
    // of one size share one pixmap.
    const QString key = cacheKey(QStringLiteral("placeholder"), QString(), pixels, {});
    QPixmap cached;
    if (QPixmapCache::find(key, &cached))
        return cached;
    QPixmap result(pixels);
    result.setDevicePixelRatio(devicePixelRatio);
    result.fill(CounterStyle::paleBlue);
    // The icon takes two fifths of the shorter side, at least 12, e.g. 64x64 gives 64 * 2 / 5 =
    // 25.
    const int iconSize = std::max(12, std::min(size.width(), size.height()) * 2 / 5);
    const QPixmap icon = MaterialIcon::pixmap(QStringLiteral("inventory_2"), MaterialIcon::Variant::Outlined,
                                              iconSize, CounterStyle::primaryBlue, devicePixelRatio);
    QPainter painter(&result);
    // Centred in logical coordinates, e.g. (64 - 25) / 2 = 19.5, since the pixmap carries the
    // device pixel ratio.
    painter.drawPixmap(QPointF((size.width() - iconSize) / 2.0, (size.height() - iconSize) / 2.0), icon);
    painter.end();
    QPixmapCache::insert(key, result);
    return result;
}
