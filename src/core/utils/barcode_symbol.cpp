/*
 * Turns text into a Code 128 or QR symbol with zint and keeps the dark modules as one path,
 * normalised to one unit per module, which paint scales into any rectangle. encode shares symbols
 * through a process-wide cache keyed by kind and text and guarded by a mutex. A failed encoding is
 * cached too, with its reason in detail_ and valid_ left false, so callers check validity rather
 * than expecting an exception.
 */
#include "core/utils/barcode_symbol.h"

#include <QHash>
#include <QMutex>
#include <QMutexLocker>
#include <QPainter>
#include <cmath>
#include <zint.h>

namespace {

// Enough for every code on a few screens and a label sheet; beyond it the cache starts over.
constexpr int cacheLimit = 4096;

struct CacheKey {
    BarcodeSymbol::Kind kind;
    QString text;
    bool operator==(const CacheKey& other) const { return kind == other.kind && text == other.text; }
};

// Combines the text's hash with the kind; equal keys always give equal hashes, as QHash requires.
size_t qHash(const CacheKey& key, size_t seed = 0)
{
    return ::qHash(key.text, seed) ^ size_t(key.kind);
}

QMutex cacheMutex;
QHash<CacheKey, std::shared_ptr<const BarcodeSymbol>>& cache()
{
    static QHash<CacheKey, std::shared_ptr<const BarcodeSymbol>> symbols;
    return symbols;
}

bool isLatin1(const QString& text)
{
    for (const QChar c : text)
        if (c.unicode() > 0xFF)
            return false;
    return true;
}

} // namespace

BarcodeSymbol::BarcodeSymbol(Kind kind, QString text)
    : kind_(kind)
    , text_(std::move(text))
{
    // Empty text fails before zint is called.
    if (text_.isEmpty()) {
        detail_ = QStringLiteral("no text to encode");
        return;
    }
    zint_symbol* symbol = ZBarcode_Create();
    if (!symbol) {
        detail_ = QStringLiteral("out of memory");
        return;
    }
    symbol->symbology = kind_ == Kind::Code128 ? BARCODE_CODE128 : BARCODE_QRCODE;
    symbol->input_mode = UNICODE_MODE;
    symbol->show_hrt = 0;
    symbol->scale = 1.0f;
    // QR carries any text: beyond Latin-1 it says UTF-8 (ECI 26), which readers honour.
    if (kind_ == Kind::QrCode && !isLatin1(text_))
        symbol->eci = 26;
    // In Unicode mode zint takes the text as UTF-8 bytes.
    const QByteArray utf8 = text_.toUtf8();
    const int rc = ZBarcode_Encode_and_Buffer_Vector(symbol, reinterpret_cast<const unsigned char*>(utf8.constData()),
                                                     int(utf8.size()), 0);
    // Codes below ZINT_ERROR (5) are success or warnings.
    if (rc >= ZINT_ERROR || !symbol->vector) {
        detail_ = QString::fromLatin1(symbol->errtxt);
        ZBarcode_Delete(symbol);
        return;
    }
    const zint_vector* vector = symbol->vector;
    const int modulesAcross = symbol->width;
    QRectF bounds;
    for (const zint_vector_rect* r = vector->rectangles; r; r = r->next) {
        if (r->colour != -1 && r->colour != 7)
            continue;  // only dark modules
        const QRectF rect(r->x, r->y, r->width, r->height);
        modules_.addRect(rect);
        bounds = bounds.isNull() ? rect : bounds.united(rect);
    }
    ZBarcode_Delete(symbol);
    // With no dark rectangle or a width of zero the symbol stays invalid, which also keeps the
    // division below from dividing by zero.
    if (modules_.isEmpty() || modulesAcross <= 0) {
        detail_ = QStringLiteral("empty symbol");
        return;
    }
    // Normalise: origin at the first module, one unit per module across (zint's vector units
    // depend on its scale and version).
    const double unit = bounds.width() / modulesAcross;
    QTransform normalise;
    normalise.scale(1.0 / unit, 1.0 / unit);
    normalise.translate(-bounds.left(), -bounds.top());
    modules_ = normalise.map(modules_);
    // Winding fill keeps overlapping module rectangles solid, where odd-even filling would punch
    // holes at the overlaps.
    modules_.setFillRule(Qt::WindingFill);
    // The width is rounded to a whole count of modules; the height keeps its scaled value.
    size_ = QSizeF(std::round(bounds.width() / unit), bounds.height() / unit);
    valid_ = true;
}

std::shared_ptr<const BarcodeSymbol> BarcodeSymbol::encode(Kind kind, const QString& text)
{
    const CacheKey key{kind, text};
    {
        QMutexLocker lock(&cacheMutex);
        const auto found = cache().constFind(key);
        if (found != cache().constEnd())
            return found.value();
    }
    // Encoding runs outside the lock, so two threads may encode the same key at once; the later
    // insert replaces the earlier one, and both results can be used.
    std::shared_ptr<const BarcodeSymbol> made(new BarcodeSymbol(kind, text));
    QMutexLocker lock(&cacheMutex);
    // At the limit the whole cache is cleared at once; symbols already handed out stay alive
    // through their shared pointers.
    if (cache().size() >= cacheLimit)
        cache().clear();
    cache().insert(key, made);
    return made;
}

void BarcodeSymbol::clearCache()
{
    QMutexLocker lock(&cacheMutex);
    cache().clear();
}

void BarcodeSymbol::paint(QPainter& painter, const QRectF& target, const QColor& ink) const
{
    if (!valid_ || target.isEmpty())
        return;
    QRectF area = target;
    // A QR symbol is fitted into the largest centred square, so it stays square.
    if (kind_ == Kind::QrCode) {
        const double side = std::min(target.width(), target.height());
        area = QRectF(target.center().x() - side / 2, target.center().y() - side / 2, side, side);
    }
    double sx = area.width() / size_.width();
    double sy = area.height() / size_.height();
    // Only when a module gets at least one unit is it snapped to whole pixels; smaller symbols are
    // drawn antialiased instead.
    if (sx >= 1.0) {
        // Whole device pixels per module, so no bar is drawn a pixel wider than its neighbour.
        const double pixels = painter.device() ? painter.deviceTransform().m11() : 1.0;
        // For example, sx 3.7 at a device scale of 2 gives floor(7.4) / 2 = 3.5, exactly 7 device
        // pixels per module; the width left over is split evenly on both sides.
        const double whole = std::floor(sx * pixels) / pixels;
        if (whole > 0) {
            const double width = whole * size_.width();
            area.setLeft(area.left() + (area.width() - width) / 2);
            area.setWidth(width);
            sx = whole;
            if (kind_ == Kind::QrCode) {
                area.setTop(area.top() + (area.height() - width) / 2);
                area.setHeight(width);
                sy = whole;
            }
        }
    }
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, sx < 1.0);
    painter.setPen(Qt::NoPen);
    painter.setBrush(ink);
    QTransform place;
    place.translate(area.left(), area.top());
    place.scale(sx, sy);
    // Combined with the painter's current transform, so the device scale read above still applies.
    painter.setTransform(place, true);
    painter.drawPath(modules_);
    painter.restore();
}
