#pragma once

#include <QBuffer>
#include <QByteArray>
#include <QFile>
#include <QImage>
#include <QString>
#include <QtEndian>
#include <fcntl.h>
#include <sys/inotify.h>
#include <unistd.h>

// Pictures a hostile backup may hold, and a watch that tells whether a file was opened.

// An SVG that draws the picture at `outside` into itself: Qt's SVG reader opens that file.
inline QByteArray svgDrawing(const QString& outside)
{
    return QStringLiteral("<svg xmlns=\"http://www.w3.org/2000/svg\" xmlns:xlink=\"http://www.w3.org/1999/xlink\" "
                          "width=\"64\" height=\"64\"><image x=\"0\" y=\"0\" width=\"64\" height=\"64\" "
                          "xlink:href=\"%1\"/></svg>")
        .arg(outside)
        .toUtf8();
}

// A PNG whose header says width x height, without its pixels: what decides a picture's size is
// read before any of them.
inline QByteArray pngHeaderOnly(quint32 width, quint32 height)
{
    auto chunk = [](const QByteArray& type, const QByteArray& data) {
        const QByteArray body = type + data;
        quint32 crc = 0xFFFFFFFFu;
        for (const char byte : body) {
            crc ^= quint8(byte);
            for (int bit = 0; bit < 8; ++bit)
                crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
        }
        QByteArray out(4, 0);
        qToBigEndian<quint32>(quint32(data.size()), out.data());
        out += body;
        QByteArray tail(4, 0);
        qToBigEndian<quint32>(crc ^ 0xFFFFFFFFu, tail.data());
        return out + tail;
    };
    QByteArray header(13, 0);
    qToBigEndian<quint32>(width, header.data());
    qToBigEndian<quint32>(height, header.data() + 4);
    header[8] = 8; // bits per sample
    header[9] = 2; // RGB
    // The reader stops at the first pixel chunk: a few bytes stand in for 2.6 MB of them.
    return QByteArray("\x89PNG\r\n\x1A\n", 8) + chunk("IHDR", header)
        + chunk("IDAT", QByteArray("\x78\x9c\x03\x00\x00\x00\x00\x01", 8)) + chunk("IEND", {});
}

// A grey PNG of width x height that decodes in a moment, one byte a pixel.
inline QByteArray greyPng(int width, int height)
{
    QImage grey(width, height, QImage::Format_Grayscale8);
    grey.fill(128);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    grey.save(&buffer, "PNG");
    return bytes;
}

// Tells whether anything opened the file since the watch began.
class OpenWatch {
public:
    explicit OpenWatch(const QString& path)
        : fd(inotify_init1(IN_NONBLOCK | IN_CLOEXEC))
    {
        if (fd >= 0)
            wd = inotify_add_watch(fd, QFile::encodeName(path).constData(), IN_OPEN);
    }
    ~OpenWatch()
    {
        if (fd >= 0)
            ::close(fd);
    }
    OpenWatch(const OpenWatch&) = delete;
    OpenWatch& operator=(const OpenWatch&) = delete;

    bool watching() const { return wd >= 0; }
    bool opened()
    {
        alignas(inotify_event) char events[4096];
        bool any = false;
        while (::read(fd, events, sizeof events) > 0)
            any = true;
        return any;
    }

private:
    int fd;
    int wd = -1;
};
