/*
 * Copies or re-encodes picture files into a folder under fresh UUID names, and reports why a step
 * failed. Both entry points check the source with StoredPicture first and then create the folder.
 * Each then hands the bytes to writeNewPicture, which opens the target as a new file, writes
 * through writeAll and removes the file on failure. Each CopyResult carries either the new path or
 * an error that names the source file.
 */
#include "services/picture_store.h"

#include "core/utils/stored_picture.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QImageWriter>
#include <QPainter>
#include <QStandardPaths>
#include <QUuid>
#include <cerrno>
#include <unistd.h>

namespace {

// Writes bytes as a new file at target; on failure nothing is left there and the reason is given.
QString writeNewPicture(const QString& target, const QByteArray& bytes)
{
    QFile file(target);
    // NewOnly refuses a file that already exists, so a name clash never overwrites a stored
    // picture.
    if (!file.open(QIODevice::WriteOnly | QIODevice::NewOnly))
        return file.errorString();
    const QString error = PictureStore::writeAll(file, bytes);
    file.close();
    // A partly written file is removed so that no broken picture is left behind.
    if (!error.isEmpty())
        QFile::remove(target);
    return error;
}

} // namespace

namespace PictureStore {

QString imagesFolder()
{
    return QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation) + "/images";
}

CopyResult copyIntoImages(const QString& source, const QString& folder)
{
    const QString name = QFileInfo(source).fileName();
    // Only a picture the program will show is kept.
    const StoredPicture::Header header = StoredPicture::inspect(source);
    if (!header.ok())
        return {{}, QStringLiteral("%1 %2").arg(name, header.error)};
    if (!QDir().mkpath(folder))
        return {{}, QStringLiteral("cannot create %1").arg(folder)};
    const QString suffix = QFileInfo(source).suffix();
    // The source's suffix is kept as written, so "shot.PNG" gives ".PNG"; a file with no suffix
    // gets ".jpg" whatever its format.
    const QString extension = suffix.isEmpty() ? QStringLiteral(".jpg") : "." + suffix;
    const QString target = folder + "/" + QUuid::createUuid().toString(QUuid::WithoutBraces) + extension;
    QFile input(source);
    if (!input.open(QIODevice::ReadOnly))
        return {{}, QStringLiteral("cannot copy %1 into %2: %3").arg(name, folder, input.errorString())};
    const QByteArray bytes = input.readAll();
    // The device error is checked after readAll so that a partly read file is not stored as if it
    // were whole.
    if (input.error() != QFileDevice::NoError)
        return {{}, QStringLiteral("cannot copy %1 into %2: %3").arg(name, folder, input.errorString())};
    const QString error = writeNewPicture(target, bytes);
    if (!error.isEmpty())
        return {{}, QStringLiteral("cannot copy %1 into %2: %3").arg(name, folder, error)};
    return {target, {}};
}

CopyResult storeAsJpeg(const QString& source, int quality, int maxWidth, const QString& folder)
{
    const QString name = QFileInfo(source).fileName();
    const StoredPicture::Header header = StoredPicture::inspect(source);
    // A header with no valid size means the file could not be read as an image at all; any other
    // refusal reports the header's own reason.
    if (!header.ok() && !header.size.isValid())
        return {{}, QStringLiteral("%1 is not a readable image").arg(name)};
    if (!header.ok())
        return {{}, QStringLiteral("%1 %2").arg(name, header.error)};
    QImage image = StoredPicture::read(source);
    if (image.isNull())
        return {{}, QStringLiteral("%1 is not a readable image").arg(name)};
    // For example, maxWidth 1200 turns 4000×3000 into 1200×900; a maxWidth of 0 or less keeps the
    // full size.
    if (maxWidth > 0 && image.width() > maxWidth)
        image = image.scaledToWidth(maxWidth, Qt::SmoothTransformation);
    if (image.hasAlphaChannel()) {
        // JPEG has no transparency: flatten onto white rather than black.
        QImage flat(image.size(), QImage::Format_RGB32);
        flat.fill(Qt::white);
        // The QPainter is a temporary, so painting ends with this statement, before flat is copied
        // into image.
        QPainter(&flat).drawImage(0, 0, image);
        image = flat;
    }
    if (!QDir().mkpath(folder))
        return {{}, QStringLiteral("cannot create %1").arg(folder)};
    const QString target = folder + "/" + QUuid::createUuid().toString(QUuid::WithoutBraces) + ".jpg";
    // Encoded in memory first, so that a refused write of the file says why.
    QBuffer encoded;
    encoded.open(QIODevice::WriteOnly);
    QImageWriter writer(&encoded, "jpg");
    writer.setQuality(quality);
    if (!writer.write(image))
        return {{}, QStringLiteral("cannot write %1 into %2: %3").arg(name, folder, writer.errorString())};
    const QString error = writeNewPicture(target, encoded.data());
    if (!error.isEmpty())
        return {{}, QStringLiteral("cannot write %1 into %2: %3").arg(name, folder, error)};
    return {target, {}};
}

QString writeAll(QFileDevice& device, const QByteArray& bytes)
{
    const int handle = device.handle();
    if (handle < 0 || !device.isWritable())
        return QStringLiteral("the file is not open for writing");
    // Qt's own buffer is flushed first so that the raw bytes land after anything written earlier
    // through the device.
    if (!device.flush())
        return device.errorString();
    // Straight to the descriptor: Qt's buffered write reports a full disk only as a write error.
    qsizetype written = 0;
    while (written < bytes.size()) {
        // write may take only part of the bytes; the loop carries on from where it stopped, and
        // retries when a signal interrupted the call.
        const ssize_t n = ::write(handle, bytes.constData() + written, size_t(bytes.size() - written));
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            return errno == ENOSPC || errno == EDQUOT ? QStringLiteral("the disk is full") : qt_error_string(errno);
        written += n;
    }
    // Some file systems give the disk's refusal only when the data goes to it.
    if (::fsync(handle) != 0 && errno != EINVAL && errno != EROFS)
        return errno == ENOSPC || errno == EDQUOT ? QStringLiteral("the disk is full") : qt_error_string(errno);
    // An empty string means every byte was written and synced.
    return {};
}

} // namespace PictureStore
