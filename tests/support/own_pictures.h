#pragma once

#include "core/utils/own_files.h"

#include <QDir>
#include <QString>

// The template of a temporary folder inside the program's own images folder (made when missing):
// pictures a test hands in are opened only there, as the program opens no file elsewhere.
//   QTemporaryDir dir{ownPicturesTemplate()};
inline QString ownPicturesTemplate()
{
    const QString images = OwnFiles::folders().first();
    QDir().mkpath(images);
    return QDir(images).filePath(QStringLiteral("test-XXXXXX"));
}
