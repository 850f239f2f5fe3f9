#pragma once

#include <QAbstractItemDelegate>
#include <QFont>
#include <QList>
#include <QModelIndex>
#include <QPaintDevice>
#include <QPointF>
#include <QSize>
#include <QString>
#include <QStyle>
#include <functional>
#include <memory>

// One text run as a painter handed it to its device: what it says, in which font, from where
// (the left end of its baseline, in device pixels) and how wide. A painter's clip is not applied:
// a run that reaches past its place was drawn cut on screen.
struct DrawnText {
    QString text;
    QFont font;
    QPointF origin;
    qreal width = 0;
    qreal ascent = 0;
    qreal descent = 0;

    qreal right() const { return origin.x() + width; }
};

// A paint device that keeps the text runs painted on it and draws nothing else.
class TextRecorder : public QPaintDevice {
public:
    explicit TextRecorder(const QSize& size);
    ~TextRecorder() override;

    QPaintEngine* paintEngine() const override;
    const QList<DrawnText>& texts() const;

protected:
    int metric(PaintDeviceMetric metric) const override;

private:
    QSize size_;
    std::unique_ptr<QPaintEngine> engine_;
};

// The runs one item's delegate paints at size.
QList<DrawnText> drawnTexts(const QAbstractItemDelegate& delegate, const QModelIndex& index, const QSize& size,
                            QStyle::State state = QStyle::State_Enabled);

// The runs that pass keep joined into lines: runs on one baseline (in order from the left) make
// one line, lines go from the top.
QStringList textLines(const QList<DrawnText>& texts, const std::function<bool(const DrawnText&)>& keep);
// A keep for textLines: the runs whose text holds only characters of chars.
std::function<bool(const DrawnText&)> madeOf(const QString& chars);
