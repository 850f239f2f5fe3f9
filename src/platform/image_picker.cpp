/*
 * Picks pictures from files or a camera still and, when a maximum width is given, writes narrower
 * copies into a temporary folder kept for the picker's lifetime, returning their paths. fitToWidth
 * leaves a picture as it is when no limit is set, its header cannot be read or it is already
 * narrow enough; otherwise it writes a scaled copy in its own format or as PNG. An empty path
 * means nothing was chosen or the copy failed.
 */
#include "platform/image_picker.h"

#include "core/utils/stored_picture.h"
#include "platform/camera_still_dialog.h"

#include <QFileDialog>
#include <QFileInfo>
#include <QImage>
#include <QImageWriter>
#include <QCameraDevice>
#include <QMediaDevices>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QUuid>

FileDialogImagePicker::FileDialogImagePicker() = default;
FileDialogImagePicker::~FileDialogImagePicker() = default;

QString FileDialogImagePicker::fitToWidth(const QString& path, int quality, int maxWidth, const QString& folder)
{
    // A picture the program will not show is handed on as it is, to be refused where it is kept.
    const StoredPicture::Header header = StoredPicture::inspect(path);
    const QByteArray format = header.format;
    const QSize size = header.size;
    // Example: with maxWidth 1200 a 1000-px-wide picture returns its own path untouched, while a
    // 3000-px one goes on to be scaled.
    if (maxWidth <= 0 || !header.ok() || size.width() <= maxWidth)
        return path;
    const QImage image = StoredPicture::read(path);
    if (image.isNull())
        return path;
    const QImage fitted = image.width() > maxWidth ? image.scaledToWidth(maxWidth, Qt::SmoothTransformation) : image;
    const QString stem = folder + "/" + QUuid::createUuid().toString(QUuid::WithoutBraces);
    // In its own format where Qt can write it; else (a GIF: Qt reads but never writes them)
    // as a lossless PNG, so a wide picture is never dropped for its format.
    const QByteArray own = format.isEmpty() ? QByteArrayLiteral("jpg") : format;
    const bool keepsFormat = QImageWriter::supportedImageFormats().contains(own);
    const QString suffix = keepsFormat ? QFileInfo(path).suffix() : QStringLiteral("png");
    const QString target = stem + (suffix.isEmpty() ? QString() : "." + suffix);
    QImageWriter writer(target, keepsFormat ? own : QByteArrayLiteral("png"));
    // Quality applies only to the own-format write; −1 leaves the PNG at the writer's default.
    writer.setQuality(keepsFormat ? quality : -1);
    if (!writer.canWrite() || !writer.write(fitted))
        return {};
    return target;
}

QStringList ImagePicker::pickImages(QWidget* parent, int quality, int maxWidth, int)
{
    // The base picker answers a multi-pick with a single gallery pick; the limit is ignored.
    const QString picked = pickImage(parent, Source::Gallery, quality, maxWidth);
    return picked.isEmpty() ? QStringList() : QStringList { picked };
}

namespace {

const char* const imageFilter = "Images (*.png *.jpg *.jpeg *.webp *.bmp *.gif);;All files (*)";

QString picturesFolder()
{
    return QStandardPaths::writableLocation(QStandardPaths::PicturesLocation);
}

} // namespace

QString FileDialogImagePicker::ownFolder()
{
    // The temporary folder is made on first use and kept, so the copies stay on disk while the
    // picker lives.
    if (!scaled)
        scaled = std::make_unique<QTemporaryDir>();
    return scaled->isValid() ? scaled->path() : QString();
}

bool FileDialogImagePicker::hasCamera() const
{
    return !QMediaDevices::videoInputs().isEmpty();
}

QString FileDialogImagePicker::pickImage(QWidget* parent, Source source, int quality, int maxWidth)
{
    if (source == Source::Camera) {
        if (!hasCamera())
            return {};
        QImage still = CameraStillDialog::capture(parent);
        if (still.isNull() || ownFolder().isEmpty())
            return {};
        if (maxWidth > 0 && still.width() > maxWidth)
            still = still.scaledToWidth(maxWidth, Qt::SmoothTransformation);
        const QString target = ownFolder() + "/" + QUuid::createUuid().toString(QUuid::WithoutBraces) + ".png";
        return still.save(target, "PNG") ? target : QString();
    }
    const QString picked = QFileDialog::getOpenFileName(parent, "Choose a picture", picturesFolder(), imageFilter);
    // Without a width limit, or when no temporary folder could be made, the chosen file itself is
    // returned.
    if (picked.isEmpty() || maxWidth <= 0 || ownFolder().isEmpty())
        return picked;
    return fitToWidth(picked, quality, maxWidth, ownFolder());
}

QStringList FileDialogImagePicker::pickImages(QWidget* parent, int quality, int maxWidth, int limit)
{
    QStringList picked = QFileDialog::getOpenFileNames(parent, "Choose pictures", picturesFolder(), imageFilter);
    // Only the first limit names are kept; a limit of 0 or less keeps them all.
    if (limit > 0 && picked.size() > limit)
        picked = picked.mid(0, limit);
    if (maxWidth <= 0 || ownFolder().isEmpty())
        return picked;
    QStringList fitted;
    for (const QString& path : std::as_const(picked)) {
        const QString one = fitToWidth(path, quality, maxWidth, ownFolder());
        // Pictures whose copy failed are left out, so the result can be shorter than the
        // selection.
        if (!one.isEmpty())
            fitted.append(one);
    }
    return fitted;
}
