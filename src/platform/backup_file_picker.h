#pragma once

#include <QString>

class QWidget;

// Picking a backup archive to restore and a folder to remember. Empty answers: nothing chosen.
class BackupFilePicker {
public:
    virtual ~BackupFilePicker() = default;
    virtual QString pickArchive(QWidget* parent) = 0;
    virtual QString pickFolder(QWidget* parent, const QString& title) = 0;
};

// QFileDialog, starting in the documents folder.
class DesktopBackupFilePicker : public BackupFilePicker {
public:
    QString pickArchive(QWidget* parent) override;
    QString pickFolder(QWidget* parent, const QString& title) override;
};
