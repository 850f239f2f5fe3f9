/*
 * Writes and reads ZIP archives through libzip. `write` builds the archive in "<target>.part",
 * adding each entry through a counting source so that progress follows the bytes read rather than
 * libzip's own measure. It then closes the archive, patches every header with markHeaders, and
 * renames the part file over the target, so the target name only ever holds a finished archive.
 * `Reader` opens an archive with libzip's consistency check and lists its entries with size,
 * encryption and link flags. It streams one entry at a time to a sink and holds each entry to
 * exactly its declared size.
 */
#include "services/backup/zip_archive.h"

#include "core/state/operation_error.h"
#include "services/termination.h"

#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QtEndian>
#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <sys/stat.h>
#include <unistd.h>
#include <zip.h>

namespace {

// Record signatures from the ZIP format: central directory header, local file header and end of
// central directory record.
constexpr quint32 centralSignature = 0x02014b50;
constexpr quint32 localSignature = 0x04034b50;
constexpr quint32 endSignature = 0x06054b50;
// General purpose bit 11, which marks the name as UTF-8; madeByUnix20 puts host system 3 (Unix) in
// the high byte and version 2.0 in the low byte.
constexpr quint16 utf8NameFlag = 0x0800;
constexpr quint16 madeByUnix20 = (3 << 8) | 20;

QString zipErrorText(zip_error_t* error)
{
    return QString::fromUtf8(zip_error_strerror(error));
}

QString zipErrorText(zip_t* zip)
{
    return QString::fromUtf8(zip_strerror(zip));
}

// libzip marks a name as UTF-8 only when it is not plain ASCII and writes its own "made by"
// version; our archives state both for every entry. Entries that needed Zip64 are left as written.
void markHeaders(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadWrite))
        throw OperationError(QStringLiteral("Cannot open %1: %2").arg(path, file.errorString()));
    const qint64 size = file.size();
    // Without an archive comment, the end record is the file's last 22 bytes; any other layout
    // fails the signature test below and is left untouched.
    if (size < 22 || !file.seek(size - 22))
        throw OperationError(QStringLiteral("The archive %1 is truncated").arg(path));
    QByteArray end = file.read(22);
    if (qFromLittleEndian<quint32>(end.constData()) != endSignature)
        return; // written with Zip64 end records or a comment: leave it
    // Offsets 12 and 16 of the end record hold the central directory's size and its offset from
    // the start of the file.
    const quint32 centralSize = qFromLittleEndian<quint32>(end.constData() + 12);
    const quint32 centralOffset = qFromLittleEndian<quint32>(end.constData() + 16);
    // All ones is the Zip64 marker, and a directory that would run past the end of the file is not
    // trusted.
    if (centralOffset == 0xFFFFFFFFu || qint64(centralOffset) + centralSize > size)
        return;
    file.seek(centralOffset);
    QByteArray central = file.read(centralSize);
    QList<quint32> localOffsets;
    qint64 at = 0;
    // Each central header is 46 fixed bytes followed by a name, an extra field and a comment,
    // whose lengths sit at offsets 28, 30 and 32. For example, a 10-byte name with a 24-byte extra
    // field and no comment advances the scan by 80 bytes.
    while (at + 46 <= central.size() && qFromLittleEndian<quint32>(central.constData() + at) == centralSignature) {
        char* record = central.data() + at;
        qToLittleEndian<quint16>(madeByUnix20, record + 4);
        qToLittleEndian<quint16>(qFromLittleEndian<quint16>(record + 8) | utf8NameFlag, record + 8);
        // Offset 42 holds the entry's local header offset; all ones means Zip64, so that local
        // header keeps its flags.
        const quint32 localOffset = qFromLittleEndian<quint32>(record + 42);
        if (localOffset != 0xFFFFFFFFu)
            localOffsets.append(localOffset);
        at += 46 + qFromLittleEndian<quint16>(record + 28) + qFromLittleEndian<quint16>(record + 30)
            + qFromLittleEndian<quint16>(record + 32);
    }
    for (quint32 offset : localOffsets) {
        char header[8];
        if (!file.seek(offset) || file.read(header, 8) != 8 || qFromLittleEndian<quint32>(header) != localSignature)
            throw OperationError(QStringLiteral("The archive %1 has a damaged entry header").arg(path));
        // Only the two flag bytes at offset 6 of the local header are rewritten; its sizes and
        // name stay exactly as written.
        qToLittleEndian<quint16>(qFromLittleEndian<quint16>(header + 6) | utf8NameFlag, header + 6);
        file.seek(offset + 6);
        file.write(header + 6, 2);
    }
    // The central directory is written back in one piece after the local headers, then synced, so
    // the flags are on disk before the rename in write().
    file.seek(centralOffset);
    if (file.write(central) != central.size() || !file.flush() || ::fsync(file.handle()) != 0)
        throw OperationError(QStringLiteral("Cannot write %1: %2").arg(path, file.errorString()));
}

