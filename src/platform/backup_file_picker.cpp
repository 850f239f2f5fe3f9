/*
 * Opens the desktop's own file dialogs to choose a backup ZIP to restore or a folder, both
 * starting in the user's documents folder; a cancelled dialog yields an empty string.
 */
#include "platform/backup_file_picker.h"

#include <QFileDialog>
#include <QStandardPaths>

QString DesktopBackupFilePicker::pickArchive(QWidget* parent)
{
    // The filter offers only .zip names, though the returned path still has to be checked by the
    // caller.
    return QFileDialog::getOpenFileName(parent, QStringLiteral("Pick a backup ZIP file"),
                                        QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation),
                                        QStringLiteral("Backup archives (*.zip)"));
}

QString DesktopBackupFilePicker::pickFolder(QWidget* parent, const QString& title)
{
    return QFileDialog::getExistingDirectory(parent, title,
                                             QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation));
}
