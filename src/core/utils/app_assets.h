#pragma once

#include <QString>

// The files the program reads at run time (PDF fonts, the application icon). An installed
// program finds them under <prefix>/share/kestova beside its bin folder; a program run from its
// build folder finds the build's copies.
namespace AppAssets {

// The folder that holds "fonts" and "images", for the running program.
QString folder();
// The same for a program in `programFolder`; `buildFolder` is the build's assets folder.
QString folderFor(const QString& programFolder, const QString& buildFolder);
// A file under the folder, such as "images/app_icon.png".
QString filePath(const QString& relative);

} // namespace AppAssets