// A file libzip reads for an entry, counting the bytes it takes: libzip's own progress counts the
// compressed bytes it wrote against the entry's size (a database deflated to a third stops at a
// third, then leaps) and gives every entry the same share, a picture as much as the database.
struct CountedFile {
    QByteArray path;
    qint64 size = 0;
    qint64 read = 0;
    std::FILE* file = nullptr;
    zip_error_t error;
    const std::function<void(qint64)>* onRead = nullptr;
};

// libzip's source callback for one CountedFile. Once the source exists, the source owns the state
// and frees it on ZIP_SOURCE_FREE.
zip_int64_t countedFileCommand(void* state, void* data, zip_uint64_t length, zip_source_cmd_t command)
{
    auto* counted = static_cast<CountedFile*>(state);
    switch (command) {
    case ZIP_SOURCE_OPEN:
        // Read again from its start (libzip may): what it read before is no longer counted.
        if (counted->read > 0 && counted->onRead && *counted->onRead)
            (*counted->onRead)(-counted->read);
        counted->read = 0;
        counted->file = std::fopen(counted->path.constData(), "rb");
        if (!counted->file) {
            zip_error_set(&counted->error, ZIP_ER_OPEN, errno);
            return -1;
        }
        return 0;
    case ZIP_SOURCE_READ: {
        // No more than the size stated: the entry is what the file held when it was added.
        const auto wanted = static_cast<std::size_t>(std::min<zip_uint64_t>(length, zip_uint64_t(counted->size - counted->read)));
        const std::size_t got = wanted > 0 ? std::fread(data, 1, wanted, counted->file) : 0;
        // A short read without a stream error means the file ended early; the smaller count is
        // returned as it is.
        if (got < wanted && std::ferror(counted->file)) {
            zip_error_set(&counted->error, ZIP_ER_READ, errno);
            return -1;
        }
        counted->read += qint64(got);
        if (got > 0 && counted->onRead && *counted->onRead)
            (*counted->onRead)(qint64(got));
        return zip_int64_t(got);
    }
    case ZIP_SOURCE_CLOSE:
        if (counted->file)
            std::fclose(counted->file);
        counted->file = nullptr;
        return 0;
    // Reports only the size, and it is the stated one, not the file's current size.
    case ZIP_SOURCE_STAT: {
        auto* stat = ZIP_SOURCE_GET_ARGS(zip_stat_t, data, length, &counted->error);
        if (!stat)
            return -1;
        zip_stat_init(stat);
        stat->size = zip_uint64_t(counted->size);
        stat->valid |= ZIP_STAT_SIZE;
        return sizeof(zip_stat_t);
    }
    case ZIP_SOURCE_ERROR:
        return zip_error_to_data(&counted->error, data, length);
    case ZIP_SOURCE_FREE:
        if (counted->file)
            std::fclose(counted->file);
        zip_error_fini(&counted->error);
        delete counted;
        return 0;
    case ZIP_SOURCE_SUPPORTS:
        // Declares the commands handled here; any other command lands in the default branch and
        // fails as unsupported.
        return zip_source_make_command_bitmap(ZIP_SOURCE_OPEN, ZIP_SOURCE_READ, ZIP_SOURCE_CLOSE, ZIP_SOURCE_STAT,
                                              ZIP_SOURCE_ERROR, ZIP_SOURCE_FREE, -1);
    default:
        zip_error_set(&counted->error, ZIP_ER_OPNOTSUPP, 0);
        return -1;
    }
}

} // namespace

