/*
 * Renders single-colour SVG icons from the program's resources as pixmaps, fixed-colour icons,
 * theme-following icons and label pixmaps. pixmap is the one renderer: it draws the SVG at size
 * times the device pixel ratio, then recolours the drawn coverage, and caches the result in
 * QPixmapCache on the GUI thread. The QColor icon overload bakes 1x and 2x pixmaps once. The
 * ThemeInk overload returns a QIcon backed by ThemedIconEngine, which resolves the ink against the
 * active theme on each request. show redraws a label's pixmap through AppTheme::follow.
 */
#include "ui/kit/material_icon.h"

#include "ui/theme/app_theme.h"

#include <QCoreApplication>
#include <QFile>
#include <QIconEngine>
#include <QImage>
#include <QLabel>
#include <QPainter>
#include <QPixmapCache>
#include <QSvgRenderer>
#include <QThread>

namespace {

QString resourcePath(const QString& name, MaterialIcon::Variant variant)
{
    // Filled maps to "filled" and any other variant to "outlined"; for example ("add", Outlined)
    // gives :/icons/outlined/add.svg.
    const QString folder = variant == MaterialIcon::Variant::Filled ? "filled" : "outlined";
    return QStringLiteral(":/icons/%1/%2.svg").arg(folder, name);
}

// Draws the glyph in the ink's colour of the moment, so that buttons and fields that keep the icon
// follow a switch of theme on their next paint.
class ThemedIconEngine : public QIconEngine {
public:
    ThemedIconEngine(QString name, MaterialIcon::Variant variant, int size, ThemeInk ink)
        : name_(std::move(name))
        , variant_(variant)
        , size_(size)
        , ink_(std::move(ink))
    {
    }

    QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State) override
    {
        // A non-square request is served as a square of the smaller side, so 24x32 renders 24x24.
        // Zero or negative sides give a null pixmap.
        const int pixels = std::min(size.width(), size.height());
        if (pixels <= 0)
            return {};
        const ThemeData& theme = AppTheme::active();
        QColor colour = ink_.resolve(theme);
        // The disabled face ignores the ink and uses the theme's onSurface colour at 38% opacity.
        if (mode == QIcon::Disabled) {
            colour = theme.colors.onSurface;
            colour.setAlphaF(0.38f);
        }
        // The key holds the resolved colour rather than the ink. After a theme switch the key
        // changes, so the glyph is rendered in the new colour instead of reusing the old pixmap.
        const QString key = QStringLiteral("themedIcon/%1/%2/%3/%4")
                                .arg(name_)
                                .arg(int(variant_))
                                .arg(pixels)
                                .arg(colour.rgba(), 8, 16, QLatin1Char('0'));
        QPixmap cached;
        if (!QPixmapCache::find(key, &cached)) {
            // Renders at ratio 1, taking the device pixel count as the size. paint then sets the
            // device pixel ratio on the result itself.
            cached = MaterialIcon::pixmap(name_, variant_, pixels, colour);
            QPixmapCache::insert(key, cached);
        }
        return cached;
    }

    void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode, QIcon::State state) override
    {
        // Scales the rect to device pixels so dense screens get a sharp glyph. A 24x24 rect at
        // ratio 2 renders 48x48, which is drawn back at 24x24 logical.
        const qreal ratio = painter->device() ? painter->device()->devicePixelRatioF() : 1.0;
        QPixmap shown = pixmap(rect.size() * ratio, mode, state);
        shown.setDevicePixelRatio(ratio);
        painter->drawPixmap(rect.topLeft(), shown);
    }

    QSize actualSize(const QSize& size, QIcon::Mode, QIcon::State) override
    {
        const int side = std::min(size.width(), size.height());
        return {side, side};
    }

    QList<QSize> availableSizes(QIcon::Mode, QIcon::State) override { return {QSize(size_, size_)}; }
    // The icon is null when its SVG is absent from the resources, so QIcon::isNull reports unknown
    // names.
    bool isNull() override { return !MaterialIcon::exists(name_, variant_); }
    QString key() const override { return QStringLiteral("ThemedIconEngine"); }
    QIconEngine* clone() const override { return new ThemedIconEngine(*this); }

