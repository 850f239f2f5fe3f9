// A money figure laid into a width: smaller down to a floor, then on more lines, never cut.
#include <QFontMetricsF>
#include <gtest/gtest.h>

#include "ui/theme/app_theme.h"
#include "ui/kit/fitted_figure.h"

TEST(FittedFigure, ShrinksToTheFloorThenBreaksAfterDigitGroups)
{
    QFont font = AppTheme::active().font(TextStyle::BodyMedium);
    font.setBold(true);
    const int floor = 10;
    QFont smallest = font;
    smallest.setPixelSize(floor);
    const QString figure = QStringLiteral("₹1,23,45,678.00");
    const qreal fullWidth = QFontMetricsF(font).horizontalAdvance(figure);
    const qreal floorWidth = QFontMetricsF(smallest).horizontalAdvance(figure);
    const qreal widths[] = {fullWidth + 1, fullWidth - 1, (fullWidth + floorWidth) / 2, floorWidth, floorWidth - 1,
                            floorWidth / 2, 12, 1};
    for (qreal width : widths) {
        SCOPED_TRACE(width);
        const FittedFigure fitted = fitFigure(font, figure, width, floor);
        EXPECT_EQ(fitted.lines.join(QString()), figure) << "every character, in order";
        EXPECT_GE(fitted.font.pixelSize(), floor);
        if (width >= fullWidth) {
            EXPECT_EQ(fitted.font.pixelSize(), font.pixelSize()) << "shrinks only when it must";
        }
        if (width >= floorWidth)
            EXPECT_EQ(fitted.lines.size(), 1) << "a second line only past the floor";
        else
            EXPECT_EQ(fitted.font.pixelSize(), floor);
        const QFontMetricsF metrics(fitted.font);
        for (qsizetype i = 0; i < fitted.lines.size(); ++i) {
            const QString& line = fitted.lines[i];
            // A line of one character may be wider than a room too small for any.
            if (line.size() > 1) {
                EXPECT_LE(metrics.horizontalAdvance(line), width) << line.toStdString();
            }
            // A line broken where a group's end was in reach ends with that group.
            if (i + 1 < fitted.lines.size() && line.contains(QLatin1Char(','))) {
                EXPECT_TRUE(line.endsWith(QLatin1Char(','))) << line.toStdString();
            }
        }
    }
}
