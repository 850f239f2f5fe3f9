/*
 * Checks the desktop share and picture helpers against files in temporary folders. It covers how a
 * name is cleaned before it is offered, that writes and copies land whole or leave an existing
 * file as it was, and where the save dialog opens under a swapped HOME. It also checks that
 * pictures wider than a limit are scaled into a new file while narrower ones keep their path. A
 * GIF is built byte by byte so the picker can be fed one, and its scaled result is handed to the
 * picture store's copy to show the store takes it.
 */
#include <QApplication>
#include <QDir>
#include <QFileDialog>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QImageReader>
#include <QTemporaryDir>
#include <QTimer>
#include <gtest/gtest.h>

#include "services/picture_store.h"
#include "platform/image_picker.h"
#include "platform/share_service.h"

TEST(ShareService, OffersOnlyASafeBareName)
{
    struct Case { QString given; QString offered; };
    // Each case pairs a given name with the one offered. Folders are cut off down to the last
    // part, each character outside the kept set becomes an underscore ("tea cup (large)!.png"
    // gives "tea_cup__large__.png"), a leading dot becomes an underscore, and an empty name falls
    // back to "document".
    const Case cases[] = {
        {"INV-26-0001.pdf", "INV-26-0001.pdf"},
        {"../../etc/passwd", "passwd"},
        {"tea cup (large)!.png", "tea_cup__large__.png"},
        {".hidden", "_hidden"},
        {"", "document"},
        {"चाय.pdf", "___.pdf"},
    };
    // The given name is streamed on failure so the failing case can be told apart.
    for (const Case& c : cases)
        EXPECT_EQ(safeShareFileName(c.given), c.offered) << c.given.toStdString();
}

TEST(ShareService, WritesWholeOrLeavesTheOldFile)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("out.pdf");
    // A write into an existing folder reports shared, and the file then holds exactly the bytes
    // given.
    ASSERT_TRUE(DesktopShareService::writeWhole(path, "first").shared());
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), QByteArray("first"));
    file.close();

    // A missing folder is not created: the outcome is a failure carrying a non-empty message.
    const ShareOutcome missingFolder = DesktopShareService::writeWhole(dir.filePath("no/such/out.pdf"), "x");
    EXPECT_TRUE(missingFolder.failed());
    EXPECT_FALSE(missingFolder.error.isEmpty());

    const QString source = dir.filePath("archive.zip");
    // 3 << 20 is 3,145,728 bytes, all 'z', so the copy is compared whole on a file of several
    // megabytes.
    QByteArray big(3 << 20, 'z');
    ASSERT_TRUE(DesktopShareService::writeWhole(source, big).shared());
    const QString copy = dir.filePath("copy.zip");
    ASSERT_TRUE(DesktopShareService::copyWhole(source, copy).shared());
    QFile copied(copy);
    ASSERT_TRUE(copied.open(QIODevice::ReadOnly));
    EXPECT_EQ(copied.readAll(), big);
    // A copy from a missing source fails and must leave the earlier copy at its full size, neither
    // cut short nor removed.
    EXPECT_TRUE(DesktopShareService::copyWhole(dir.filePath("missing.zip"), copy).failed());
    EXPECT_EQ(QFileInfo(copy).size(), big.size());
}

// The save dialog as a person meets it: where it opens and the name it offers. A dialog given a
// folder that does not exist opens in the program's working folder.
TEST(ShareService, SaveDialogOpensInDocumentsElseHome)
{
    // HOME is swapped for each case so the dialog's start folder can be told apart; the old value
    // is put back after both cases.
    const QByteArray oldHome = qgetenv("HOME");
    for (const bool withDocuments : {true, false}) {
        SCOPED_TRACE(withDocuments ? "with Documents" : "without Documents");
        QTemporaryDir home;
        qputenv("HOME", home.path().toUtf8());
        if (withDocuments) {
            ASSERT_TRUE(QDir(home.path()).mkdir("Documents"));
        }
        // If the working folder were the temporary home, the fallback to the working folder would
        // pass the case without Documents by chance.
        ASSERT_NE(QDir::currentPath(), home.path());

        QString openedIn;
        QString offered;
        QTimer watch;
        // shareBytes blocks while its dialog runs, so a timer polling every 20 ms finds the modal
        // file dialog, reads its folder and offered name, and rejects it, which is what makes the
        // outcome a cancel.
        QObject::connect(&watch, &QTimer::timeout, [&] {
            auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
            if (!dialog)
                return;
            openedIn = dialog->directory().absolutePath();
            offered = QFileInfo(dialog->selectedFiles().value(0)).fileName();
            dialog->reject();
        });
        watch.start(20);
        DesktopShareService share;
        const ShareOutcome outcome = share.shareBytes(nullptr, "%PDF", "INV-26-0001.pdf");
        watch.stop();
        EXPECT_TRUE(outcome.cancelled());
        const QString expected = withDocuments ? home.filePath("Documents") : home.path();
        // Compared by canonical path so that a temporary folder reached through a symbolic link
        // still matches.
        EXPECT_EQ(QFileInfo(openedIn).canonicalFilePath(), QFileInfo(expected).canonicalFilePath());
        EXPECT_EQ(offered, "INV-26-0001.pdf");
    }
    qputenv("HOME", oldHome);
}

