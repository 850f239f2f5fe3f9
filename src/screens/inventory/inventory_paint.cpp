/*
 * Painting helpers for the inventory rows and cards: cached Material icon pixmaps, a product
 * thumbnail clipped to a rounded rectangle with a placeholder, the code strip and a percent
 * formatter. The strip is laid out left to right, x moving past each symbol drawn plus an 8-pixel
 * gap, and the text takes whatever width is left.
 */
#include "screens/inventory/inventory_paint.h"
#include "core/theme/app_theme.h"

#include "core/utils/barcode_symbol.h"
#include "core/utils/shown_text.h"
#include "data/models/product.h"
#include "data/models/product_code.h"
#include "core/ui/product_thumbnail.h"
#include "core/ui/material_icon.h"

#include <QFontDatabase>
#include <QPainter>
#include <QPainterPath>
#include <QPixmapCache>
#include <cmath>

namespace InventoryPaint {

QPixmap icon(const QString& name, int size, const QColor& color, qreal devicePixelRatio)
{
    // Every argument that changes the pixels is in the key, so two colours or pixel ratios never
    // share a pixmap.
    const QString key = QStringLiteral("inventory-icon:%1:%2:%3:%4").arg(name).arg(size).arg(color.rgba()).arg(devicePixelRatio);
    QPixmap cached;
    // The cache may evict entries; a miss simply renders again.
    if (QPixmapCache::find(key, &cached))
        return cached;
    cached = MaterialIcon::pixmap(name, MaterialIcon::Variant::Outlined, size, color, devicePixelRatio);
    QPixmapCache::insert(key, cached);
    return cached;
}

void paintPicture(QPainter& painter, const QRectF& rect, const QString& path, qreal radius)
{
    // The thumbnail is asked for at the device's pixel ratio, or 1.0 when the painter has no
    // device.
    const qreal ratio = painter.device() ? painter.device()->devicePixelRatioF() : 1.0;
    const QSize size = rect.size().toSize();
    // Null when the painter draws on something other than a widget.
    QWidget* shownOn = dynamic_cast<QWidget*>(painter.device());
    QPixmap picture = productThumbnail(path, size, ratio, shownOn, [shownOn] { shownOn->update(); });
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath clip;
    clip.addRoundedRect(rect, radius, radius);
    // IntersectClip keeps any clip the caller already set, and restore below lifts the rounded
    // one.
    painter.setClipPath(clip, Qt::IntersectClip);
    if (!picture.isNull()) {
        painter.drawPixmap(rect.toRect(), picture);
    } else {
        painter.fillRect(rect, AppTheme::active().accents.infoTint);
        // The placeholder icon is 45% of the shorter side: a 100 x 80 rect gives a 36-pixel icon
        // centred in it.
        const int side = int(std::min(rect.width(), rect.height()) * 0.45);
        const QPixmap box = icon(QStringLiteral("inventory_2"), side, AppTheme::active().accents.brand, ratio);
        painter.drawPixmap(QPointF(rect.center().x() - side / 2.0, rect.center().y() - side / 2.0), box);
    }
    painter.restore();
}

QFont monospaceFont(int pixelSize)
{
    QFont font = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    font.setStyleHint(QFont::Monospace);
    font.setPixelSize(pixelSize);
    return font;
}

void paintCodeStrip(QPainter& painter, const QRect& rect, const Product& product, const QColor& textColor)
{
    const QString value = ProductCode::codeValue(product);
    // A product without a code value gets no strip at all.
    if (value.isEmpty())
        return;
    int x = rect.left();
    const int top = rect.top();
    const QString bars = ProductCode::barText(product);
    if (!bars.isEmpty()) {
        const auto symbol = BarcodeSymbol::encode(BarcodeSymbol::Kind::Code128, bars);
        if (symbol->isValid()) {
            // Centred in the strip: (50 - 34) / 2 = 8 pixels below the top.
            const QRect box(x, top + (codeStripHeight - 34) / 2, 90, 34);
            painter.fillRect(box, AppTheme::active().accents.paper);
            // The 2-pixel inset leaves a paper border around the bars.
            symbol->paint(painter, QRectF(box).adjusted(2, 2, -2, -2));
            x += box.width() + 8;
        }
    }
    const auto qr = BarcodeSymbol::encode(BarcodeSymbol::Kind::QrCode, value);
    if (qr->isValid()) {
        // The QR box is square, as high as the strip.
        const QRect box(x, top, codeStripHeight, codeStripHeight);
        painter.fillRect(box, AppTheme::active().accents.paper);
        qr->paint(painter, QRectF(box).adjusted(2, 2, -2, -2));
        x += box.width() + 8;
    }
    const QFont font = monospaceFont(13);
    painter.setFont(font);
    painter.setPen(textColor);
    // The width is clamped to 0 when the symbols already reach past the rect's right edge.
    const QRect textRect(x, top, std::max(0, rect.right() - x), codeStripHeight);
    painter.drawText(textRect, Qt::AlignVCenter | Qt::AlignLeft,
                     QFontMetrics(font).elidedText(shownLine(value), Qt::ElideRight, textRect.width()));
}

QString percentText(double percent)
{
    // 5.0 gives "5", 7.5 gives "7.50".
    return percent == std::trunc(percent) ? QString::number(percent, 'f', 0) : QString::number(percent, 'f', 2);
}

} // namespace InventoryPaint
