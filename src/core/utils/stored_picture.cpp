#include "core/utils/stored_picture.h"

#include <QFile>
#include <QFileInfo>
#include <QImageReader>
#include <QThreadPool>
#include <QtConcurrent>

namespace {

// The format the first bytes name, among those the program stores.
QByteArray rasterFormatOf(const QByteArray& head)
{
    if (head.startsWith("\xFF\xD8\xFF"))
        return QByteArrayLiteral("jpeg");
    if (head.startsWith("\x89PNG\r\n\x1A\n"))
        return QByteArrayLiteral("png");
    if (head.startsWith("GIF87a") || head.startsWith("GIF89a"))
        return QByteArrayLiteral("gif");
    if (head.size() >= 12 && head.startsWith("RIFF") && head.mid(8, 4) == "WEBP")
        return QByteArrayLiteral("webp");
    // The picker offers BMP, and a small one is stored as it came.
    if (head.startsWith("BM"))
        return QByteArrayLiteral("bmp");
    return {};
}

// A reader of `file` (open) bound to the one handler its first bytes name; the header in `header`.
void openReader(QFile& file, QImageReader& reader, StoredPicture::Header& header)
{
    header.format = rasterFormatOf(file.peek(12));
    if (header.format.isEmpty()) {
        header.error = QStringLiteral("is not a readable picture");
        return;
    }
    reader.setDevice(&file);
    reader.setFormat(header.format);
    reader.setAutoDetectImageFormat(false);
    reader.setDecideFormatFromContent(false);
    header.size = reader.size();
    if (!header.size.isValid() || header.size.isEmpty()) {
        header.error = QStringLiteral("is not a readable picture");
        return;
    }
    if (qint64(header.size.width()) * header.size.height() > StoredPicture::mostPixels
        || std::max(header.size.width(), header.size.height()) > StoredPicture::longestSide) {
        header.error = QStringLiteral("is too large a picture (%1 x %2 pixels)")
                           .arg(header.size.width())
                           .arg(header.size.height());
    }
}

bool openFile(const QString& path, QFile& file)
{
    // A regular file only: a device or a pipe would never end.
    if (path.isEmpty() || !QFileInfo(path).isFile())
        return false;
    file.setFileName(path);
    return file.open(QIODevice::ReadOnly);
}

// The middle of `size` at the shape of `cover`.
QRect middleOf(const QSize& size, const QSize& cover)
{
    const QSize part = cover.scaled(size, Qt::KeepAspectRatio).boundedTo(size).expandedTo(QSize(1, 1));
    return QRect(QPoint((size.width() - part.width()) / 2, (size.height() - part.height()) / 2), part);
}

// Two decodes at a time, apart from the threads the rest of the program's work runs on.
struct DecodingPool : QThreadPool {
    DecodingPool() { setMaxThreadCount(2); }
};

QThreadPool& decodingPool()
{
    static DecodingPool pool;
    return pool;
}

} // namespace

namespace StoredPicture {

Header inspect(const QString& path)
{
    Header header;
    QFile file;
    if (!openFile(path, file)) {
        header.error = QStringLiteral("is not a readable picture");
        return header;
    }
    QImageReader reader;
    openReader(file, reader, header);
    return header;
}

QImage read(const QString& path, const QSize& cover)
{
    QFile file;
    if (!openFile(path, file))
        return {};
    QImageReader reader;
    Header header;
    openReader(file, reader, header);
    if (!header.ok())
        return {};
    reader.setAutoTransform(true);
    if (cover.isEmpty())
        return reader.read(); // null when it does not decode
    // Cut and scaled as stored, before the turn: a quarter turn swaps the sides.
    const bool turned = reader.transformation().testFlag(QImageIOHandler::TransformationRotate90);
    const QSize stored = turned ? cover.transposed() : cover;
    const QRect middle = middleOf(header.size, stored);
    reader.setClipRect(middle);
    // Decoded at about the shown size: a camera photo would otherwise take megabytes each.
    if (middle.width() > stored.width())
        reader.setScaledSize(stored);
    const QImage image = reader.read();
    if (image.isNull() || image.size() == cover)
        return image;
    return image.scaled(cover, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
}

QFuture<QImage> readLater(const QString& path, const QSize& cover)
{
    return QtConcurrent::run(&decodingPool(), [path, cover] { return read(path, cover); });
}

} // namespace StoredPicture
