/*
 * Produces rounded product thumbnails. productThumbnail returns a cached pixmap of a photo, or
 * starts decoding the photo away from the window's thread and notes whom to repaint.
 * ProductThumb::paint draws the photo, or a placeholder icon while none is ready. Cache keys join
 * kind, pixel size, modification time and path, so a resized or changed file gets a new key.
 * Decodes are shared: the first request for a key starts the read and later ones only add a
 * waiter. When the read ends, the pixmap goes into QPixmapCache or the key is marked unreadable,
 * and every waiter still alive is told.
 */
#include "core/ui/product_thumbnail.h"
#include "core/theme/app_theme.h"
#include "core/utils/own_files.h"
#include "core/utils/stored_picture.h"

#include "core/ui/material_icon.h"

#include <QDateTime>
#include <QFileInfo>
#include <QHash>
#include <QCoreApplication>
#include <QPainter>
#include <QPainterPath>
#include <QPixmapCache>
#include <QPointer>

namespace {

const QColor& placeholderFill = AppTheme::active().accents.brandTint;
const QColor& placeholderInk = AppTheme::active().accents.brand;
const QColor& lowStockInk = AppTheme::active().accents.caution;
constexpr qreal thumbCornerRadius = 6.0;

// For example, a photo at 48 × 48 logical px and ratio 2 gets a key with 96x96 and the file's
// modification time in milliseconds.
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

namespace {

struct ThumbWaiter {
    // A guarded pointer, so a waiter whose object was destroyed during the decode is skipped.
    QPointer<QObject> context;
    std::function<void()> ready;
};

// Files that failed to decode are remembered (by modification time) so painting a grid full of
// broken photos does not read them again on every frame.
QHash<QString, bool>& unreadableThumbs()
{
    static QHash<QString, bool> unreadable;
    return unreadable;
}

// The thumbnails being decoded, with whom to tell when each is done.
QHash<QString, QList<ThumbWaiter>>& decodingThumbs()
{
    static QHash<QString, QList<ThumbWaiter>> decoding;
    return decoding;
}

} // namespace

QPixmap productThumbnail(const QString& path, const QSize& size, qreal devicePixelRatio, QObject* context,
                         const std::function<void()>& ready)
{
    if (path.isEmpty() || size.isEmpty())
        return {};
    const QFileInfo info(path);
    if (!info.isFile())
        return {};
    // Sized in device pixels, so the cache holds one pixmap per size and ratio.
    const QSize pixels = size * devicePixelRatio;
    const QString key = thumbCacheKey(QStringLiteral("photo"), path, pixels, info.lastModified());
    // A file known to be broken returns null without another read until its modification time
    // changes.
    if (unreadableThumbs().contains(key))
        return {};
    QPixmap cached;
    if (QPixmapCache::find(key, &cached))
        return cached;

    // This check comes only after the two caches, and a path it rejects is never decoded.
    if (!OwnFiles::isInside(path))
        return {};
    auto& decoding = decodingThumbs();
    // Read before decoding[key] inserts the entry, so started is true only when a decode for this
    // key is already running.
    const bool started = decoding.contains(key);
    QList<ThumbWaiter>& waiting = decoding[key];
    if (context && ready) {
        // One waiter per object, however often it repaints while the decode runs.
        const bool known = std::any_of(waiting.cbegin(), waiting.cend(),
                                       [context](const ThumbWaiter& waiter) { return waiter.context == context; });
        if (!known)
            waiting.append({context, ready});
    }
    // A later request only waits; the caller gets null and draws its placeholder.
    if (started)
        return {};
    // Decoded off the window's thread, at the shown size; the pixmap is made back on it.
    StoredPicture::readLater(path, pixels).then(QCoreApplication::instance(), [key, devicePixelRatio](const QImage& image) {
        if (image.isNull()) {
            unreadableThumbs().insert(key, true);
        } else {
            QPixmap result = QPixmap::fromImage(image);
            result.setDevicePixelRatio(devicePixelRatio);
            QPixmapCache::insert(key, result);
        }
        // The entry is taken out, so a later miss, such as after the cache evicts the pixmap,
        // starts a new decode.
        const QList<ThumbWaiter> told = decodingThumbs().take(key);
        for (const ThumbWaiter& waiter : told) {
            if (waiter.context)
                waiter.ready();
        }
    });
    return {};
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
    // Two fifths of the shorter side, but at least 12 px: 40 px gives 16, and 20 px gives 12.
    const int iconSize = std::max(12, std::min(size.width(), size.height()) * 2 / 5);
    const QPixmap icon = MaterialIcon::pixmap(QStringLiteral("inventory_2"), MaterialIcon::Variant::Outlined,
                                              iconSize, placeholderInk, devicePixelRatio);
    QPainter painter(&result);
    // Placed in logical coordinates, which the painter maps through the pixmap's ratio.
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
    // Only a widget can be repainted later. On any other device shownOn is null, no waiter is
    // kept, and the placeholder shows until the pixmap is cached.
    QWidget* shownOn = dynamic_cast<QWidget*>(painter.device());
    const QPixmap picture = productThumbnail(imagePath, square.size(), ratio, shownOn, [shownOn] { shownOn->update(); });
    if (!picture.isNull()) {
        painter.setClipPath(clip);
        painter.drawPixmap(square, picture);
    } else {
        painter.fillPath(clip, placeholderFill);
        // The icon is half the square's side, centred; low stock swaps the box icon for a warning
        // in the caution colour.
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
