#pragma once

#include <QString>
#include <QStringList>
#include <memory>

class QTemporaryDir;
class QWidget;

// Picking one picture: from the picture files (the "gallery") or from a camera.
// Answers the picked file's full path, or "" when the person cancelled.
class ImagePicker {
public:
    enum class Source { Gallery, Camera };

    virtual ~ImagePicker() = default;

    // quality (0-100) is the re-encoding quality; maxWidth (0: any) the widest picture handed
    // over: a wider one is scaled down and re-encoded in its own format at that quality.
    virtual QString pickImage(QWidget* parent, Source source, int quality, int maxWidth = 0) = 0;

    // Several pictures from the picture files, at most `limit` (0: any), each as pickImage()
    // hands one over; empty when the person cancelled. By default a single pick.
    virtual QStringList pickImages(QWidget* parent, int quality, int maxWidth = 0, int limit = 0);

    // Whether the camera source can answer at all (a camera is attached).
    virtual bool hasCamera() const { return false; }
};

// The desktop picker: an open-file dialog over the pictures folder. A picture within maxWidth
// is handed over as it is; a wider one as a scaled copy in a folder of the picker's own, which
// lives as long as the picker. The camera source shows the first camera's picture and takes one
// still, handed over as a lossless copy in that folder (scaled to maxWidth); "" without a
// camera or when cancelled.
class FileDialogImagePicker : public ImagePicker {
public:
    FileDialogImagePicker();
    ~FileDialogImagePicker() override;

    QString pickImage(QWidget* parent, Source source, int quality, int maxWidth = 0) override;
    QStringList pickImages(QWidget* parent, int quality, int maxWidth = 0, int limit = 0) override;
    bool hasCamera() const override;

    // The picture at path within maxWidth: path itself when it fits (or cannot be read, which the
    // caller finds out when it copies), else a scaled copy written into folder, in the picture's
    // own format or as PNG where Qt cannot write that format (GIF). "" when the copy cannot be
    // written.
    static QString fitToWidth(const QString& path, int quality, int maxWidth, const QString& folder);

private:
    QString ownFolder();

    std::unique_ptr<QTemporaryDir> scaled;
};
