#pragma once

#include "core/utils/backup/backup_schedule.h"
#include "screens/main_shell/placeholder_page.h"

#include <QDateTime>
#include <QFileInfoList>
#include <functional>
#include <memory>
#include <optional>

class ActionTile;
class BackupFilePicker;
class BackupService;
class InfoRow;
class Navigator;
class ProviderScope;
class QComboBox;
class QLabel;
class QProgressBar;
class QPushButton;
class QVBoxLayout;
class ShareService;
struct BackupEnvironment;

// Backup and restore: the automatic schedule, local backups made, shared, listed, deleted and
// restored, and the import of a backup file. Onboarding pushes it in restore-only mode
// ("Restore Backup"), which shows only the status, the restore section and what a backup holds.
class BackupScreen : public PlaceholderPage {
    Q_OBJECT
public:
    BackupScreen(ProviderScope& scope, Navigator& navigator, bool restoreOnly, QWidget* parent = nullptr);
    ~BackupScreen() override;

    bool restoreOnly() const { return restoreOnly_; }

    // Test seams; the screen owns desktop defaults.
    void setBackupEnvironment(const BackupEnvironment& environment);
    void setShareService(ShareService* share);
    void setFilePicker(BackupFilePicker* picker);
    void setRelaunch(std::function<void()> relaunch);
    void setRestoreFreeSpace(std::function<qint64(const QString&)> freeSpace);

    bool isBusy() const { return busy; }
    QString statusText() const { return status; }
    bool statusIsError() const { return statusError; }
    bool isLoaded() const { return loaded; }

private:
    struct Settings {
        BackupSchedule schedule = BackupSchedule::off;
        std::optional<QDateTime> lastBackup;
        QString nextRunLabel;
        QString hint;
        QFileInfoList backups;
        QString backupFolder;
    };

    void buildBody();
    void loadSettings();
    void showSettings(const Settings& settings);
    void setStatus(const QString& text, bool error = false);
    void setBusy(bool value);
    void confirm(const QString& title, const QString& message, std::function<void()> onYes);
    void rebuildBackupList();

    void onScheduleChanged(int index);
    void pickBackupPath();
    void manualLocalBackup();
    void exportBackup();
    void shareBackup(const QString& path);
    void deleteLocalBackup(const QFileInfo& file);
    void restoreLocalBackup(const QFileInfo& file);
    void importBackup();
    void restoreFromFile(const QString& path, const QString& failureWords);
    void continueToApp();

    ProviderScope& scope;
    Navigator& navigator;
    bool restoreOnly_;
    std::shared_ptr<BackupService> service;
    std::unique_ptr<ShareService> ownShare;
    std::unique_ptr<BackupFilePicker> ownPicker;
    ShareService* share = nullptr;
    BackupFilePicker* picker = nullptr;
    std::function<void()> relaunch;
    std::function<qint64(const QString&)> restoreFreeSpace;

    // State.
    bool busy = false;
    bool loaded = false;
    bool restored = false;
    QString status;
    bool statusError = false;
    Settings current;
    int loadGeneration = 0;

    // Layout.
    QWidget* statusCard = nullptr;
    QLabel* statusIcon = nullptr;
    QLabel* statusLabel = nullptr;
    QPushButton* continueButton = nullptr;
    QProgressBar* progress = nullptr;
    QComboBox* scheduleCombo = nullptr;
    QWidget* scheduleDetails = nullptr;
    InfoRow* lastBackupRow = nullptr;
    InfoRow* nextRunRow = nullptr;
    QLabel* hintLabel = nullptr;
    QLabel* folderLabel = nullptr;
    QWidget* backupsCard = nullptr;
    QLabel* backupsHeading = nullptr;
    QVBoxLayout* backupsList = nullptr;
    QList<ActionTile*> tiles;
};
