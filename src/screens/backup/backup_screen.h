#pragma once

#include "services/cloud/google_sign_in.h"
#include "core/ui/placeholder_page.h"

#include <QFileInfo>
#include <QPointer>
#include <functional>
#include <memory>
#include <optional>

class ActionTile;
class BackupFilePicker;
class BackupOperations;
class GoogleAccountCard;
class InfoRow;
class Navigator;
class ProviderScope;
class QCheckBox;
class QComboBox;
class QLabel;
class ProgressPanel;
class QPushButton;
class QVBoxLayout;
class ShareService;
struct BackupEnvironment;

// Backup and restore: the automatic schedule, local backups made, shared, listed, deleted and
// restored, the import of a backup file, and backups to and restores from Google Drive.
// Onboarding pushes it in restore-only mode ("Restore Backup"), which shows only the status, the
// restore section, the Google Drive section and what a backup holds.
class BackupScreen : public PlaceholderPage {
    Q_OBJECT
public:
    BackupScreen(ProviderScope& scope, Navigator& navigator, bool restoreOnly, QWidget* parent = nullptr);
    ~BackupScreen() override;

    bool restoreOnly() const { return restoreOnly_; }

    // Test seams; the screen owns desktop defaults. The environment, the free space and the
    // account layer go to the program's operations (BackupJobs), which every backup screen shows.
    void setBackupEnvironment(const BackupEnvironment& environment);
    void setShareService(ShareService* share);
    void setFilePicker(BackupFilePicker* picker);
    void setRelaunch(std::function<void()> relaunch);
    void setRestoreFreeSpace(std::function<qint64(const QString&)> freeSpace);
    // The Google account layer (default: the program's one session).
    void setGoogleSignIn(GoogleSignIn* signIn);

    bool isBusy() const;
    QString statusText() const;
    bool statusIsError() const;
    bool isLoaded() const;
    std::optional<GoogleAccount> signedInAccount() const;

private:
    void buildBody();
    void bindOperations();
    // The questions of the operations' jobs, asked over this screen while it is open and over
    // the window once it is gone (a job outlives the screen that started it).
    void bindPrompts();
    // The prompt after a restore, over the navigator's window, with the relaunch set now.
    void bindRestartPrompt();
    void showStatus();
    void showBusy();
    void showProgress();
    void showSettings();
    void showAccount();
    void confirm(const QString& title, const QString& message, std::function<void()> onYes);
    void rebuildBackupList();

    void onScheduleChanged(int index);
    void onDriveSwitch(bool on);
    void pickBackupPath();
    void shareBackup(const QString& path);
    void deleteLocalBackup(const QFileInfo& file);
    void restoreLocalBackup(const QFileInfo& file);
    void importBackup();
    void driveRestore();
    void continueToApp();

    ProviderScope& scope;
    Navigator& navigator;
    bool restoreOnly_;
    // The program's (see BackupJobs): a job goes on after the screen is gone.
    BackupOperations* operations;
    // Shared with the prompts, which may be asked after the screen is gone.
    std::shared_ptr<ShareService> ownShare;
    std::shared_ptr<BackupFilePicker> ownPicker;
    ShareService* share = nullptr;
    BackupFilePicker* picker = nullptr;
    std::function<void()> relaunch;

    // Layout.
    QWidget* statusArea = nullptr;
    QWidget* statusCard = nullptr;
    QLabel* statusIcon = nullptr;
    QLabel* statusLabel = nullptr;
    QPushButton* continueButton = nullptr;
    ProgressPanel* progress = nullptr;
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
    // The tile that held the focus when the work began: disabled meanwhile, it gets it back after.
    QPointer<ActionTile> tileBeforeBusy;
    QWidget* driveRow = nullptr;
    QLabel* driveRowEmail = nullptr;
    QLabel* driveAutoNote = nullptr;
    QCheckBox* driveSwitch = nullptr;
    GoogleAccountCard* accountCard = nullptr;
};
