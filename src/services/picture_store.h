#pragma once

#include <QByteArray>
#include <QString>

class QFileDevice;

// The pictures the program keeps (product photos, supplier logos, staff photos, the business
// logo, refund photos) live in documents/"images", each under a new UUID name.
namespace PictureStore {

// documents/"images".
QString imagesFolder();

struct CopyResult {
    QString path;  // the stored copy, when it worked
    QString error; // why nothing was stored, else empty
    bool ok() const { return error.isEmpty(); }
};

// Checks that source is a picture the program shows (StoredPicture), then copies it into folder (made when missing) as
// "<uuid><extension of source>" (".jpg" when it has none). Nothing is left behind on failure.
CopyResult copyIntoImages(const QString& source, const QString& folder = imagesFolder());

// Reads source as a picture and writes it into folder (made when missing) as "<uuid>.jpg",
// re-encoded as JPEG at quality and, when maxWidth is above 0 and the picture is wider, scaled
// down to that width. An unreadable source gives "<file name> is not a readable image".
CopyResult storeAsJpeg(const QString& source, int quality, int maxWidth = 0, const QString& folder = imagesFolder());

// Writes all of bytes to device (open for writing) and flushes them to the disk. Empty when done,
// else why not: "the disk is full" when the device refused them for want of space.
QString writeAll(QFileDevice& device, const QByteArray& bytes);

} // namespace PictureStore
