#pragma once

#include <QObject>
#include <QPointer>

class BackupOperations;
class Navigator;

// Tells in the window's message bar how a backup, export, restore or Drive action ended when the
// owner has left the backup screen meanwhile; on that screen its status card tells it. A restore
// that went through says so in its own prompt.
class BackupOutcomeNotice : public QObject {
    Q_OBJECT
public:
    static constexpr int doneMs = 6000;
    // A failure's words take longer to read.
    static constexpr int failedMs = 10000;

    // Made once for the navigator and the operations (a child of the navigator); later calls
    // find it.
    static BackupOutcomeNotice* follow(BackupOperations& operations, Navigator& navigator);

private:
    BackupOutcomeNotice(BackupOperations& operations, Navigator& navigator);
    void tell();

    QPointer<BackupOperations> operations;
    Navigator& navigator;
};
