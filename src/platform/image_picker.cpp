#include "platform/image_picker.h"

#include <QFileDialog>
#include <QStandardPaths>

QString FileDialogImagePicker::pickImage(QWidget* parent, Source source, int /*quality*/)
{
    if (source != Source::Gallery)
        return {};
    const QString folder = QStandardPaths::writableLocation(QStandardPaths::PicturesLocation);
    return QFileDialog::getOpenFileName(parent, "Choose a picture", folder,
                                        "Images (*.png *.jpg *.jpeg *.webp *.bmp *.gif);;All files (*)");
}
