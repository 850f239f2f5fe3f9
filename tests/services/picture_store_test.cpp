/*
 * Checks PictureStore's copying of a picture into an images folder and its write helper.
 * copyIntoImages must accept only files that load as images, give every copy a fresh name so a
 * repeat copy does not overwrite the first, and take the suffix from the content when the source
 * has none. writeAll must return an empty string on success and a message otherwise, with its own
 * message when the disk is full.
 */
#include "services/picture_store.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QTemporaryDir>
#include <gtest/gtest.h>

TEST(PictureStore, CopiesReadablePicturesUnderANewName)
{
    QTemporaryDir dir;
    const QString picture = dir.filePath("photo.png");
    QImage image(40, 30, QImage::Format_RGB32);
    image.fill(Qt::red);
    ASSERT_TRUE(image.save(picture));
    // The folder does not exist yet, so the first copy must create it.
    const QString folder = dir.filePath("images");

    const PictureStore::CopyResult first = PictureStore::copyIntoImages(picture, folder);
    ASSERT_TRUE(first.ok()) << first.error.toStdString();
    const PictureStore::CopyResult second = PictureStore::copyIntoImages(picture, folder);
    ASSERT_TRUE(second.ok());
    EXPECT_NE(first.path, second.path);
    EXPECT_EQ(QFileInfo(first.path).suffix(), "png");
    EXPECT_EQ(QFileInfo(first.path).absolutePath(), QFileInfo(folder).absoluteFilePath());
    EXPECT_EQ(QImage(first.path).size(), QSize(40, 30));

    const QString noSuffix = dir.filePath("camera_shot");
    // Saved as JPEG with no suffix, so the copy's suffix must come from the image format, not from
    // the name.
    ASSERT_TRUE(image.save(noSuffix, "JPG"));
    const PictureStore::CopyResult jpg = PictureStore::copyIntoImages(noSuffix, folder);
    ASSERT_TRUE(jpg.ok());
    EXPECT_EQ(QFileInfo(jpg.path).suffix(), "jpg");

    const QString text = dir.filePath("notes.png");
    QFile file(text);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("not a picture");
    file.close();
    const PictureStore::CopyResult refused = PictureStore::copyIntoImages(text, folder);
    EXPECT_FALSE(refused.ok());
    EXPECT_TRUE(refused.error.contains("notes.png"));
    // Two PNG copies and one JPEG copy; the refused text file left nothing behind.
    EXPECT_EQ(QDir(folder).entryList(QDir::Files).size(), 3);
}

// A picture refused for want of space says so. /dev/full refuses every write as a full disk does
// (ENOSPC); a file opened only for reading is refused for another reason.
TEST(PictureStore, AWriteRefusedForWantOfSpaceSaysTheDiskIsFull)
{
    const QByteArray bytes(64 * 1024, 'p');
    QFile full("/dev/full");
    // Unbuffered, so the write reaches the device inside writeAll instead of at a later flush.
    ASSERT_TRUE(full.open(QIODevice::WriteOnly | QIODevice::Unbuffered));
    EXPECT_EQ(PictureStore::writeAll(full, bytes), "the disk is full");

    QTemporaryDir dir;
    QFile readOnly(dir.filePath("kept.png"));
    ASSERT_TRUE(readOnly.open(QIODevice::WriteOnly));
    readOnly.close();
    // Reopened read-only, so the write fails for a reason other than space.
    ASSERT_TRUE(readOnly.open(QIODevice::ReadOnly));
    const QString other = PictureStore::writeAll(readOnly, bytes);
    EXPECT_FALSE(other.isEmpty());
    EXPECT_NE(other, "the disk is full");

    QFile room(dir.filePath("room.png"));
    ASSERT_TRUE(room.open(QIODevice::WriteOnly));
    EXPECT_EQ(PictureStore::writeAll(room, bytes), "");
    room.close();
    EXPECT_EQ(room.size(), bytes.size());
}
