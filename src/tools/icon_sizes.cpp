// Writes the application icon at the sizes icon themes look for:
//   kestova-icon-sizes <source.png> <theme folder> <icon name> <size>...
// gives <theme folder>/<size>x<size>/apps/<icon name>.png for each size. From 48 pixels up the
// source art is scaled down; the small sizes are drawn for their own grid, where a scaled K and
// paper edge would blur into the blue around them.
#include <QDir>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QTextStream>

#include <array>
#include <optional>

namespace {

// The paper of a small size, one text row per pixel row: 'w' paper, 'k' the K, 't' the teal
// line, '.' the blue behind. The faint second line and the torn edge of the art are too thin to
// show this small; the torn edge keeps one row of teeth from 32 pixels.
struct SmallArt {
    int size;
    int radius; // of the blue square's corners
    int inset; // of the blue square from the icon's edge
    QPoint paperAt;
    std::array<const char*, 20> rows;
};

// One text row per pixel row.
// clang-format off
const SmallArt smallArts[] = {
    { 16, 4, 0, { 4, 3 },
      { "wwwwwwww",
        "wwkwwkww",
        "wwkwkwww",
        "wwkkwwww",
        "wwkwkwww",
        "wwkwwkww",
        "wwwwwwww",
        "wttttttw",
        "wwwwwwww",
        "wwwwwwww" } },
    { 22, 5, 0, { 6, 4 },
      { "wwwwwwwwww",
        "wwwwwwwwww",
        "wwkkwwkkww",
        "wwkkwkkwww",
        "wwkkkkwwww",
        "wwkkkwwwww",
        "wwkkkkwwww",
        "wwkkwkkwww",
        "wwkkwwkkww",
        "wwwwwwwwww",
        "wttttttttw",
        "wwwwwwwwww",
        "wwwwwwwwww",
        "wwwwwwwwww" } },
    { 24, 6, 0, { 6, 4 },
      { "wwwwwwwwwwww",
        "wwwwwwwwwwww",
        "wwwkkwwkkwww",
        "wwwkkwkkwwww",
        "wwwkkkkwwwww",
        "wwwkkkwwwwww",
        "wwwkkkkwwwww",
        "wwwkkwkkwwww",
        "wwwkkwwkkwww",
        "wwwwwwwwwwww",
        "wwwwwwwwwwww",
        "wttttttttttw",
        "wwwwwwwwwwww",
        "wwwwwwwwwwww",
        "wwwwwwwwwwww",
        "wwwwwwwwwwww" } },
    { 32, 7, 1, { 8, 6 },
      { "wwwwwwwwwwwwwwww",
        "wwwwwwwwwwwwwwww",
        "wwwwwwwwwwwwwwww",
        "wwwwkkwwwwkkwwww",
        "wwwwkkwwwkkwwwww",
        "wwwwkkwwkkwwwwww",
        "wwwwkkwkkwwwwwww",
        "wwwwkkkkwwwwwwww",
        "wwwwkkkkwwwwwwww",
        "wwwwkkwkkwwwwwww",
        "wwwwkkwwkkwwwwww",
        "wwwwkkwwwkkwwwww",
        "wwwwkkwwwwkkwwww",
        "wwwwwwwwwwwwwwww",
        "wwwttttttttttwww",
        "wwwttttttttttwww",
        "wwwwwwwwwwwwwwww",
        "wwwwwwwwwwwwwwww",
        "wwwwwwwwwwwwwwww",
        ".ww..ww..ww..ww." } },
};
// clang-format on

// The colours of the source art, read where each is solid (as fractions of its size), so that
// the small sizes keep whatever the art is painted in.
struct ArtColours {
    QColor blueTopLeft;
    QColor blueBottomRight;
    QColor paper;
    QColor letter;
    QColor line;

    explicit ArtColours(const QImage& source)
        : blueTopLeft(at(source, 0.12, 0.12))
        , blueBottomRight(at(source, 0.88, 0.88))
        , paper(at(source, 0.5, 0.5))
        , letter(at(source, 0.45, 0.31))
        , line(at(source, 0.5, 0.652))
    {
    }

    std::optional<QColor> of(char c) const
    {
        switch (c) {
        case 'w': return paper;
        case 'k': return letter;
        case 't': return line;
        default: return std::nullopt;
        }
    }

private:
    static QColor at(const QImage& source, double x, double y)
    {
        QColor c = source.pixelColor(int(x * source.width()), int(y * source.height()));
        c.setAlpha(255);
        return c;
    }
};

QImage drawnSmall(const SmallArt& art, const ArtColours& colours)
{
    QImage image(art.size, art.size, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    {
        QPainter painter(&image);
        painter.setRenderHint(QPainter::Antialiasing);
        QLinearGradient blue(0, 0, art.size, art.size);
        blue.setColorAt(0, colours.blueTopLeft);
        blue.setColorAt(1, colours.blueBottomRight);
        QPainterPath square;
        const QRectF bounds(art.inset, art.inset, art.size - 2 * art.inset, art.size - 2 * art.inset);
        square.addRoundedRect(bounds, art.radius, art.radius);
        painter.fillPath(square, blue);
    }
    // The paper over it pixel by pixel: its edges and the K's strokes fall on whole pixels.
    for (int y = 0; y < int(art.rows.size()) && art.rows[size_t(y)]; ++y) {
        const QByteArray row(art.rows[size_t(y)]);
        for (int x = 0; x < row.size(); ++x) {
            if (const std::optional<QColor> colour = colours.of(row[x]))
                image.setPixelColor(art.paperAt + QPoint(x, y), *colour);
        }
    }
    return image;
}

QImage iconAt(const QImage& source, int size)
{
    for (const SmallArt& art : smallArts) {
        if (art.size == size)
            return drawnSmall(art, ArtColours(source));
    }
    return source.convertToFormat(QImage::Format_ARGB32).scaled(size, size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
}

} // namespace

int main(int argc, char** argv)
{
    QTextStream err(stderr);
    if (argc < 5) {
        err << "usage: kestova-icon-sizes <source.png> <theme folder> <icon name> <size>...\n";
        return 2;
    }
    const QImage source(QString::fromLocal8Bit(argv[1]));
    if (source.isNull()) {
        err << "cannot read " << argv[1] << "\n";
        return 1;
    }
    const QDir theme(QString::fromLocal8Bit(argv[2]));
    const QString name = QString::fromLocal8Bit(argv[3]);
    for (int i = 4; i < argc; ++i) {
        bool ok = false;
        const int size = QString::fromLocal8Bit(argv[i]).toInt(&ok);
        if (!ok || size <= 0 || size > source.width() || size > source.height()) {
            err << "not a size up to the source's: " << argv[i] << "\n";
            return 2;
        }
        const QString folder = theme.filePath(QStringLiteral("%1x%1/apps").arg(size));
        const QString file = QDir(folder).filePath(name + QStringLiteral(".png"));
        if (!QDir().mkpath(folder) || !iconAt(source, size).save(file, "PNG")) {
            err << "cannot write " << file << "\n";
            return 1;
        }
    }
    return 0;
}
