#pragma once

#include "services/cloud/drive_client.h"

#include <QDialog>
#include <functional>
#include <optional>

class QListWidget;

// "Choose Backup": the Drive backups in the listing's order (newest first). An entry answers
// its position; "Cancel" and closing the dialog answer none.
class DriveFileChooser : public QDialog {
    Q_OBJECT
public:
    DriveFileChooser(const QList<DriveFile>& files, QWidget* parent = nullptr);

    // Opens over parent without waiting; `chosen` runs once, and only while parent exists.
    static DriveFileChooser* choose(QWidget* parent, const QList<DriveFile>& files,
                                    std::function<void(std::optional<int>)> chosen);

    // The creation time in local time as yyyy-MM-dd HH:mm, or "Backup <n>" (n from 1) without one.
    static QString entryTitle(const DriveFile& file, int index);

    QListWidget* list() const { return list_; }

private:
    QListWidget* list_ = nullptr;
    std::optional<int> chosen_;
};
