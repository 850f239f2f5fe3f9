#pragma once

#include <QString>
#include <QStringList>

// The folders the program keeps its own files in: documents/"images" (product photos, logos,
// staff photos, refund photos) and documents/"staff_docs" (copies of staff documents). A stored
// path anywhere else (another user file, /etc/passwd, a link that leads out) came from outside,
// and is neither opened nor kept.
namespace OwnFiles {

// documents/"images" and documents/"staff_docs" of the user's documents folder.
QStringList folders();
// The folders below a documents folder.
QStringList foldersIn(const QString& documentsDir);
// documents/"staff_docs" of the user's documents folder, where staff documents are copied to.
QString staffDocumentsFolder();

// Whether the path, with every link resolved, lies inside one of the folders. A file that does
// not exist (yet) counts by its nearest existing folder; a relative path is never inside.
bool isInside(const QString& path, const QStringList& folders = OwnFiles::folders());

} // namespace OwnFiles
