#pragma once

#include <QByteArray>
#include <QFile>
#include <QString>

// Overwrites the page in the middle of a closed SQLite file with bytes no page holds, as a failing
// disk or a crash mid-copy leaves it. Returns false when the file could not be written.
inline bool overwriteMiddlePage(const QString& path, qint64 pageSize = 4096)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadWrite))
        return false;
    const qint64 pages = file.size() / pageSize;
    if (pages < 3 || !file.seek(pages / 2 * pageSize))
        return false;
    return file.write(QByteArray(int(pageSize), '\x5a')) == pageSize;
}
