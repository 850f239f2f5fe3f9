/*
 * Finds the folder of runtime assets. It first tries the installed location, then an assets
 * folder, both relative to the program folder, and takes the first that holds the regular document
 * font; if neither does, it falls back to the build's assets folder. folder and filePath apply
 * this rule to the running program.
 */
#include "core/utils/app_assets.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

namespace AppAssets {

namespace {

// A folder counts when it holds the fonts no document can be made without.
bool holdsAssets(const QString& candidate)
{
    return QFileInfo::exists(QDir(candidate).filePath(QStringLiteral("fonts/NotoSans-Regular.ttf")));
}

} // namespace

QString folderFor(const QString& programFolder, const QString& buildFolder)
{
    if (!programFolder.isEmpty()) {
        const QDir program(programFolder);
        for (const QString& candidate : {program.filePath(QStringLiteral(KESTOVA_INSTALLED_ASSETS)),
                                         program.filePath(QStringLiteral("assets"))})
            if (holdsAssets(candidate))
                return QDir::cleanPath(candidate);
    }
    return buildFolder;
}

QString folder()
{
    // Without an application object there is no program folder, so only the build folder is used.
    return folderFor(QCoreApplication::instance() ? QCoreApplication::applicationDirPath() : QString(),
                     QStringLiteral(KESTOVA_ASSETS_DIR));
}

QString filePath(const QString& relative)
{
    return QDir(folder()).filePath(relative);
}

} // namespace AppAssets
