#pragma once

#include "services/backup/backup_schedule.h"
#include "services/cloud/google_sign_in.h"
#include "screens/main_shell/placeholder_page.h"

#include <QDateTime>
#include <QFileInfoList>
#include <functional>
#include <memory>
#include <optional>

class ActionTile;
class BackupFilePicker;
class BackupService;
class QCheckBox;
struct DriveFile;
class DriveToken;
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
// restored, the import of a backup file, and backups to and restores from Google Drive.
// Onboarding pushes it in restore-only mode ("Restore Backup"), which shows only the status, the
// restore section, the Google Drive section and what a backup holds.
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
    // The Google account layer (default: the program's one session).
    void setGoogleSignIn(GoogleSignIn* signIn);

    bool isBusy() const { return busy; }
    QString statusText() const { return status; }
    bool statusIsError() const { return statusError; }
    bool isLoaded() const { return loaded; }
    std::optional<GoogleAccount> signedInAccount() const { return account; }

private:
    struct Settings {
        BackupSchedule schedule = BackupSchedule::off;
        std::optional<QDateTime> lastBackup;
        QString nextRunLabel;
        QString hint;
        QFileInfoList backups;
        QString backupFolder;
        bool driveAutoBackup = false;
    };
    // How a sign-in asked for by an action ended.
    struct SignInOutcome {
        std::optional<GoogleAccount> account; // none and no error: cancelled
        QString error;
        bool needsSetup = false;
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
    // `keepAlive` is held until the restore has ended (a downloaded archive's folder).
    void restoreFromFile(const QString& path, const QString& failureWords, std::shared_ptr<void> keepAlive = {});
    void continueToApp();

    GoogleSignIn& signInLayer();
    void tryRestoreSignIn();
    void ensureSignedIn(std::function<void(const SignInOutcome&)> then);
    void signOut();
    void showAccount();
    void onDriveSwitch(bool on);
    // Busy, then the address check and a sign-in; `then` runs with an account, anything else
    // ends the action with its status (or the setup help).
    void startDriveAction(const QString& failureWords, std::function<void()> then);
    void driveBackup();
    void driveRestore();
    void pickDriveFile(const QList<DriveFile>& files, std::function<void(std::optional<DriveFile>)> then);
    void downloadAndRestore(const DriveFile& file, std::shared_ptr<DriveToken> token);
    // Takes in what the requests did with the token; true when the sign-in turned out expired
    // (the action then ends with that).
    bool keepRenewal(const DriveToken& token);
    void showSignInExpired();
    void showDriveSetupDialog();
    // Runs `then` with a fresh access token, or ends the action with "<words>No access token".
    void withAccessToken(const QString& failureWords, std::function<void(const QString&)> then);
    void failDrive(const QString& failureWords, const QString& error);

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
    GoogleSignIn* google = nullptr;
    std::optional<GoogleAccount> account;

    // State.
    bool busy = false;
    bool loaded = false;
    bool restored = false;
    QString status;
    bool statusError = false;
    Settings current;
    int loadGeneration = 0;

    // Layout.
    QWidget* statusArea = nullptr;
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
    QWidget* driveRow = nullptr;
    QLabel* driveRowEmail = nullptr;
    QLabel* driveAutoNote = nullptr;
    QCheckBox* driveSwitch = nullptr;
    QWidget* accountCard = nullptr;
    QLabel* avatar = nullptr;
    QLabel* accountName = nullptr;
    QLabel* accountEmail = nullptr;
    QLabel* accountNotice = nullptr;
    QLabel* accountExpired = nullptr;
    QPushButton* signOutButton = nullptr;
};