private:
    QString name_;
    MaterialIcon::Variant variant_;
    int size_;
    ThemeInk ink_;
};

}

bool MaterialIcon::exists(const QString& name, Variant variant)
{
    return QFile::exists(resourcePath(name, variant));
}

QPixmap MaterialIcon::pixmap(const QString& name, Variant variant, int size, const QColor& color,
                             qreal devicePixelRatio)
{
    // Painters ask for the same few icons on every paint: parsing and rendering the SVG each
    // time was a good part of repainting a card. The cache is the GUI thread's only.
    const bool guiThread = QCoreApplication::instance() && QThread::currentThread() == QCoreApplication::instance()->thread();
    // The key holds every input to the render, the ratio included, so the 1x and 2x copies of one
    // icon are cached separately.
    const QString key = QStringLiteral("materialPixmap:%1:%2:%3:%4:%5")
                            .arg(name)
                            .arg(int(variant))
                            .arg(size)
                            .arg(color.rgba(), 8, 16, QLatin1Char('0'))
                            .arg(devicePixelRatio);
    // The cache is read and filled only on the GUI thread; calls from other threads always render
    // afresh.
    if (QPixmap cached; guiThread && QPixmapCache::find(key, &cached))
        return cached;
    QSvgRenderer renderer(resourcePath(name, variant));
    // Unknown names and non-positive sizes give a null pixmap; icon() skips such results.
    if (!renderer.isValid() || size <= 0)
        return {};
    // size is in logical pixels and pixels in device pixels: 24 at ratio 2.0 gives a 48x48 image.
    // It is tagged with ratio 2 below, so it paints at 24x24.
    const int pixels = qRound(size * devicePixelRatio);
    QImage image(pixels, pixels, QImage::Format_ARGB32_Premultiplied);
    // The image starts transparent so that the SourceIn fill below colours only the pixels the SVG
    // covered.
    image.fill(Qt::transparent);
    {
        QPainter painter(&image);
        painter.setRenderHint(QPainter::Antialiasing);
        renderer.render(&painter, QRectF(0, 0, pixels, pixels));
        // The SVGs are single-colour shapes: keep their coverage, replace the colour.
        painter.setCompositionMode(QPainter::CompositionMode_SourceIn);
        painter.fillRect(image.rect(), color);
    }
    QPixmap result = QPixmap::fromImage(image);
    result.setDevicePixelRatio(devicePixelRatio);
    if (guiThread)
        QPixmapCache::insert(key, result);
    return result;
}

QIcon MaterialIcon::icon(const QString& name, Variant variant, int size, const QColor& color)
{
    QIcon result;
    // Adds the 1x and 2x renders so QIcon can pick the one nearest the screen's density. An
    // unknown name leaves the icon empty.
    for (qreal ratio : {1.0, 2.0}) {
        const QPixmap pm = pixmap(name, variant, size, color, ratio);
        if (!pm.isNull())
            result.addPixmap(pm);
    }
    return result;
}

QIcon MaterialIcon::icon(const QString& name, Variant variant, int size, const ThemeInk& ink)
{
    return QIcon(new ThemedIconEngine(name, variant, size, ink));
}

void MaterialIcon::show(QLabel* label, const QString& name, Variant variant, int size, const ThemeInk& ink)
{
    // The lambda captures the label, name, ink and sizes by value, so it can redraw after this
    // call returns. Each redraw uses the label's current device pixel ratio and the ink's current
    // colour.
    AppTheme::follow(label, [label, name, variant, size, ink] {
        label->setPixmap(pixmap(name, variant, size, ink.current(), label->devicePixelRatioF()));
    });
}
