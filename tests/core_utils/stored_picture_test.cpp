// The one reader of picture files: raster formats named by their first bytes, within a size.
#include "core/utils/stored_picture.h"
#include "support/hostile_pictures.h"

#include <QFile>
#include <QImage>
#include <QImageReader>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// Each test gets a fresh temporary folder. write and picture put files in it and return their
// paths.
class StoredPictureTest : public ::testing::Test {
protected:
    // Writes the bytes exactly as given under any name. EXPECT rather than ASSERT, so a failed
    // open records a failure yet still returns the path.
    QString write(const QString& name, const QByteArray& bytes) const
    {
        const QString path = dir.filePath(name);
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        return path;
    }

    // Saves a solid image through Qt in the named format, whatever the file's name says, so
    // content and name can disagree.
    QString picture(const QString& name, const char* format, QSize size = QSize(40, 30)) const
    {
        QImage image(size, QImage::Format_RGB32);
        image.fill(Qt::darkGreen);
        const QString path = dir.filePath(name);
        EXPECT_TRUE(image.save(path, format));
        return path;
    }

    QTemporaryDir dir;
};

TEST_F(StoredPictureTest, ReadsTheRasterFormatsByTheirBytesWhateverTheirName)
{
    // These bytes go under a name with no extension, so their format can only be told from their
    // content.
    const QString gif = write("gif", QByteArray::fromBase64("R0lGODlhAgABAIAAAP8AAAAAACwAAAAAAgABAAACAkQBADs="));
    struct Case {
        QString path;
        QByteArray format;
        QSize size;
    };
    // PNG data under a doubled .jpg name must still be reported as png.
    const QList<Case> cases{{picture("photo.jpg", "JPEG"), "jpeg", {40, 30}},
                            {picture("photo.png", "PNG"), "png", {40, 30}},
                            {picture("photo.bmp", "BMP"), "bmp", {40, 30}},
                            {picture("a png named .jpg.jpg", "PNG"), "png", {40, 30}},
                            {gif, "gif", {2, 1}}};
    // inspect must report the format and size from the header, and read must decode the same file
    // to the same size.
    for (const Case& c : cases) {
        const StoredPicture::Header header = StoredPicture::inspect(c.path);
        EXPECT_TRUE(header.ok()) << c.path.toStdString() << ": " << header.error.toStdString();
        EXPECT_EQ(header.format, c.format) << c.path.toStdString();
        EXPECT_EQ(header.size, c.size) << c.path.toStdString();
        EXPECT_EQ(StoredPicture::read(c.path).size(), c.size) << c.path.toStdString();
    }
}

TEST_F(StoredPictureTest, RefusesWhatIsNotARasterPictureOrLargerThanAPhoto)
{
    // The picture the SVG names sits in a separate temporary folder, outside the fixture's own.
    QTemporaryDir outside;
    const QString secret = outside.filePath("secret.png");
    QImage red(64, 64, QImage::Format_RGB32);
    red.fill(Qt::red);
    ASSERT_TRUE(red.save(secret));
    struct Case {
        const char* what;
        QString path;
        QString error;
    };
    // An SVG, plain text, a cut header, a missing file and a folder all get the same message. Size
    // refusals quote the header's dimensions: 20000 x 4 is refused for its longest side, 9000 x
    // 8000 for its pixel count.
    const QList<Case> cases{
        {"an SVG named .png", write("evil.png", svgDrawing(secret)), "is not a readable picture"},
        {"a header of 30000 x 30000", write("bomb.png", pngHeaderOnly(30000, 30000)),
         "is too large a picture (30000 x 30000 pixels)"},
        {"a strip longer than any side", write("strip.png", greyPng(20000, 4)), "is too large a picture (20000 x 4 pixels)"},
        {"more pixels than a photo", write("wide.png", pngHeaderOnly(9000, 8000)), "is too large a picture (9000 x 8000 pixels)"},
        {"text", write("notes.png", "not a picture"), "is not a readable picture"},
        {"a header without a size", write("cut.png", pngHeaderOnly(40, 30).left(20)), "is not a readable picture"},
        {"no file", dir.filePath("gone.png"), "is not a readable picture"},
        {"a folder", dir.path(), "is not a readable picture"},
    };
    // If the watch cannot start, a later "not opened" would prove nothing, so it must be watching
    // first.
    OpenWatch watch(secret);
    ASSERT_TRUE(watch.watching());
    // Each refused file must be refused by every reader: inspect, read with and without a size,
    // and the result of readLater.
    for (const Case& c : cases) {
        EXPECT_EQ(StoredPicture::inspect(c.path).error, c.error) << c.what;
        EXPECT_TRUE(StoredPicture::read(c.path).isNull()) << c.what;
        EXPECT_TRUE(StoredPicture::read(c.path, QSize(80, 80)).isNull()) << c.what;
        EXPECT_TRUE(StoredPicture::readLater(c.path, QSize(80, 80)).result().isNull()) << c.what;
    }
    // None of the reads above may have opened the picture the SVG refers to.
    EXPECT_FALSE(watch.opened()) << "the SVG's picture was opened";
    // 8000 x 8000 is 64 million pixels and passes, while 9000 x 8000 is 72 million and fails, so
    // the pixel limit lies between the two.
    EXPECT_TRUE(StoredPicture::inspect(write("largest.png", pngHeaderOnly(8000, 8000))).ok());

    // The SVG is the danger it looks: Qt left to itself decodes it, and opens the file it names.
    if (QImageReader::supportedImageFormats().contains("svg")) {
        // Only where an SVG plugin is installed: a plain QImageReader decodes the same file and
        // opens the named picture. This shows the watch does see such an open.
        EXPECT_FALSE(QImageReader(cases[0].path).read().isNull());
        EXPECT_TRUE(watch.opened());
    }
}

// Cut to cover: the middle kept at the shape asked for, turned upright first.
TEST_F(StoredPictureTest, ACoverIsTheMiddleAtTheSizeAsked)
{
    // A 300 x 100 image, red with a blue middle third at x 100 to 199.
    QImage bands(300, 100, QImage::Format_RGB32);
    bands.fill(Qt::red);
    for (int x = 100; x < 200; ++x)
        for (int y = 0; y < 100; ++y)
            bands.setPixelColor(x, y, Qt::blue);
    // JPEG is lossy, so the colour checks below use thresholds (blue over 200, red under 60)
    // rather than exact values.
    for (const char* format : {"PNG", "JPEG"}) {
        const QString path = dir.filePath(QString("bands.%1").arg(format));
        ASSERT_TRUE(bands.save(path, format));
        // A 50 x 50 cover from 300 x 100 scales by 0.5 to 150 x 50 and keeps the middle, from x 50
        // to 100. That is exactly the blue band, so all three sample points must be blue.
        const QImage cover = StoredPicture::read(path, QSize(50, 50));
        ASSERT_EQ(cover.size(), QSize(50, 50)) << format;
        // Points near both corners and the centre, so a crop off by a few pixels toward either red
        // band fails.
        for (const QPoint at : {QPoint(2, 2), QPoint(25, 25), QPoint(47, 47)}) {
            const QColor seen = cover.pixelColor(at);
            EXPECT_GT(seen.blue(), 200) << format << " at " << at.x() << "," << at.y();
            EXPECT_LT(seen.red(), 60) << format << " at " << at.x() << "," << at.y();
        }
        // A tall shape taken from a wide source still comes out at exactly the size asked.
        EXPECT_EQ(StoredPicture::read(path, QSize(40, 80)).size(), QSize(40, 80)) << format;
    }
}

} // namespace
