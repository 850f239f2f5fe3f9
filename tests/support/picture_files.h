#pragma once

#include <QColor>
#include <QFile>
#include <QImage>
#include <QSize>
#include <QString>

// Files for the picture paths a test hands in: a picture that reads, and one that does not.

// A picture of one colour at path (its format from the ending); false when it could not be saved.
inline bool writePicture(const QString& path, QSize size, const QColor& colour)
{
    QImage picture(size, QImage::Format_RGB32);
    picture.fill(colour);
    return picture.save(path);
}

// A file named like a picture that holds text; false when it could not be written.
inline bool writeNotAPicture(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write("not a picture") > 0;
}
