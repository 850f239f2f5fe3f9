#pragma once

#include "services/backup/backup_schedule.h"
#include "services/backup/backup_service.h"
#include "services/cloud/drive_client.h"
#include "services/cloud/google_sign_in.h"
#include "core/utils/progress_relay.h"

#include <QDateTime>
#include <QFileInfoList>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>
#include <functional>
#include <memory>
#include <optional>

// What became of handing an archive to the person's share dialog.
struct BackupShareAnswer {
    enum class Kind { Shared, Cancelled, Failed };
    Kind kind = Kind::Cancelled;
    QString error; // why it failed
};

// What the backup operations ask of the person, and the prompt after a restore. The screen
// answers with its dialogs; the defaults answer "nothing chosen" and show nothing.
struct BackupPrompts {
    // A backup archive to restore; empty: none chosen.
    std::function<QString()> pickArchive = [] { return QString(); };
    // Offers the archive at `path` under `fileName`.
    std::function<BackupShareAnswer(const QString& path, const QString& fileName)> share =
        [](const QString&, const QString&) { return BackupShareAnswer{}; };
    // One of several Drive backups; `chosen` gets its position, or none when cancelled.
    std::function<void(const QList<DriveFile>& files, std::function<void(std::optional<int>)> chosen)> chooseDriveFile =
        [](const QList<DriveFile>&, std::function<void(std::optional<int>)> chosen) { chosen(std::nullopt); };
    // The help for a missing or refused Google client, naming the preferences file.
    std::function<void(const QString& settingsFile)> driveSetup = [](const QString&) {};
    // After a restore that went through all its steps; runs even when the operations are gone
    // by then (taken at the restore's start).
    std::function<void()> restored = [] {};
};

// The backup screen's operations and what they show: local backups made, exported, deleted and
// restored, a backup file imported, the schedule and the backup folder, the Google account, and
// backups to and restores from Drive. A backup, export, restore or Drive action is refused while
// another runs. Progress, results and errors are one status text, marked as an error or not.
// Draws nothing.
class BackupOperations : public QObject {
    Q_OBJECT
public:
    // What the schedule card and the list of saved backups show.
    struct Settings {
        BackupSchedule schedule = BackupSchedule::off;
        std::optional<QDateTime> lastBackup;
        QString nextRunLabel;
        QString hint;
        QFileInfoList backups;
        QString backupFolder;
        bool driveAutoBackup = false;
    };

    explicit BackupOperations(BackupEnvironment environment, QObject* parent = nullptr);
    ~BackupOperations() override;

    // A new environment, then the settings loaded again.
    void setEnvironment(const BackupEnvironment& environment);
    void setPrompts(BackupPrompts prompts) { prompts_ = std::move(prompts); }
    BackupPrompts& prompts() { return prompts_; }
    void setRestoreFreeSpace(std::function<qint64(const QString&)> freeSpace) { restoreFreeSpace_ = std::move(freeSpace); }
    // Carries a restore's outcome (default: these operations). It must outlive them where the
    // restored prompt has to come after they are gone.
    void setRestoreContext(QObject* context) { restoreContext_ = context; }
    // The Google account layer; without one, `defaultSignIn` gives it when it is first needed.
    void setGoogleSignIn(GoogleSignIn* signIn) { google_ = signIn; }
    void setDefaultSignIn(std::function<GoogleSignIn&()> defaultSignIn) { defaultSignIn_ = std::move(defaultSignIn); }

    bool isBusy() const { return busy_; }
    // How far the running backup, restore or Drive transfer has come; none before its first
    // report and while nothing runs.
    std::optional<WorkProgress> progress() const { return relay_->current(); }
    QString statusText() const { return status_; }
    bool statusIsError() const { return statusError_; }
    bool isLoaded() const { return loaded_; }
    // The last restore went through.
    bool restored() const { return restored_; }
    // Forgets what the last action ended with, unless one runs: a screen opened afresh shows a
    // running action, not an old outcome.
    void clearOutcome();
    const Settings& settings() const { return current_; }
    std::optional<GoogleAccount> account() const { return account_; }
    // Google refused the remembered sign-in and nobody has signed in since.
    bool signInExpired();
    // The sign-in outlasts this program run (a keychain keeps it).
    bool signInRemembered();

    // Reads the settings and the saved backups; a newer load wins over an older one.
    void load();
    // Stores and registers the schedule; a schedule other than Off first asks for notifications.
    void setSchedule(BackupSchedule schedule);
    void setBackupFolder(const QString& folder);
    void setDriveAutoBackup(bool on);
    void backupNow();
    // A temporary copy offered to the share dialog.
    void exportBackup();
    void deleteBackup(const QString& path);
    void restoreBackup(const QString& path);
    // Picks an archive, then restores it.
    void importBackup();
    // The remembered account, when there is one; never an error.
    void restoreSignIn();
    void signOut();
    void driveBackup();
    // Lists the Drive backups, lets the person choose among several, downloads and restores.
    void driveRestore();

signals:
    void statusChanged();
    void busyChanged();
    // A backup, export, restore or Drive action ended; statusText() says how (empty: nothing to
    // tell, as after a cancelled share).
    void actionEnded();
    void progressChanged();
    void settingsChanged();
    // The account, the sign-in's expiry or the Drive option changed.
    void accountChanged();
    // A schedule was chosen while notifications cannot be shown.
    void notificationsOff();

private:
    // How a sign-in asked for by an action ended.
    struct SignInOutcome {
        std::optional<GoogleAccount> account; // none and no error: cancelled
        QString error;
        bool needsSetup = false;
    };

    void setStatus(const QString& text, bool error = false);
    void setBusy(bool value);
    // Busy with `progress` shown; false while another operation runs.
    bool begin(const QString& progress);
    // Not busy, with what the operation ended with.
    void end(const QString& text, bool error = false);
    void showSettings(const Settings& settings);
    // `keepAlive` is held until the restore has ended (a downloaded archive's folder).
    void restoreFromFile(const QString& path, const QString& failureWords, std::shared_ptr<void> keepAlive = {});

    GoogleSignIn& signInLayer();
    void ensureSignedIn(std::function<void(const SignInOutcome&)> then);
    // Busy (refused while busy), then the address check and a sign-in; `then` runs with an
    // account, anything else ends the action with its status (or the setup help).
    void startDriveAction(const QString& failureWords, std::function<void()> then);
    void downloadAndRestore(const DriveFile& file, std::shared_ptr<DriveToken> token);
    // Takes in what the requests did with the token; true when the sign-in turned out expired
    // (the action then ends with that).
    bool keepRenewal(const DriveToken& token);
    void showSignInExpired();
    // Runs `then` with a fresh access token, or ends the action with "<words>No access token".
    void withAccessToken(const QString& failureWords, std::function<void(const QString&)> then);

    std::shared_ptr<BackupService> service_;
    // Carries the workers' progress to this object's thread.
    ProgressRelay* relay_ = nullptr;
    BackupPrompts prompts_;
    std::function<qint64(const QString&)> restoreFreeSpace_;
    QPointer<QObject> restoreContext_;
    GoogleSignIn* google_ = nullptr;
    std::function<GoogleSignIn&()> defaultSignIn_;
    std::optional<GoogleAccount> account_;

    bool busy_ = false;
    bool loaded_ = false;
    bool restored_ = false;
    QString status_;
    bool statusError_ = false;
    Settings current_;
    int loadGeneration_ = 0;
};
