#include "core/utils/own_files.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

namespace {

const QString& staffDocsFolderName()
{
    static const QString name = QStringLiteral("staff_docs");
    return name;
}

QString userDocumentsDir()
{
    return QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
}

// The path with every link resolved; for a path that does not exist, its nearest existing
// folder resolved and the rest as written. Empty for a relative path and for a link that leads
// nowhere (where it leads cannot be told).
QString resolvedPath(const QString& path)
{
    if (path.isEmpty() || !QDir::isAbsolutePath(path))
        return {};
    // The program never stores "..": after a link it leads elsewhere than the text says.
    if (path.split(QLatin1Char('/')).contains(QStringLiteral("..")))
        return {};
    QString at = QDir::cleanPath(path);
    QString rest;
    while (true) {
        const QFileInfo info(at);
        if (info.exists())
            return info.canonicalFilePath() + rest;
        if (info.isSymLink())
            return {};
        const QString parent = info.absolutePath();
        if (parent == at)
            return {};
        rest.prepend(QLatin1Char('/') + info.fileName());
        at = parent;
    }
}

} // namespace

namespace OwnFiles {

QStringList foldersIn(const QString& documentsDir)
{
    const QDir documents(documentsDir);
    return {documents.filePath(QStringLiteral("images")), documents.filePath(staffDocsFolderName())};
}

QStringList folders()
{
    return foldersIn(userDocumentsDir());
}

QString staffDocumentsFolder()
{
    return QDir(userDocumentsDir()).filePath(staffDocsFolderName());
}

bool isInside(const QString& path, const QStringList& folders)
{
    const QString resolved = resolvedPath(path);
    if (resolved.isEmpty())
        return false;
    for (const QString& folder : folders) {
        const QString root = resolvedPath(folder);
        if (!root.isEmpty() && resolved.startsWith(root + QLatin1Char('/')))
            return true;
    }
    return false;
}

} // namespace OwnFiles
