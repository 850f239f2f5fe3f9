#include "platform/image_picker.h"

#include <QFileDialog>
#include <QFileInfo>
#include <QImage>
#include <QImageReader>
#include <QImageWriter>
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

QString FileDialogImagePicker::pickImage(QWidget* parent, Source source, int quality, int maxWidth)
{
    if (source != Source::Gallery)
        return {};
    const QString folder = QStandardPaths::writableLocation(QStandardPaths::PicturesLocation);
    const QString picked = QFileDialog::getOpenFileName(parent, "Choose a picture", folder,
                                                        "Images (*.png *.jpg *.jpeg *.webp *.bmp *.gif);;All files (*)");
    if (picked.isEmpty() || maxWidth <= 0)
        return picked;
    if (!scaled)
        scaled = std::make_unique<QTemporaryDir>();
    if (!scaled->isValid())
        return picked;
    return fitToWidth(picked, quality, maxWidth, scaled->path());
}