TEST(ImagePicker, ScalesWiderPicturesDownInTheirOwnFormat)
{
    QTemporaryDir dir;
    // A picture twice as wide as it is high, so fitting it to a width of 400 must give 400 x 200.
    QImage image(1600, 800, QImage::Format_RGB32);
    image.fill(Qt::blue);
    const QString wide = dir.filePath("wide.jpg");
    ASSERT_TRUE(image.save(wide, "JPG", 95));
    const QString narrow = dir.filePath("narrow.png");
    ASSERT_TRUE(image.scaled(300, 150).save(narrow));

    // Wider than 400, the JPEG is written to a new path in the folder given, keeps its format, and
    // keeps its ratio: 1600 x 800 becomes 400 x 200.
    const QString fitted = FileDialogImagePicker::fitToWidth(wide, 70, 400, dir.path());
    ASSERT_FALSE(fitted.isEmpty());
    EXPECT_NE(fitted, wide);
    QImageReader reader(fitted);
    EXPECT_EQ(reader.format(), QByteArray("jpeg"));
    EXPECT_EQ(reader.size(), QSize(400, 200));

    // A picture already within the width (300 against 400) hands back the path given unchanged,
    // and so does a width of 0.
    EXPECT_EQ(FileDialogImagePicker::fitToWidth(narrow, 70, 400, dir.path()), narrow);
    EXPECT_EQ(FileDialogImagePicker::fitToWidth(wide, 70, 0, dir.path()), wide);
}

namespace {

// A one-colour GIF of the given size, written by hand since Qt reads GIFs but cannot write them.
// Its LZW data resets the table every two pixels, so every code stays 3 bits wide.
QByteArray plainGif(int width, int height)
{
    // Header and logical screen: the width and height go in as little-endian 16-bit words, low
    // byte first, as the word helper writes them.
    QByteArray gif("GIF89a");
    const auto word = [&gif](int v) { gif.append(char(v & 0xFF)).append(char((v >> 8) & 0xFF)); };
    word(width);
    word(height);
    gif.append(char(0x80)).append(char(0)).append(char(0)); // a global table of two colours
    gif.append("\x20\x80\xE0\xFF\xFF\xFF", 6);
    // ',' opens the image descriptor: left and top at 0, the full width and height, then a zero
    // flags byte, so there is no local colour table.
    gif.append(',');
    word(0);
    word(0);
    word(width);
    word(height);
    gif.append(char(0));
    gif.append(char(2)); // minimum code size: clear is 4, end 5
    QByteArray data;
    // bits holds codes not yet written, and count is how many of its bits are in use; codes are
    // packed low bit first, and each whole byte moves into data as soon as eight bits are ready.
    quint32 bits = 0;
    int count = 0;
    const auto code = [&](int c) {
        bits |= quint32(c) << count;
        count += 3;
        while (count >= 8) {
            data.append(char(bits & 0xFF));
            bits >>= 8;
            count -= 8;
        }
    };
    const int pixels = width * height;
    // Each pair of pixels is a clear code and then one or two 0 indices. For 900 x 30 that is
    // 27,000 pixels, 13,500 groups of 9 bits, and with the end code 121,503 bits, or 15,188 bytes.
    // An odd pixel count ends on a clear and a single 0.
    for (int i = 0; i < pixels; i += 2) {
        code(4);
        code(0);
        if (i + 1 < pixels)
            code(0);
    }
    code(5);
    if (count > 0)
        data.append(char(bits & 0xFF));
    // The data goes out in sub-blocks of at most 255 bytes, each led by its length: the 15,188
    // bytes above make 59 full blocks and one of 143.
    for (int at = 0; at < data.size(); at += 255) {
        const QByteArray block = data.mid(at, 255);
        gif.append(char(block.size())).append(block);
    }
    // A zero-length block ends the image data and ';' ends the file.
    gif.append(char(0)).append(';');
    return gif;
}

} // namespace

TEST(ImagePicker, AWideGifIsScaledIntoAPngRatherThanDropped)
{
    QTemporaryDir dir;
    const QString gif = dir.filePath("banner.gif");
    QFile file(gif);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(plainGif(900, 30));
    file.close();
    // Qt must read the hand-built file at its stated size before the picker is judged on it.
    ASSERT_EQ(QImageReader(gif).size(), QSize(900, 30));
    ASSERT_FALSE(QImageReader(gif).read().isNull());

    // 900 wide against 600 is scaled by two thirds to 600 x 20; Qt has no GIF writer, so the
    // result must be a PNG with a .png name.
    const QString fitted = FileDialogImagePicker::fitToWidth(gif, 70, 600, dir.path());
    ASSERT_FALSE(fitted.isEmpty()) << "a wide GIF is kept";
    QImageReader reader(fitted);
    EXPECT_EQ(reader.format(), QByteArray("png"));
    EXPECT_TRUE(fitted.endsWith(".png"));
    EXPECT_EQ(reader.size(), QSize(600, 20));
    // And it is a picture the product's photos take.
    const PictureStore::CopyResult copy = PictureStore::copyIntoImages(fitted, dir.filePath("images"));
    EXPECT_TRUE(copy.ok()) << copy.error.toStdString();
    // A GIF within the width stays as it is.
    const QString small = dir.filePath("small.gif");
    QFile smallFile(small);
    ASSERT_TRUE(smallFile.open(QIODevice::WriteOnly));
    smallFile.write(plainGif(40, 10));
    smallFile.close();
    // At 40 wide, within 600, even a GIF keeps its own path.
    EXPECT_EQ(FileDialogImagePicker::fitToWidth(small, 70, 600, dir.path()), small);
}
