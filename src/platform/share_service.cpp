/*
 * Saves shared content where the person picks. askForPath offers a cleaned name in the documents
 * or home folder. Bytes are then written, or a file is copied, through QSaveFile, so the target
 * changes only when everything succeeds. Afterwards the saved file is handed to the desktop to
 * open, and an empty dialog answer is reported as a cancel.
 */
#include "platform/share_service.h"

#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QSaveFile>
#include <QStandardPaths>
#include <QUrl>

QString safeShareFileName(const QString& fileName)
{
    QString name = QFileInfo(fileName).fileName();
    for (QChar& c : name) {
        // Only ASCII letters and digits, '.', '_' and '-' survive, so 'my report é.pdf' becomes
        // 'my_report__.pdf'.
        const bool plain = (c.isLetterOrNumber() && c.unicode() < 128) || c == '.' || c == '_' || c == '-';
        if (!plain)
            c = '_';
    }
    // After one replacement the name starts with '_', so only the first character changes: '..env'
    // becomes '_.env'.
    while (name.startsWith('.'))
        name[0] = '_';
    // A name such as '/' leaves nothing after the folder is stripped, and 'document' is offered
    // instead.
    return name.isEmpty() ? QStringLiteral("document") : name;
}

QString DesktopShareService::startFolder()
{
    // A dialog given a folder that does not exist opens in the working folder instead.
    const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    return !documents.isEmpty() && QFileInfo(documents).isDir() ? documents : QDir::homePath();
}

QString DesktopShareService::askForPath(QWidget* parent, const QString& fileName)
{
    const QString offered = QDir(startFolder()).filePath(safeShareFileName(fileName));
    return QFileDialog::getSaveFileName(parent, QStringLiteral("Save %1").arg(safeShareFileName(fileName)), offered);
}

ShareOutcome DesktopShareService::writeWhole(const QString& path, const QByteArray& bytes)
{
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return ShareOutcome::failure(QStringLiteral("cannot write %1: %2").arg(path, file.errorString()));
    // On a short write cancelWriting discards the unfinished save file, so an existing file at
    // path stays as it was; the error is read before cancelling.
    if (file.write(bytes) != bytes.size()) {
        const QString error = file.errorString();
        file.cancelWriting();
        return ShareOutcome::failure(QStringLiteral("cannot write %1: %2").arg(path, error));
    }
    if (!file.commit())
        return ShareOutcome::failure(QStringLiteral("cannot write %1: %2").arg(path, file.errorString()));
    return ShareOutcome::ok(path);
}

ShareOutcome DesktopShareService::copyWhole(const QString& sourcePath, const QString& path)
{
    QFile source(sourcePath);
    if (!source.open(QIODevice::ReadOnly))
        return ShareOutcome::failure(QStringLiteral("cannot read %1: %2").arg(sourcePath, source.errorString()));
    QSaveFile target(path);
    if (!target.open(QIODevice::WriteOnly))
        return ShareOutcome::failure(QStringLiteral("cannot write %1: %2").arg(path, target.errorString()));
    QByteArray chunk;
    // Reads 1 MiB chunks; an empty chunk ends the loop at end of file and on a read error alike,
    // hence the error check afterwards.
    while (!(chunk = source.read(1 << 20)).isEmpty()) {
        if (target.write(chunk) != chunk.size()) {
            const QString error = target.errorString();
            target.cancelWriting();
            return ShareOutcome::failure(QStringLiteral("cannot write %1: %2").arg(path, error));
        }
    }
    if (source.error() != QFileDevice::NoError) {
        target.cancelWriting();
        return ShareOutcome::failure(QStringLiteral("cannot read %1: %2").arg(sourcePath, source.errorString()));
    }
    if (!target.commit())
        return ShareOutcome::failure(QStringLiteral("cannot write %1: %2").arg(path, target.errorString()));
    return ShareOutcome::ok(path);
}

ShareOutcome DesktopShareService::shareBytes(QWidget* parent, const QByteArray& bytes, const QString& fileName)
{
    const QString path = askForPath(parent, fileName);
    if (path.isEmpty())
        return ShareOutcome::cancel();
    ShareOutcome outcome = writeWhole(path, bytes);
    // The desktop is asked to open the file only after success, and its answer is ignored.
    if (outcome.shared())
        QDesktopServices::openUrl(QUrl::fromLocalFile(path));
    return outcome;
}

ShareOutcome DesktopShareService::shareFile(QWidget* parent, const QString& sourcePath, const QString& fileName)
{
    const QString path = askForPath(parent, fileName);
    if (path.isEmpty())
        return ShareOutcome::cancel();
    // Choosing the source itself as the target answers success at once without copying, and that
    // file is not opened with the desktop.
    if (QFileInfo(path).absoluteFilePath() == QFileInfo(sourcePath).absoluteFilePath())
        return ShareOutcome::ok(path);
    ShareOutcome outcome = copyWhole(sourcePath, path);
    if (outcome.shared())
        QDesktopServices::openUrl(QUrl::fromLocalFile(path));
    return outcome;
}
