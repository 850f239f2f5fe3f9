// Every place that shows or keeps a stored picture reads it through the one reader: an SVG that
// draws another file, or a picture larger than a photo, is shown nowhere and kept nowhere.
#include "ui/kit/product_thumbnail.h"
#include "pdf/pdf_blocks.h"
#include "screens/common/photo_thumbnail.h"
#include "screens/onboarding/onboarding_widgets.h"
#include "screens/settings/logo_avatar.h"
#include "screens/staff/staff_avatar.h"
#include "screens/suppliers/supplier_logo_box.h"
#include "services/picture_store.h"
#include "support/hostile_pictures.h"
#include "support/own_pictures.h"
#include "support/wait_until.h"

#include <QFile>
#include <QTemporaryDir>
#include <functional>
#include <gtest/gtest.h>

namespace {

// Each place pairs a name, used in the failure messages, with a check. The test runs every file
// through every place, so one place that reads pictures by another route makes the test fail under
// that name.
struct Place {
    const char* name;
    // Whether the place shows (or keeps) the picture at the path, once it has read it.
    std::function<bool(const QString& path)> shows;
};

// A widget that decodes off the window's thread, asked once its decode is done.
template <typename Widget>
bool shownOnceRead(Widget& widget, const std::function<bool(Widget&)>& shown)
{
    // Right after the widget is handed its path, it must still be loading and must show nothing. A
    // widget that had already decoded by then did the work on the calling thread. Only after that
    // does it wait for loading to end and ask the check again.
    EXPECT_TRUE(widget.isLoading() && !shown(widget)) << "decoded on the window's thread";
    EXPECT_TRUE(waitUntil([&] { return !widget.isLoading(); }));
    return shown(widget);
}

// keptIn is the folder that the two storing places write into. The places that only display a
// picture ignore it.
QList<Place> places(const QString& keptIn)
{
    return {
        {"product thumbnail", [](const QString& path) {
             QObject context;
             bool ready = false;
             // A null image from the first call, which passes a context and a callback, is waited
             // on until the callback sets ready. The second call, made without a callback, then
             // gives the result once the read is over.
             if (productThumbnail(path, QSize(40, 40), 1, &context, [&ready] { ready = true; }).isNull()) {
                 EXPECT_TRUE(waitUntil([&] { return ready; }));
             }
             return !productThumbnail(path, QSize(40, 40), 1).isNull();
         }},
        {"refund photo", [](const QString& path) {
             PhotoThumbnail thumb(path, 40);
             return shownOnceRead<PhotoThumbnail>(thumb, [](PhotoThumbnail& t) { return !t.isLoading() && !t.isBroken(); });
         }},
        {"staff photo", [](const QString& path) {
             StaffAvatar avatar(20);
             avatar.setPhotoPath(path);
             return shownOnceRead<StaffAvatar>(avatar, [](StaffAvatar& a) { return a.showsPhoto(); });
         }},
        {"settings logo", [](const QString& path) {
             LogoAvatar logo;
             logo.setLogo(path);
             return shownOnceRead<LogoAvatar>(logo, [](LogoAvatar& l) { return l.showsPicture(); });
         }},
        {"first-run logo", [](const QString& path) {
             LogoCircle logo;
             logo.setLogo(path);
             return shownOnceRead<LogoCircle>(logo, [](LogoCircle& l) { return l.showsLogo(); });
         }},
        {"supplier logo", [](const QString& path) {
             SupplierLogoBox logo;
             logo.setLogoPath(path);
             return shownOnceRead<SupplierLogoBox>(logo, [](SupplierLogoBox& l) { return l.showsLogo(); });
         }},
        {"PDF logo", [](const QString& path) { return !pdfReadImage(path).isNull(); }},
        {"picture copied in", [keptIn](const QString& path) { return PictureStore::copyIntoImages(path, keptIn).ok(); }},
        {"picture stored as JPEG",
         [keptIn](const QString& path) { return PictureStore::storeAsJpeg(path, 80, 0, keptIn).ok(); }},
    };
}

TEST(StoredPictures, NoPlaceShowsAnSvgOrAPictureLargerThanAPhoto)
{
    // outside is a folder apart from the pictures folder. The secret PNG there is what the SVG in
    // evil draws, so opening it can only come from following that drawing.
    QTemporaryDir outside;
    const QString secret = outside.filePath("secret.png");
    QImage red(64, 64, QImage::Format_RGB32);
    red.fill(Qt::red);
    ASSERT_TRUE(red.save(secret));
    QTemporaryDir images{ownPicturesTemplate()};
    // write puts raw bytes under a .png name, so no place can go by the extension. A failed open
    // or short write fails the test, but the path is still returned.
    const auto write = [&](const QString& name, const QByteArray& bytes) {
        const QString path = images.filePath(name);
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size());
        return path;
    };
    const QString photo = images.filePath("photo.png");
    ASSERT_TRUE(red.save(photo));
    const QString evil = write("evil.png", svgDrawing(secret));
    // bomb is only a header that claims its size, so refusing it must rest on the stated
    // dimensions.
    const QString bomb = write("bomb.png", pngHeaderOnly(30000, 30000));
    // Decodes in a moment, as Qt would: only the reader's bound refuses it.
    const QString strip = write("strip.png", greyPng(20000, 4));

    // watch reports whether any process opens the secret. It is asked right after each SVG check,
    // so a place that follows the drawing is named in the message.
    OpenWatch watch(secret);
    ASSERT_TRUE(watch.watching());
    for (const Place& place : places(images.filePath("kept"))) {
        SCOPED_TRACE(place.name);
        // The photo must show first, so that a false for the files below comes from refusing them
        // and not from a place that shows nothing at all.
        EXPECT_TRUE(place.shows(photo)) << place.name;
        EXPECT_FALSE(place.shows(evil)) << place.name << ": the SVG";
        EXPECT_FALSE(watch.opened()) << place.name << " opened the file the SVG draws";
        EXPECT_FALSE(place.shows(bomb)) << place.name << ": 30000 x 30000";
        EXPECT_FALSE(place.shows(strip)) << place.name << ": 20000 x 4";
    }
}

} // namespace
