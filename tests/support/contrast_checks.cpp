#include "support/contrast_checks.h"

#include "ui/theme/app_theme.h"
#include "support/pixel_checks.h"

#include <QAbstractButton>
#include <QAbstractScrollArea>
#include <QCoreApplication>
#include <QGraphicsEffect>
#include <QHash>
#include <QImage>
#include <QPaintDevice>
#include <QPaintEngine>
#include <QPainter>
#include <QPixmap>
#include <limits>
#include <optional>
#include <utility>

namespace {

constexpr double textRatio = 4.5;
constexpr double iconRatio = 3.0;

// The colour a one-colour glyph shows over background: its most opaque pixels composited over it.
// None for a picture of several colours (a photo, a logo, a code).
std::optional<QColor> glyphInk(const QImage& glyph, const QColor& background)
{
    const QImage image = glyph.convertToFormat(QImage::Format_ARGB32);
    int strongest = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            strongest = std::max(strongest, qAlpha(image.pixel(x, y)));
    if (strongest < 32)
        return std::nullopt;
    QHash<QRgb, int> counts;
    int solid = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const QRgb pixel = image.pixel(x, y);
            if (qAlpha(pixel) < strongest - 8)
                continue;
            ++solid;
            ++counts[qRgb(qRed(pixel) & ~7, qGreen(pixel) & ~7, qBlue(pixel) & ~7)];
        }
    QRgb commonest = 0;
    int most = 0;
    for (auto it = counts.cbegin(); it != counts.cend(); ++it)
        if (it.value() > most)
            most = it.value(), commonest = it.key();
    if (most < solid * 9 / 10)
        return std::nullopt;
    // The exact colour of the commonest kind of solid pixel.
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const QRgb pixel = image.pixel(x, y);
            if (qAlpha(pixel) >= strongest - 8
                && qRgb(qRed(pixel) & ~7, qGreen(pixel) & ~7, qBlue(pixel) & ~7) == commonest) {
                QColor ink = QColor::fromRgba(pixel);
                ink.setAlpha(strongest);
                return over(ink, background);
            }
        }
    return std::nullopt;
}

// What one painting of a widget put on the screen as ink: each text item with its pen and each
// picture, placed in the device's coordinates and cut to the painter's clip.
struct DrawnInk {
    QRectF at;
    QString text;  // a text item's letters
    QColor pen;    // a text item's ink, its painter's opacity folded into the alpha
    QImage glyph;  // a picture as drawn, scaled to at
};

class InkRecordingEngine : public QPaintEngine {
public:
    InkRecordingEngine() : QPaintEngine(QPaintEngine::AllFeatures) {}

    QList<DrawnInk> drawn;

    bool begin(QPaintDevice*) override
    {
        pen_ = QPen();
        transform_ = QTransform();
        opacity_ = 1;
        return true;
    }
    bool end() override { return true; }
    Type type() const override { return QPaintEngine::User; }

    void updateState(const QPaintEngineState& state) override
    {
        if (state.state() & QPaintEngine::DirtyPen)
            pen_ = state.pen();
        if (state.state() & QPaintEngine::DirtyTransform)
            transform_ = state.transform();
        if (state.state() & QPaintEngine::DirtyOpacity)
            opacity_ = state.opacity();
    }

    void drawTextItem(const QPointF& origin, const QTextItem& item) override
    {
        if (pen_.style() == Qt::NoPen || item.text().trimmed().isEmpty())
            return;
        const QRectF box(origin.x(), origin.y() - item.ascent(), item.width(), item.ascent() + item.descent());
        QColor ink = pen_.color();
        ink.setAlphaF(ink.alphaF() * opacity_);
        drawn << DrawnInk{clipped(transform_.mapRect(box)), item.text(), ink, {}};
    }

    void drawPixmap(const QRectF& target, const QPixmap& pixmap, const QRectF& source) override
    {
        drawImage(target, pixmap.toImage(), source, Qt::AutoColor);
    }
    void drawImage(const QRectF& target, const QImage& image, const QRectF& source, Qt::ImageConversionFlags) override
    {
        const QRect placed = transform_.mapRect(target).toAlignedRect();
        if (placed.width() < 4 || placed.height() < 4 || placed.width() > 256 || placed.height() > 256)
            return; // no glyph: a hairline, a photo, a shadow
        QImage glyph = image.copy(source.toAlignedRect())
                           .scaled(placed.size(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation)
                           .convertToFormat(QImage::Format_ARGB32);
        if (opacity_ < 1) {
            QImage faded(glyph.size(), QImage::Format_ARGB32);
            faded.fill(Qt::transparent);
            QPainter painter(&faded);
            painter.setOpacity(opacity_);
            painter.drawImage(0, 0, glyph);
            painter.end();
            glyph = faded;
        }
        glyph.setOffset(placed.topLeft());
        drawn << DrawnInk{clipped(QRectF(placed)), {}, {}, glyph};
    }

    // Fills, lines and shapes are no ink this check reads.
    void drawPath(const QPainterPath&) override {}
    void drawPolygon(const QPointF*, int, PolygonDrawMode) override {}
    void drawTiledPixmap(const QRectF&, const QPixmap&, const QPointF&) override {}

private:
    // box as far as the widget's region and the painter's clip let it show.
    QRectF clipped(const QRectF& box) const
    {
        QRectF shown = box;
        if (!systemClip().isEmpty())
            shown = shown.intersected(QRectF(systemClip().boundingRect()));
        if (painter() && painter()->hasClipping()) {
            // The clip's own shape, not its bounding box: a field draws its selected text, then the
            // rest clipped to all but the selection, which may leave nothing of it to see.
            const QRect inside = (transform_.map(painter()->clipRegion()) & shown.toAlignedRect()).boundingRect();
            shown = inside.isEmpty() ? QRectF() : shown.intersected(QRectF(inside));
        }
        return shown;
    }

    QPen pen_;
    QTransform transform_;
    double opacity_ = 1;
};

// A device that draws nothing and keeps what was drawn on it, as big as the window it stands for.
class InkRecorder : public QPaintDevice {
public:
    explicit InkRecorder(QWidget* window) : size_(window->size()), dpiX_(window->logicalDpiX()), dpiY_(window->logicalDpiY()) {}
    ~InkRecorder() override = default;

