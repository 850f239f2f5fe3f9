#include "services/picture_store.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QImageReader>
#include <QImageWriter>
#include <QPainter>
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
    if (!reader.canRead())
        return {{}, QStringLiteral("%1 is not a readable picture").arg(name)};
    if (!QDir().mkpath(folder))
        return {{}, QStringLiteral("cannot create %1").arg(folder)};
    const QString suffix = QFileInfo(source).suffix();
    const QString extension = suffix.isEmpty() ? QStringLiteral(".jpg") : "." + suffix;
    const QString target = folder + "/" + QUuid::createUuid().toString(QUuid::WithoutBraces) + extension;
    if (!QFile::copy(source, target)) {
        QFile::remove(target);
        return {{}, QStringLiteral("cannot copy %1 into %2").arg(name, folder)};
    }
    return {target, {}};
}

CopyResult storeAsJpeg(const QString& source, int quality, int maxWidth, const QString& folder)
{
    const QString name = QFileInfo(source).fileName();
    QImageReader reader(source);
    reader.setAutoTransform(true);
    QImage image = reader.read();
    if (image.isNull())
        return {{}, QStringLiteral("%1 is not a readable image").arg(name)};
    if (maxWidth > 0 && image.width() > maxWidth)
        image = image.scaledToWidth(maxWidth, Qt::SmoothTransformation);
    if (image.hasAlphaChannel()) {
        // JPEG has no transparency: flatten onto white rather than black.
        QImage flat(image.size(), QImage::Format_RGB32);
        flat.fill(Qt::white);
        QPainter(&flat).drawImage(0, 0, image);
        image = flat;
    }
    if (!QDir().mkpath(folder))
        return {{}, QStringLiteral("cannot create %1").arg(folder)};
    const QString target = folder + "/" + QUuid::createUuid().toString(QUuid::WithoutBraces) + ".jpg";
    QImageWriter writer(target, "jpg");
    writer.setQuality(quality);
    if (!writer.write(image)) {
        QFile::remove(target);
        return {{}, QStringLiteral("cannot write %1 into %2: %3").arg(name, folder, writer.errorString())};
    }
    return {target, {}};
}

} // namespace PictureStore
