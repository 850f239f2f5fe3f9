#pragma once

#include <QString>

class QWidget;

// Picking one picture: from the picture files (the "gallery") or from a camera.
// Answers the picked file's full path, or "" when the person cancelled.
class ImagePicker {
public:
    enum class Source { Gallery, Camera };

    virtual ~ImagePicker() = default;

    // quality (0-100) is the re-encoding quality a picker that re-encodes uses; pickers that
    // hand over the chosen file as it is ignore it.
    virtual QString pickImage(QWidget* parent, Source source, int quality) = 0;
};

// The desktop picker: an open-file dialog over the pictures folder. It hands over the chosen
// file unchanged; the camera source is not offered here and answers "".
class FileDialogImagePicker : public ImagePicker {
public:
    QString pickImage(QWidget* parent, Source source, int quality) override;
};