    QPaintEngine* paintEngine() const override { return &engine_; }
    QList<DrawnInk> take() { return std::exchange(engine_.drawn, {}); }

protected:
    int metric(PaintDeviceMetric metric) const override
    {
        switch (metric) {
        case PdmWidth: return size_.width();
        case PdmHeight: return size_.height();
        case PdmWidthMM: return size_.width() * 254 / (10 * dpiX_);
        case PdmHeightMM: return size_.height() * 254 / (10 * dpiY_);
        case PdmNumColors: return std::numeric_limits<int>::max();
        case PdmDepth: return 32;
        case PdmDpiX: case PdmPhysicalDpiX: return dpiX_;
        case PdmDpiY: case PdmPhysicalDpiY: return dpiY_;
        case PdmDevicePixelRatio: return 1;
        case PdmDevicePixelRatioScaled: return int(devicePixelRatioFScale());
        }
        return 0;
    }

private:
    mutable InkRecordingEngine engine_;
    QSize size_;
    int dpiX_, dpiY_;
};

// The colour a glyph drawn at glyph.offset() shows in picture: the commonest colour under its solid
// pixels (the picture, not the glyph: a glyph recoloured as it is drawn shows another colour).
std::optional<QColor> shownInk(const QImage& picture, const QImage& glyph)
{
    int strongest = 0;
    for (int y = 0; y < glyph.height(); ++y)
        for (int x = 0; x < glyph.width(); ++x)
            strongest = std::max(strongest, qAlpha(glyph.pixel(x, y)));
    QHash<QRgb, int> counts;
    for (int y = 0; y < glyph.height(); ++y)
        for (int x = 0; x < glyph.width(); ++x) {
            const QPoint at = glyph.offset() + QPoint(x, y);
            if (qAlpha(glyph.pixel(x, y)) >= strongest - 8 && picture.valid(at))
                ++counts[picture.pixel(at)];
        }
    if (counts.isEmpty())
        return std::nullopt;
    return mostCounted(counts);
}

// The colour that covers most of area in picture, leaving out the pixels that are ink: those near
// the text's colour, or where the glyph lays colour of its own.
std::optional<QColor> backgroundBehind(const QImage& picture, const QRect& area, const std::optional<QColor>& ink,
                                       const QImage& glyph)
{
    QHash<QRgb, int> counts;
    const QRect inside = area.intersected(picture.rect());
    for (int y = inside.top(); y <= inside.bottom(); ++y)
        for (int x = inside.left(); x <= inside.right(); ++x) {
            const QRgb pixel = picture.pixel(x, y);
            if (ink && std::abs(qRed(pixel) - ink->red()) + std::abs(qGreen(pixel) - ink->green())
                               + std::abs(qBlue(pixel) - ink->blue()) <= 24)
                continue;
            if (!glyph.isNull()) {
                const QPoint at = QPoint(x, y) - glyph.offset();
                if (glyph.valid(at) && qAlpha(glyph.pixel(at)) > 16)
                    continue;
            }
            ++counts[pixel];
        }
    if (counts.isEmpty())
        return std::nullopt; // all ink: a swatch or a fill, nothing shows behind it
    return mostCounted(counts);
}

// Whether a widget drawn after control's (a sibling of it or of one of its parents, stacked
// above) covers the middle of area: what control drew there is not what shows.
bool coveredAbove(QWidget* control, const QRect& area, QWidget* window)
{
    const QPoint middle = area.center();
    for (QWidget* widget = control; widget && widget != window; widget = widget->parentWidget()) {
        QWidget* parent = widget->parentWidget();
        if (!parent)
            break;
        const QObjectList& siblings = parent->children();
        for (qsizetype i = siblings.indexOf(widget) + 1; i < siblings.size(); ++i) {
            auto* above = qobject_cast<QWidget*>(siblings[i]);
            if (above && !above->isWindow() && above->isVisibleTo(window)
                && QRect(above->mapTo(window, QPoint(0, 0)), above->size()).contains(middle))
                return true;
        }
    }
    return false;
}

// The control a reader would name for what widget painted: a list's view for its viewport.
QWidget* named(QWidget* widget)
{
    if (auto* area = qobject_cast<QAbstractScrollArea*>(widget->parentWidget()); area && area->viewport() == widget)
        return area;
    return widget;
}

QString describe(QWidget* control, const QString& text)
{
    return QStringLiteral("%1 %2 \"%3\"").arg(control->metaObject()->className(), control->objectName(), text.left(40));
}
} // namespace

