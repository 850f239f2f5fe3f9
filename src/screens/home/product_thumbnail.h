#pragma once

#include <QPixmap>
#include <QSize>
#include <QString>

// A product photo scaled to cover `size` (cropped to it), read once and kept in the pixmap
// cache. A null pixmap when the path is empty or the file cannot be read; the caller then
// draws its placeholder.
QPixmap productThumbnail(const QString& path, const QSize& size, qreal devicePixelRatio);

// The light blue square with the blue inventory icon that stands in for a missing photo.
QPixmap productPlaceholder(const QSize& size, qreal devicePixelRatio);
