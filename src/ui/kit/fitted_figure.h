#pragma once

#include <QFont>
#include <QRectF>
#include <QStringList>

class QPainter;

// A money figure laid into a width. Cutting it would change the amount it reads as, so it
// never is: its font is made smaller, a pixel at a time down to a floor, and where even the
// floor is too wide the figure goes on more lines, broken after a digit group where one fits.
struct FittedFigure {
    QFont font;
    QStringList lines;

    qreal lineHeight() const;
    // Its widest line.
    qreal width() const;
    // All its lines, or lineHeight for a figure on one line.
    qreal height() const;
};

FittedFigure fitFigure(QFont font, const QString& figure, qreal width, int smallestPixelSize);

// Paints the figure's lines in box, the block centred vertically, each line aligned as alignment
// says horizontally.
void drawFigure(QPainter& painter, const QRectF& box, Qt::Alignment alignment, const FittedFigure& figure);