QStringList unreadableInks(QWidget* root, QWidget* window, int* measured)
{
    QImage picture(window->size(), QImage::Format_ARGB32);
    picture.fill(AppTheme::active().pageBackground);
    window->render(&picture);

    QStringList unreadable;
    int count = 0;
    const auto check = [&](const QString& what, const QColor& ink, const QColor& back, double ratio) {
        ++count;
        const double contrast = AppTheme::contrastRatio(ink, back);
        if (contrast < ratio)
            unreadable << QStringLiteral("%1: %2 on %3 at %4:1")
                              .arg(what, ink.name(), back.name())
                              .arg(contrast, 0, 'f', 2);
    };

    // Each control painted alone onto the recorder, where it stands in the window: its texts, those
    // a delegate or its own paintEvent draws included, with the pen they were drawn in, and its
    // pictures, each read against what the window shows behind it.
    InkRecorder recorder(window);
    QList<QWidget*> controls = root->findChildren<QWidget*>();
    controls.prepend(root);
    for (QWidget* control : controls) {
        if (!control->isVisibleTo(window) || !control->isEnabled() || control->size().isEmpty())
            continue;
        const QRegion seen = control->visibleRegion();
        if (seen.isEmpty())
            continue;
        // A fading or shadowed control is drawn through its effect's picture, which hides its texts.
        QGraphicsEffect* effect = control->graphicsEffect();
        const bool effectOn = effect && effect->isEnabled();
        if (effectOn)
            effect->setEnabled(false);
        control->render(&recorder, control->mapTo(window, QPoint(0, 0)), seen, QWidget::RenderFlags());
        if (effectOn)
            effect->setEnabled(true);
        QWidget* shown = named(control);
        for (const DrawnInk& ink : recorder.take()) {
            const QRect area = ink.at.toAlignedRect().intersected(window->rect());
            if (area.width() < 2 || area.height() < 4 || coveredAbove(control, area, window))
                continue;
            if (!ink.text.isEmpty()) {
                if (ink.pen.alpha() < 16)
                    continue;
                // The ink as it lands on the page: a translucent pen over what is behind it.
                const QColor back = backgroundBehind(picture, area, over(ink.pen, commonestColour(picture, area)), {})
                                        .value_or(commonestColour(picture, area));
                check(describe(shown, ink.text), over(ink.pen, back), back, textRatio);
            } else {
                const std::optional<QColor> back = backgroundBehind(picture, area, std::nullopt, ink.glyph);
                if (!back || !glyphInk(ink.glyph, *back))
                    continue;
                if (const auto glyph = shownInk(picture, ink.glyph)) {
                    auto* button = qobject_cast<QAbstractButton*>(shown);
                    check(describe(shown, button ? button->text() + QStringLiteral(" icon") : QStringLiteral("icon")),
                          *glyph, *back, iconRatio);
                }
            }
        }
    }
    if (measured)
        *measured = count;
    return unreadable;
}

QStringList unreadableAcrossASwitch(QWidget* root, QWidget* window, int* measured)
{
    const bool startedDark = AppTheme::active().dark;
    QStringList unreadable;
    int count = 0;
    for (const bool switched : {false, true}) {
        const bool dark = startedDark != switched;
        if (switched)
            AppTheme::apply(dark ? AppTheme::darkTheme() : AppTheme::lightTheme(), nullptr, 0);
        QCoreApplication::processEvents();
        int seen = 0;
        const QString face = QString::fromLatin1(dark ? "dark" : "light")
            + QString::fromLatin1(switched ? " (switched to): " : ": ");
        for (const QString& line : unreadableInks(root, window, &seen))
            unreadable << face + line;
        count += seen;
    }
    AppTheme::apply(startedDark ? AppTheme::darkTheme() : AppTheme::lightTheme(), nullptr, 0);
    if (measured)
        *measured = count;
    return unreadable;
}

::testing::AssertionResult readsAcrossASwitch(QWidget* root, QWidget* window)
{
    int measured = 0;
    const QStringList unreadable = unreadableAcrossASwitch(root, window, &measured);
    if (measured == 0)
        return ::testing::AssertionFailure() << "nothing was measured";
    if (!unreadable.isEmpty())
        return ::testing::AssertionFailure() << unreadable.join("; ").toStdString();
    return ::testing::AssertionSuccess();
}
