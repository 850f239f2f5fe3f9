/*
 * Copies a picture the user picked into the images folder under a fresh random name that keeps the
 * source's suffix, and returns either the new path or a message naming the file.
 */
#include "core/utils/picture_store.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImageReader>
#include <QStandardPaths>
#include <QUuid>

namespace PictureStore {

QString imagesFolder()
{
    return QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation) + "/images";
}

CopyResult copyIntoImages(const QString& source, const QString& folder)
{
    const QString name = QFileInfo(source).fileName();
    QImageReader reader(source);
    // Only a file that QImageReader recognises as a picture is copied.
    if (!reader.canRead())
        return {{}, QStringLiteral("%1 is not a readable picture").arg(name)};
    if (!QDir().mkpath(folder))
        return {{}, QStringLiteral("cannot create %1").arg(folder)};
    const QString suffix = QFileInfo(source).suffix();
    const QString extension = suffix.isEmpty() ? QStringLiteral(".jpg") : "." + suffix;
    // A UUID name keeps two pictures with the same file name from colliding, since QFile::copy
    // does not overwrite an existing target.
    const QString target = folder + "/" + QUuid::createUuid().toString(QUuid::WithoutBraces) + extension;
    if (!QFile::copy(source, target)) {
        // Whatever the failed copy left at the target is removed.
        QFile::remove(target);
        return {{}, QStringLiteral("cannot copy %1 into %2").arg(name, folder)};
    }
    return {target, {}};
}

} // namespace PictureStore
