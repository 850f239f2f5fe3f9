/*
 * Decodes a picture off the window's thread through StoredPicture::readLater and watches the
 * result with one QFutureWatcher. The loading flag decides whether a finished signal is handed on.
 */
#include "ui/kit/picture_load.h"

#include "core/utils/own_files.h"
#include "core/utils/stored_picture.h"

PictureLoad::PictureLoad(std::function<void(const QImage&)> shown)
    : shown(std::move(shown))
{
    QObject::connect(&decoding, &QFutureWatcher<QImage>::finished, &decoding, [this] {
        // An empty future (nothing left to read) finishes too.
        if (!loading)
            return;
        loading = false;
        const QFuture<QImage> done = decoding.future();
        // A future with no result, a refused or failed read, hands over a null image.
        this->shown(done.resultCount() > 0 ? done.result() : QImage());
    });
}

void PictureLoad::load(const QString& path, const QSize& cover)
{
    if (path.isEmpty() || !OwnFiles::isInside(path)) {
        loading = false;
        // Swapping in an empty future drops the watch on any decode still running, so its picture
        // is never handed over.
        decoding.setFuture(QFuture<QImage>());
        shown(QImage());
        return;
    }
    loading = true;
    // A newer load replaces the watched future, so only the last one asked for arrives.
    decoding.setFuture(StoredPicture::readLater(path, cover));
}
