#include "platform/image_picker.h"

#include "platform/camera_still_dialog.h"

#include <QFileDialog>
#include <QFileInfo>
#include <QImage>
#include <QImageReader>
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
    QImageReader reader(path);
    const QByteArray format = reader.format();
    const QSize size = reader.size();
    if (maxWidth <= 0 || !size.isValid() || size.width() <= maxWidth)
        return path;
    reader.setAutoTransform(true);
    const QImage image = reader.read();
    if (image.isNull())
        return path;
    const QImage fitted = image.width() > maxWidth ? image.scaledToWidth(maxWidth, Qt::SmoothTransformation) : image;
    const QString suffix = QFileInfo(path).suffix();
    const QString target = folder + "/" + QUuid::createUuid().toString(QUuid::WithoutBraces)
        + (suffix.isEmpty() ? QString() : "." + suffix);
    QImageWriter writer(target, format.isEmpty() ? QByteArrayLiteral("jpg") : format);
    writer.setQuality(quality);
    if (!writer.canWrite() || !writer.write(fitted))
        return {};
    return target;
}

QStringList ImagePicker::pickImages(QWidget* parent, int quality, int maxWidth, int)
{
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
    if (picked.isEmpty() || maxWidth <= 0 || ownFolder().isEmpty())
        return picked;
    return fitToWidth(picked, quality, maxWidth, ownFolder());
}

QStringList FileDialogImagePicker::pickImages(QWidget* parent, int quality, int maxWidth, int limit)
{
    QStringList picked = QFileDialog::getOpenFileNames(parent, "Choose pictures", picturesFolder(), imageFilter);
    if (limit > 0 && picked.size() > limit)
        picked = picked.mid(0, limit);
    if (maxWidth <= 0 || ownFolder().isEmpty())
        return picked;
    QStringList fitted;
    for (const QString& path : std::as_const(picked)) {
        const QString one = fitToWidth(path, quality, maxWidth, ownFolder());
        if (!one.isEmpty())
            fitted.append(one);
    }
    return fitted;
}
