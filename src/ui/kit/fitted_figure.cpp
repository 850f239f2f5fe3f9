#include "ui/kit/fitted_figure.h"

#include <QFontMetricsF>
#include <QPainter>
#include <algorithm>
#include <cmath>

namespace {

// Where a line of the figure may end: after a group separator or at a blank.
bool endsAGroup(const QString& text, qsizetype length)
{
    const QChar last = text.at(length - 1);
    return last == QLatin1Char(',') || (length < text.size() && text.at(length) == QLatin1Char(' '));
}

QStringList figureLines(const QString& figure, const QFontMetricsF& metrics, qreal width)
{
    QStringList lines;
    QString rest = figure;
    while (!rest.isEmpty()) {
        if (metrics.horizontalAdvance(rest) <= width) {
            lines << rest;
            break;
        }
        // The longest head that fits (at least one character, so that a line always moves on),
        // then back to the last group's end within it.
        qsizetype fits = 1;
        while (fits < rest.size() && metrics.horizontalAdvance(rest.left(fits + 1)) <= width)
            ++fits;
        qsizetype cut = fits;
        for (qsizetype length = fits; length >= 1; --length) {
            if (endsAGroup(rest, length)) {
                cut = length;
                break;
            }
        }
        lines << rest.left(cut).trimmed();
        rest = rest.mid(cut).trimmed();
    }
    return lines;
}

} // namespace

qreal FittedFigure::lineHeight() const
{
    return QFontMetricsF(font).height();
}

qreal FittedFigure::width() const
{
    const QFontMetricsF metrics(font);
    qreal widest = 0;
    for (const QString& line : lines)
        widest = std::max(widest, metrics.horizontalAdvance(line));
    return widest;
}

qreal FittedFigure::height() const
{
    return lineHeight() * std::max<qsizetype>(1, lines.size());
}

FittedFigure fitFigure(QFont font, const QString& figure, qreal width, int smallestPixelSize)
{
    if (font.pixelSize() <= 0)
        font.setPixelSize(QFontMetrics(font).height());
    while (font.pixelSize() > smallestPixelSize && QFontMetricsF(font).horizontalAdvance(figure) > width)
        font.setPixelSize(font.pixelSize() - 1);
    return {font, figureLines(figure, QFontMetricsF(font), width)};
}

void drawFigure(QPainter& painter, const QRectF& box, Qt::Alignment alignment, const FittedFigure& figure)
{
    painter.save();
    painter.setFont(figure.font);
    const qreal line = figure.lineHeight();
    qreal y = box.top() + (box.height() - line * figure.lines.size()) / 2.0;
    // Each line was measured to fit: TextDontClip keeps a rounding of the painter's own metrics
    // from shaving the last pixel of a digit.
    const Qt::Alignment horizontal = alignment & Qt::AlignHorizontal_Mask;
    for (const QString& text : figure.lines) {
        painter.drawText(QRectF(box.left(), y, box.width(), line), horizontal | Qt::AlignVCenter | Qt::TextDontClip, text);
        y += line;
    }
    painter.restore();
}
