#pragma once

#include <QFutureWatcher>
#include <QImage>
#include <QSize>
#include <QString>
#include <functional>

// A widget's picture decoded off the window's thread, so that a large or slow file never holds
// the window: the picture asked for last is the one handed over.
class PictureLoad {
public:
    // `shown` is called on the window's thread with each picture asked for: null when the path is
    // empty, outside the program's own folders, refused or unreadable.
    explicit PictureLoad(std::function<void(const QImage&)> shown);

    // Reads the file (with `cover` valid, cut to cover it) and hands it to `shown` when decoded;
    // without a file to read, hands over null at once.
    void load(const QString& path, const QSize& cover = {});
    bool isLoading() const { return loading; }

private:
    std::function<void(const QImage&)> shown;
    QFutureWatcher<QImage> decoding;
    bool loading = false;
};
