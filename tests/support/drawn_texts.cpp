/*
 * Captures the text a delegate paints without drawing any pixels, so tests can read what landed
 * where. drawnTexts paints one item through a QPainter onto a TextRecorder, whose engine keeps
 * each text item with its font, metrics and transformed origin and ignores every other drawing
 * call. textLines then groups the kept runs into lines by baseline, and madeOf builds a filter for
 * it.
 */
#include "support/drawn_texts.h"

#include <QPaintEngine>
#include <QPainter>
#include <QStyleOptionViewItem>
#include <QTextItem>
#include <algorithm>
#include <map>

namespace {

class TextRecordingEngine : public QPaintEngine {
public:
    // Claiming every feature keeps QPainter from emulating any of them on top of this engine, so
    // drawing calls reach these overrides directly.
    TextRecordingEngine()
        : QPaintEngine(QPaintEngine::AllFeatures)
    {
    }

    bool begin(QPaintDevice*) override { return true; }
    bool end() override { return true; }
    // Only the transform is tracked: painter translations and scales arrive here, and drawTextItem
    // needs them to turn a run's local origin into device pixels.
    void updateState(const QPaintEngineState& state) override
    {
        if (state.state() & QPaintEngine::DirtyTransform)
            transform_ = state.transform();
    }
    void drawPixmap(const QRectF&, const QPixmap&, const QRectF&) override {}
    void drawImage(const QRectF&, const QImage&, const QRectF&, Qt::ImageConversionFlags) override {}
    void drawTiledPixmap(const QRectF&, const QPixmap&, const QPointF&) override {}
    void drawPath(const QPainterPath&) override {}
    void drawPolygon(const QPointF*, int, PolygonDrawMode) override {}
    void drawRects(const QRectF*, int) override {}
    void drawLines(const QLineF*, int) override {}
    void drawEllipse(const QRectF&) override {}
    void drawTextItem(const QPointF& p, const QTextItem& item) override
    {
        texts.append({item.text(), item.font(), transform_.map(p), item.width(), item.ascent(), item.descent()});
    }
    Type type() const override { return QPaintEngine::User; }

    QList<DrawnText> texts;

private:
    QTransform transform_;
};

} // namespace

TextRecorder::TextRecorder(const QSize& size)
    : size_(size)
    , engine_(std::make_unique<TextRecordingEngine>())
{
}

TextRecorder::~TextRecorder() = default;

QPaintEngine* TextRecorder::paintEngine() const
{
    return engine_.get();
}

const QList<DrawnText>& TextRecorder::texts() const
{
    // The cast holds because the constructor always creates engine_ as a TextRecordingEngine.
    return static_cast<TextRecordingEngine*>(engine_.get())->texts;
}

int TextRecorder::metric(PaintDeviceMetric metric) const
{
    switch (metric) {
    case PdmWidth:
        return size_.width();
    case PdmHeight:
        return size_.height();
    case PdmWidthMM:
        // Millimetres at the 96 dpi reported below: 960 pixels give 254 mm.
        return size_.width() * 254 / 960;
    case PdmHeightMM:
        return size_.height() * 254 / 960;
    case PdmNumColors:
        return INT_MAX;
    case PdmDepth:
        return 32;
    case PdmDpiX:
    case PdmDpiY:
    case PdmPhysicalDpiX:
    case PdmPhysicalDpiY:
        return 96;
    case PdmDevicePixelRatio:
        return 1;
    case PdmDevicePixelRatioScaled:
        return int(devicePixelRatioFScale());
    }
    return 0;
}

QList<DrawnText> drawnTexts(const QAbstractItemDelegate& delegate, const QModelIndex& index, const QSize& size,
                            QStyle::State state)
{
    TextRecorder device(size);
    {
        // The painter lives in its own scope so that its destructor ends painting before the runs
        // are read.
        QPainter painter(&device);
        QStyleOptionViewItem option;
        option.rect = QRect(QPoint(0, 0), size);
        option.state = state;
        delegate.paint(&painter, option, index);
    }
    return device.texts();
}

std::function<bool(const DrawnText&)> madeOf(const QString& chars)
{
    return [chars](const DrawnText& run) {
        // An empty run never matches; with chars "0123456789", "42" is kept and "4a" is not.
        return !run.text.isEmpty()
               && std::all_of(run.text.begin(), run.text.end(), [&](QChar c) { return chars.contains(c); });
    };
}

QStringList textLines(const QList<DrawnText>& texts, const std::function<bool(const DrawnText&)>& keep)
{
    std::map<int, QList<DrawnText>> byBaseline;
    for (const DrawnText& run : texts) {
        if (keep(run))
            byBaseline[qRound(run.origin.y())].append(run);
    }
    QStringList lines;
    for (auto& [baseline, runs] : byBaseline) {
        std::sort(runs.begin(), runs.end(), [](const DrawnText& a, const DrawnText& b) { return a.origin.x() < b.origin.x(); });
        QString line;
        for (const DrawnText& run : runs)
            line += run.text;
        lines << line;
    }
    return lines;
}
