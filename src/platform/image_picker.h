#pragma once

#include <QString>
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
};

// The desktop picker: an open-file dialog over the pictures folder. A picture within maxWidth
// is handed over as it is; a wider one as a scaled copy in a folder of the picker's own, which
// lives as long as the picker. The camera source is not offered here and answers "".
class FileDialogImagePicker : public ImagePicker {
public:
    FileDialogImagePicker();
    ~FileDialogImagePicker() override;

    QString pickImage(QWidget* parent, Source source, int quality, int maxWidth = 0) override;

    // The picture at path within maxWidth: path itself when it fits (or cannot be read, which the
    // caller finds out when it copies), else a scaled copy written into folder. "" when the copy
    // cannot be written.
    static QString fitToWidth(const QString& path, int quality, int maxWidth, const QString& folder);

private:
    std::unique_ptr<QTemporaryDir> scaled;
};
