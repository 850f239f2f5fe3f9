#pragma once

#include <QList>
#include <QString>
#include <functional>

struct zip;
typedef struct zip zip_t;

// One file to put into an archive: its entry name ("/" separated) and the file it comes from.
struct ArchiveEntrySource {
    QString name;
    QString filePath;
    int deflateLevel = 6; // 1 (fastest) to 9 (smallest)
};

namespace ZipArchive {

constexpr int fastestLevel = 1;

// Writes the entries, in order, deflated at their level, 0644, stamped with the time they were added, into
// `targetPath`. The archive appears whole or not at all: it is built beside the target, its
// headers marked UTF-8, synced, then renamed over the target. `progress` hears the share written
// (0..1) as libzip compresses: the bytes it read of all the entries' files, and last the archive's
// sync to the disk. Throws OperationError.
void write(const QString& targetPath, const QList<ArchiveEntrySource>& entries,
           const std::function<void(double)>& progress = {});

// An archive opened for reading with libzip's consistency checks (duplicate names and a
// damaged central directory are refused). Throws OperationError.
class Reader {
public:
    explicit Reader(const QString& path);
    ~Reader();
    Reader(const Reader&) = delete;
    Reader& operator=(const Reader&) = delete;

    struct Entry {
        qint64 index = 0;
        QString name;
        qint64 size = 0;      // as declared: never trusted when reading
        bool encrypted = false;
        bool symlink = false; // a Unix symbolic link entry
    };
    QList<Entry> entries() const;

    // Streams the entry's bytes to `sink`, refusing more than the declared size, a short read
    // and a failed CRC (libzip reports it as -1 after the data). Throws OperationError.
    void read(const Entry& entry, const std::function<void(const char*, qint64)>& sink) const;

private:
    zip_t* zip_ = nullptr;
};

} // namespace ZipArchive
