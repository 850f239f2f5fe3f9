// The application icon at the theme sizes, as the build writes it.
#include <QImage>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <cmath>
#include <gtest/gtest.h>

namespace {

double luminance(const QColor& c)
{
    const auto channel = [](double v) { return v <= 0.04045 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4); };
    return 0.2126 * channel(c.redF()) + 0.7152 * channel(c.greenF()) + 0.0722 * channel(c.blueF());
}

// A row of an icon as its tones: 'L' light (the paper), 'D' dark (the blue, the K and the line),
// 'S' smeared between the two (an edge blurred over a pixel), ' ' not opaque (the blue square's
// rounded corners).
QString tonesOf(const QImage& icon, int y)
{
    QString tones;
    for (int x = 0; x < icon.width(); ++x) {
        const QColor c = icon.pixelColor(x, y);
        const double l = luminance(c);
        if (c.alpha() < 255)
            tones += u' ';
        else
            tones += l >= 0.9 ? u'L' : (l <= 0.35 ? u'D' : u'S');
    }
    return tones;
}

} // namespace

TEST(IconSizes, SmallSizesHaveSharpPaperAndLetter)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    QProcess tool;
    tool.start(QStringLiteral(KESTOVA_ICON_SIZES_PROGRAM),
               {QStringLiteral(KESTOVA_APP_ICON), dir.path(), QStringLiteral("icon"), "16", "22", "24", "32"});
    ASSERT_TRUE(tool.waitForFinished(-1));
    ASSERT_EQ(tool.exitCode(), 0) << tool.readAllStandardError().toStdString();

    for (const int size : {16, 22, 24, 32}) {
        const QImage icon(dir.filePath(QStringLiteral("%1x%1/apps/icon.png").arg(size)));
        ASSERT_EQ(icon.size(), QSize(size, size));
        QStringList smeared;
        qsizetype light = 0;
        int letterRows = 0; // rows crossing the K's stem and one of its arms: two dark runs in paper
        for (int y = 0; y < size; ++y) {
            const QString tones = tonesOf(icon, y);
            if (tones.contains(u'S'))
                smeared << QStringLiteral("row %1: %2").arg(y).arg(tones);
            light += tones.count(u'L');
            int strokes = 0;
            for (auto runs = QRegularExpression(QStringLiteral("(?<=L)D+(?=L)")).globalMatch(tones); runs.hasNext(); runs.next())
                ++strokes;
            letterRows += strokes == 2;
        }
        EXPECT_EQ(smeared, QStringList()) << size;
        EXPECT_GE(light, size * size / 5) << size; // the paper
        EXPECT_GE(letterRows, 4) << size; // the K on it
    }
}
