// The one product thumbnail the counter, the inventory and the invoice pickers paint.
#include "ui/kit/product_thumbnail.h"
#include "support/own_pictures.h"
#include "support/wait_until.h"

#include <QDateTime>
#include <QFile>
#include <QImage>
#include <QPainter>
#include <QTemporaryDir>
#include <QThread>
#include <gtest/gtest.h>

namespace {

class ProductThumbnailTest : public ::testing::Test {
protected:
    void writePhoto(const QImage& image, const QDateTime& modified)
    {
        ASSERT_TRUE(image.save(path));
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::ReadWrite));
        ASSERT_TRUE(file.setFileTime(modified, QFileDevice::FileModificationTime));
    }

    // The invoice thumb painted into a square of `side` points at the given pixel ratio, once the
    // photo is decoded (off the window's thread).
    QImage paintedThumb(int side, qreal ratio) const
    {
        EXPECT_TRUE(waitUntil([&] { return !productThumbnail(path, QSize(side, side), ratio).isNull(); }));
        QImage canvas(QSize(side, side) * ratio, QImage::Format_ARGB32_Premultiplied);
        canvas.setDevicePixelRatio(ratio);
        canvas.fill(Qt::transparent);
        QPainter painter(&canvas);
        ProductThumb::paint(painter, QRect(0, 0, side, side), path, false);
        painter.end();
        return canvas;
    }

    QTemporaryDir dir{ownPicturesTemplate()};
    QString path = dir.filePath(QStringLiteral("photo.png"));
    QDateTime taken = QDateTime(QDate(2025, 3, 1), QTime(10, 0));
};

TEST_F(ProductThumbnailTest, APhotoOutsideTheProgramsFoldersIsNotOpened)
{
    QTemporaryDir outside;
    const QString elsewhere = outside.filePath(QStringLiteral("photo.png"));
    QImage photo(64, 64, QImage::Format_RGB32);
    photo.fill(Qt::red);
    ASSERT_TRUE(photo.save(elsewhere));
    EXPECT_TRUE(productThumbnail(elsewhere, QSize(40, 40), 1).isNull());
    ASSERT_TRUE(QFile::link(elsewhere, path));
    EXPECT_TRUE(productThumbnail(path, QSize(40, 40), 1).isNull()) << "a link that leads out";
}

TEST_F(ProductThumbnailTest, PhotoReplacedAtTheSamePathShowsAtOnce)
{
    QImage photo(64, 64, QImage::Format_RGB32);
    photo.fill(Qt::red);
    writePhoto(photo, taken);
    EXPECT_EQ(paintedThumb(40, 1).pixelColor(20, 20), QColor(Qt::red));

    photo.fill(Qt::blue);
    writePhoto(photo, taken.addSecs(60));
    EXPECT_EQ(paintedThumb(40, 1).pixelColor(20, 20), QColor(Qt::blue));
}

// A grid of photos paints at once: each is decoded off the window's thread, and the widget that
// painted its placeholder is told, on the window's thread, when the photo is there.
TEST_F(ProductThumbnailTest, ThePhotoIsDecodedOffTheWindowsThreadAndThePainterToldWhenItIsThere)
{
    QImage photo(64, 64, QImage::Format_RGB32);
    photo.fill(Qt::red);
    writePhoto(photo, taken);
    QObject grid;
    int told = 0;
    bool onWindowsThread = false;
    const auto ready = [&] {
        ++told;
        onWindowsThread = QThread::currentThread() == grid.thread();
    };
    EXPECT_TRUE(productThumbnail(path, QSize(40, 40), 1, &grid, ready).isNull());
    EXPECT_TRUE(productThumbnail(path, QSize(40, 40), 1, &grid, ready).isNull()) << "painted again meanwhile";
    ASSERT_TRUE(waitUntil([&] { return told > 0; }));
    EXPECT_TRUE(onWindowsThread);
    drainEvents();
    EXPECT_EQ(told, 1) << "told once, however often it painted";
    EXPECT_EQ(productThumbnail(path, QSize(40, 40), 1).toImage().pixelColor(20, 20), QColor(Qt::red));
}

// At pixel ratio 2 the photo is decoded at the square's pixels, not enlarged from its points.
TEST_F(ProductThumbnailTest, SharpAtPixelRatioTwo)
{
    QImage stripes(80, 80, QImage::Format_RGB32);
    for (int x = 0; x < 80; ++x)
        for (int y = 0; y < 80; ++y)
            stripes.setPixelColor(x, y, x % 2 ? Qt::white : Qt::black);
    writePhoto(stripes, taken);
    const QImage painted = paintedThumb(40, 2);
    EXPECT_EQ(painted.pixelColor(40, 40), QColor(Qt::black));
    EXPECT_EQ(painted.pixelColor(41, 40), QColor(Qt::white));
}

} // namespace