namespace ZipArchive {

void write(const QString& targetPath, const QList<ArchiveEntrySource>& entries,
           const std::function<void(double)>& progress)
{
    // The stale part file is removed first, and the archive is written under the part name until
    // the final rename.
    const QString partPath = targetPath + QStringLiteral(".part");
    QFile::remove(partPath);
    int errorCode = 0;
    zip_t* zip = zip_open(QFile::encodeName(partPath).constData(), ZIP_CREATE | ZIP_TRUNCATE, &errorCode);
    if (!zip) {
        zip_error_t error;
        zip_error_init_with_code(&error, errorCode);
        const QString text = zipErrorText(&error);
        zip_error_fini(&error);
        throw OperationError(QStringLiteral("Cannot create %1: %2").arg(targetPath, text));
    }
    // Discards the libzip handle and its part file, then throws. It serves every failure before
    // zip_close succeeds.
    auto fail = [&](const QString& text) {
        zip_discard(zip);
        QFile::remove(partPath);
        throw OperationError(text);
    };
    // libzip asks while it writes: an end asked for stops it, and it removes its own file.
    zip_register_cancel_callback_with_state(
        zip, [](zip_t*, void*) { return Termination::requested() ? 1 : 0; }, nullptr, nullptr);
    // The share written is the bytes read of all the entries' files, then the sync of the archive
    // to the disk, which took about a tenth of the whole for the 1M shop's 600 MB archive.
    constexpr double syncShare = 0.1;
    // Sizes are taken before any entry is added; a missing file gives -1, which is clamped to 0.
    qint64 wholeBytes = 0;
    for (const ArchiveEntrySource& entry : entries)
        wholeBytes += std::max<qint64>(0, QFileInfo(entry.filePath).size());
    qint64 readBytes = 0;
    // Progress leaves the last tenth for the sync. With a 600 MB whole and 300 MB read, it reports
    // 0.9 × 0.5 = 0.45.
    const std::function<void(qint64)> onRead = [&](qint64 n) {
        readBytes += n;
        if (progress && wholeBytes > 0)
            progress((1.0 - syncShare) * double(readBytes) / double(wholeBytes));
    };
    for (const ArchiveEntrySource& entry : entries) {
        const QFileInfo file(entry.filePath);
        if (!file.isFile() || !file.isReadable())
            fail(QStringLiteral("Cannot read %1: %2").arg(entry.filePath, file.exists() ? QStringLiteral("Permission denied")
                                                                                          : QStringLiteral("No such file")));
        // The size captured here becomes the entry's length. If the source cannot be made, the
        // state still belongs to this function and is freed here.
        auto* counted = new CountedFile{QFile::encodeName(entry.filePath), file.size(), 0, nullptr, {}, &onRead};
        zip_error_init(&counted->error);
        zip_source_t* source = zip_source_function(zip, countedFileCommand, counted);
        if (!source) {
            zip_error_fini(&counted->error);
            delete counted;
            fail(QStringLiteral("Cannot read %1: %2").arg(entry.filePath, zipErrorText(zip)));
        }
        const zip_int64_t index = zip_file_add(zip, entry.name.toUtf8().constData(), source, ZIP_FL_ENC_UTF_8);
        if (index < 0) {
            // A source that zip_file_add did not take still belongs to the caller, so it is freed
            // here.
            zip_source_free(source);
            fail(QStringLiteral("Cannot add %1: %2").arg(entry.name, zipErrorText(zip)));
        }
        const auto index64 = static_cast<zip_uint64_t>(index);
        // Sets each entry's own deflate level, Unix mode 0644 for a regular file in the upper 16
        // bits of the external attributes, and the current time as its modification time.
        if (zip_set_file_compression(zip, index64, ZIP_CM_DEFLATE, zip_uint32_t(entry.deflateLevel)) != 0
            || zip_file_set_external_attributes(zip, index64, 0, ZIP_OPSYS_UNIX, (S_IFREG | 0644u) << 16) != 0
            || zip_file_set_mtime(zip, index64, static_cast<time_t>(QDateTime::currentSecsSinceEpoch()), 0) != 0)
            fail(QStringLiteral("Cannot add %1: %2").arg(entry.name, zipErrorText(zip)));
    }
    if (entries.isEmpty())
        fail(QStringLiteral("Nothing to put into %1").arg(targetPath)); // libzip would write no file at all
    // Compression and all reading of the entries happen here. A failure while termination is
    // requested is reported as the stop, not as a write error.
    if (zip_close(zip) != 0) {
        const QString text = zipErrorText(zip);
        fail(Termination::requested() ? Termination::stoppedMessage() : QStringLiteral("Cannot write %1: %2").arg(targetPath, text));
    }
    try {
        // Once zip_close has succeeded the handle is gone, so a failure only removes the part
        // file.
        markHeaders(partPath);
    } catch (...) {
        QFile::remove(partPath);
        throw;
    }
    // A rename within one folder replaces the target in a single step, so readers see either the
    // old file or the complete new one.
    if (std::rename(QFile::encodeName(partPath).constData(), QFile::encodeName(targetPath).constData()) != 0) {
        QFile::remove(partPath);
        throw OperationError(QStringLiteral("Cannot write %1: %2").arg(targetPath, QString::fromLocal8Bit(strerror(errno))));
    }
    // Reported only after the rename; this final step covers the sync share left out of the
    // reading progress.
    if (progress)
        progress(1.0);
}

Reader::Reader(const QString& path)
{
    int errorCode = 0;
    // ZIP_CHECKCONS makes libzip compare the central directory with the archive and refuse an
    // inconsistent one at open.
    zip_ = zip_open(QFile::encodeName(path).constData(), ZIP_RDONLY | ZIP_CHECKCONS, &errorCode);
    if (!zip_) {
        zip_error_t error;
        zip_error_init_with_code(&error, errorCode);
        const QString text = zipErrorText(&error);
        zip_error_fini(&error);
        throw OperationError(QStringLiteral("Not a readable ZIP archive: %1").arg(text));
    }
}

Reader::~Reader()
{
    if (zip_)
        zip_discard(zip_);
}

QList<Reader::Entry> Reader::entries() const
{
    QList<Entry> list;
    const zip_int64_t count = zip_get_num_entries(zip_, 0);
    for (zip_int64_t i = 0; i < count; ++i) {
        zip_stat_t stat;
        zip_stat_init(&stat);
        // Takes the name bytes as stored and reads them as UTF-8, the encoding write() gives every
        // entry.
        if (zip_stat_index(zip_, static_cast<zip_uint64_t>(i), ZIP_FL_ENC_RAW, &stat) != 0)
            throw OperationError(QStringLiteral("Damaged archive entry %1: %2").arg(i).arg(zipErrorText(zip_)));
        Entry entry;
        entry.index = i;
        entry.name = QString::fromUtf8(stat.name);
        // An entry whose size is unknown counts as empty, so read() then accepts no data for it.
        entry.size = (stat.valid & ZIP_STAT_SIZE) ? static_cast<qint64>(stat.size) : 0;
        entry.encrypted = (stat.valid & ZIP_STAT_ENCRYPTION_METHOD) && stat.encryption_method != ZIP_EM_NONE;
        zip_uint8_t system = 0;
        zip_uint32_t attributes = 0;
        // Link detection relies on the Unix mode in the upper 16 bits, so only entries made on
        // Unix are marked as links.
        if (zip_file_get_external_attributes(zip_, static_cast<zip_uint64_t>(i), 0, &system, &attributes) == 0
            && system == ZIP_OPSYS_UNIX)
            entry.symlink = S_ISLNK(attributes >> 16);
        list.append(entry);
    }
    return list;
}

// Streams the entry in 64 KiB chunks; the Closer closes the entry on every path, thrown errors
// included.
void Reader::read(const Entry& entry, const std::function<void(const char*, qint64)>& sink) const
{
    if (entry.encrypted)
        throw OperationError(QStringLiteral("The entry %1 is encrypted").arg(entry.name));
    zip_file_t* file = zip_fopen_index(zip_, static_cast<zip_uint64_t>(entry.index), 0);
    if (!file)
        throw OperationError(QStringLiteral("Cannot read %1: %2").arg(entry.name, zipErrorText(zip_)));
    struct Closer {
        zip_file_t* f;
        ~Closer() { zip_fclose(f); }
    } closer{file};
    char buffer[64 * 1024];
    qint64 total = 0;
    for (;;) {
        const zip_int64_t got = zip_fread(file, buffer, sizeof buffer);
        if (got < 0)
            throw OperationError(QStringLiteral("Damaged archive entry %1: %2")
                                     .arg(entry.name, QString::fromUtf8(zip_error_strerror(zip_file_get_error(file)))));
        if (got == 0)
            break;
        total += got;
        // Checked before the chunk reaches the sink, so the sink never receives more than the
        // declared size; too little data is caught after the loop.
        if (total > entry.size)
            throw OperationError(QStringLiteral("Damaged archive entry %1: more data than declared").arg(entry.name));
        sink(buffer, got);
    }
    if (total != entry.size)
        throw OperationError(QStringLiteral("Damaged archive entry %1: less data than declared").arg(entry.name));
}

} // namespace ZipArchive
