#pragma once

#include <QByteArray>
#include <QFuture>
#include <QImage>
#include <QSize>
#include <QString>

// The one reader of picture files, stored ones (product photos, logos, staff and refund photos)
// and those the user picks. Only the raster formats the program stores are decoded, each by the
// handler its first bytes name: never by what its name or content would pick otherwise, since an
// SVG (or another plug-in's format) may draw other files into it. A picture larger than a photo or
// a logo can be is refused from its header, before anything is decoded.
namespace StoredPicture {

// 64 million pixels (8000 x 8000): above a phone camera's photo, whose thumbnail a JPEG decode at
// a fraction of its size makes in moments; whole, Qt's own limit on one decode (128 MB) applies.
inline constexpr qint64 mostPixels = qint64(8000) * 8000;
// A strip of few pixels decodes quickly but costs a great deal to cut and scale to a square.
inline constexpr int longestSide = 16000;

struct Header {
    QByteArray format; // "jpeg", "png", "gif", "webp" or "bmp"; empty when the bytes are none of them
    QSize size;        // as the header says; invalid when it says none
    QString error;     // why the picture is refused ("is not a readable picture", ...), else empty
    bool ok() const { return error.isEmpty(); }
};

// What the file's first bytes and its header say; nothing is decoded.
Header inspect(const QString& path);

// The picture turned upright as it says, or null when it is refused or does not decode. With
// `cover` valid: decoded at about that size, and its middle cut to cover it exactly.
QImage read(const QString& path, const QSize& cover = {});

// read() on a worker thread of the pictures' own, so that the window never waits on a decode.
QFuture<QImage> readLater(const QString& path, const QSize& cover = {});

} // namespace StoredPicture
