#include "services/backup/backup_operations.h"

#include "core/state/operation_error.h"
#include "core/state/when_ready.h"
#include "services/backup/backup_restore.h"
#include "services/backup/work_folder.h"
#include "services/notification_service.h"
#include "services/scheduler/background_tasks.h"

#include <QFile>
#include <QtConcurrent>

namespace {

// What a Drive step on a worker ended with: its value, or the text to show. Answers that Drive
// words itself ("Failed to list Drive files: <sentence>") are shown as they are.
template <typename T>
struct DriveStep {
    T value{};
    QString error;
    bool shownAsIs = false;
};

template <typename T, typename F>
DriveStep<T> runDriveStep(F&& step)
{
    DriveStep<T> result;
    try {
        result.value = step();
    } catch (const DriveAnswerError& error) {
        result.error = error.message();
        result.shownAsIs = true;
    } catch (...) {
        result.error = errorMessage(std::current_exception());
    }
    return result;
}

const QString driveRestoreWords = QStringLiteral("Drive restore failed: ");

} // namespace

BackupOperations::BackupOperations(BackupEnvironment environment, QObject* parent)
    : QObject(parent)
    , service_(std::make_shared<BackupService>(std::move(environment)))
    , relay_(new ProgressRelay(this))
{
    connect(relay_, &ProgressRelay::progressed, this, &BackupOperations::progressChanged);
}

BackupOperations::~BackupOperations() = default;

void BackupOperations::setEnvironment(const BackupEnvironment& environment)
{
    service_ = std::make_shared<BackupService>(environment);
    load();
}

void BackupOperations::setStatus(const QString& text, bool error)
{
    status_ = text;
    statusError_ = error;
    emit statusChanged();
}

void BackupOperations::setBusy(bool value)
{
    busy_ = value;
    emit busyChanged();
}

bool BackupOperations::begin(const QString& progress)
{
    if (busy_)
        return false;
    setBusy(true);
    setStatus(progress);
    return true;
}

void BackupOperations::end(const QString& text, bool error)
{
    relay_->clear();
    setBusy(false);
    setStatus(text, error);
    emit actionEnded();
}

void BackupOperations::clearOutcome()
{
    if (!busy_ && !status_.isEmpty())
        setStatus(QString());
}

void BackupOperations::load()
{
    const int generation = ++loadGeneration_;
    std::shared_ptr<BackupService> svc = service_;
    whenReady(
        this, QtConcurrent::run([svc] {
            Settings s;
            s.schedule = svc->getSchedule();
            s.lastBackup = svc->getLastBackupTime();
            s.nextRunLabel = svc->nextBackupLabel();
            if (svc->environment().tasks && s.schedule != BackupSchedule::off)
                s.hint = svc->environment().tasks->scheduler().runHint();
            s.backups = svc->getLocalBackups();
            s.backupFolder = svc->getBackupPath();
            s.driveAutoBackup = svc->getDriveAutoBackup();
            return s;
        }),
        [this, generation](const Settings& s) {
            if (generation == loadGeneration_)
                showSettings(s);
        },
        [this](const QString& error) { setStatus("Loading failed: " + error, true); });
}

void BackupOperations::showSettings(const Settings& settings)
{
    current_ = settings;
    loaded_ = true;
    emit settingsChanged();
}

void BackupOperations::setSchedule(BackupSchedule schedule)
{
    if (schedule != BackupSchedule::off) {
        NotificationService::initialize();
        if (!NotificationService::areNotificationsEnabled())
            emit notificationsOff();
    }
    std::shared_ptr<BackupService> svc = service_;
    whenReady(
        this, QtConcurrent::run([svc, schedule] { svc->setSchedule(schedule); }),
        [this] {
            if (statusError_ && status_.startsWith(QLatin1String("Schedule failed: ")))
                setStatus(QString());
            load();
        },
        [this](const QString& error) {
            setStatus("Schedule failed: " + error, true);
            load();
        });
}

void BackupOperations::setBackupFolder(const QString& folder)
{
    service_->setBackupPath(folder);
    Settings changed = current_;
    changed.backupFolder = folder;
    showSettings(changed);
}

void BackupOperations::setDriveAutoBackup(bool on)
{
    service_->setDriveAutoBackup(on);
    current_.driveAutoBackup = service_->getDriveAutoBackup();
}

void BackupOperations::backupNow()
{
    if (!begin("Creating backup…"))
        return;
    std::shared_ptr<BackupService> svc = service_;
    whenReady(this, QtConcurrent::run([svc, sink = relay_->sink()] {
        svc->setProgress(sink);
        return svc->createLocalBackup();
    }), [this](const BackupResult& result) {
        if (result.success && result.notice)
            end(QStringLiteral("Backup saved ✓  (%1)\n%2").arg(BackupService::formatSize(result.size.value_or(0)), *result.notice));
        else if (result.success)
            end(QStringLiteral("Backup saved ✓  (%1)").arg(BackupService::formatSize(result.size.value_or(0))));
        else
            end("Backup failed: " + result.error.value_or(QString()), true);
        load();
    });
}

void BackupOperations::exportBackup()
{
    if (!begin("Creating backup…"))
        return;
    std::shared_ptr<BackupService> svc = service_;
    whenReady(
        this, QtConcurrent::run([svc, sink = relay_->sink()] {
            svc->setProgress(sink);
            return svc->buildLockedTempZip();
        }),
        [this](const QString& path) {
            relay_->clear();
            setStatus("Sharing backup…");
            const BackupShareAnswer answer = prompts_.share(path, QStringLiteral("kestova_backup.zip"));
            if (answer.kind == BackupShareAnswer::Kind::Failed)
                end("Export failed: " + answer.error, true);
            else
                end(answer.kind == BackupShareAnswer::Kind::Shared ? QStringLiteral("Backup shared.") : QString());
        },
        [this](const QString& error) { end("Export failed: " + error, true); });
}

void BackupOperations::deleteBackup(const QString& path)
{
    QFile target(path);
    if (target.remove())
        setStatus("Backup deleted.");
    else
        setStatus("Delete failed: " + target.errorString(), true);
    load();
}

void BackupOperations::restoreBackup(const QString& path)
{
    if (!begin("Restoring…"))
        return;
    restoreFromFile(path, "Restore failed: ");
}

void BackupOperations::importBackup()
{
    if (!begin("Picking backup file…"))
        return;
    const QString path = prompts_.pickArchive();
    if (path.isEmpty())
        return end("No file selected.");
    setStatus("Restoring…");
    restoreFromFile(path, "Import failed: ");
}

void BackupOperations::restoreFromFile(const QString& path, const QString& failureWords, std::shared_ptr<void> keepAlive)
{
    std::shared_ptr<BackupService> svc = service_;
    auto freeSpace = restoreFreeSpace_;
    // The restore context, not these operations, carries the outcome: the prompt must come even
    // when the screen was closed meanwhile, since the old connection is gone once the restore began.
    QObject* context = restoreContext_ ? restoreContext_.data() : this;
    QPointer<BackupOperations> self(this);
    auto restored = prompts_.restored;
    whenReady(context, QtConcurrent::run([svc, path, freeSpace, sink = relay_->sink()] {
                  svc->setProgress(sink);
                  BackupRestore restore(*svc);
                  if (freeSpace)
                      restore.setFreeSpace(freeSpace);
                  return restore.restore(path);
              }),
              [self, failureWords, restored, keepAlive](const RestoreResult& result) {
                  if (self) {
                      self->restored_ = result.success;
                      if (result.success)
                          self->end("Restore complete!");
                      else
                          self->end(failureWords + result.error, true);
                  }
                  // Only a restore that went through all its steps: a failed one has opened the
                  // database it left in place again.
                  if (result.success)
                      restored();
              });
}

GoogleSignIn& BackupOperations::signInLayer()
{
    if (!google_)
        google_ = &defaultSignIn_();
    return *google_;
}

bool BackupOperations::signInExpired()
{
    return !account_ && signInLayer().expired();
}

bool BackupOperations::signInRemembered()
{
    return signInLayer().remembered();
}

void BackupOperations::restoreSignIn()
{
    signInLayer().signInSilently(this, [this](std::optional<GoogleAccount> found) {
        if (found && !account_)
            account_ = found;
        emit accountChanged(); // also a remembered sign-in that Google refused
    });
}

void BackupOperations::ensureSignedIn(std::function<void(const SignInOutcome&)> then)
{
    if (account_)
        return then({account_, QString(), false});
    setStatus("Signing in to Google…");
    signInLayer().signInSilently(this, [this, then](std::optional<GoogleAccount> found) {
        if (found) {
            account_ = found;
            emit accountChanged();
            return then({found, QString(), false});
        }
        signInLayer().signIn(this, [this, then](const GoogleSignIn::Result& result) {
            if (result.account) {
                account_ = result.account;
                emit accountChanged();
            }
            then({result.account, result.error, result.needsSetup});
        });
    });
}

void BackupOperations::signOut()
{
    // The stored option goes off even when the screen is closed before the sign-out ends.
    std::shared_ptr<BackupService> svc = service_;
    QPointer<BackupOperations> self(this);
    GoogleSignIn& layer = signInLayer();
    layer.signOut(&layer, [svc, self] {
        svc->setDriveAutoBackup(false);
        if (!self)
            return;
        self->account_.reset();
        self->current_.driveAutoBackup = false;
        emit self->accountChanged();
        self->setStatus("Signed out from Google.");
    });
}

void BackupOperations::showSignInExpired()
{
    account_.reset();
    emit accountChanged();
    end(GoogleSignIn::expiredText(), true);
}

bool BackupOperations::keepRenewal(const DriveToken& token)
{
    if (!signInLayer().keepRenewal(token))
        return false;
    showSignInExpired();
    return true;
}

void BackupOperations::withAccessToken(const QString& failureWords, std::function<void(const QString&)> then)
{
    signInLayer().accessToken(this, [this, failureWords, then](const QString& token) {
        if (token.isEmpty() && signInLayer().expired())
            return showSignInExpired();
        if (token.isEmpty())
            return end(failureWords + "No access token", true);
        then(token);
    });
}

void BackupOperations::startDriveAction(const QString& failureWords, std::function<void()> then)
{
    if (!begin(QString()))
        return;
    try {
        service_->googleConfig().requireSafeAddresses();
    } catch (const OperationError& error) {
        return end(failureWords + error.message(), true);
    }
    ensureSignedIn([this, failureWords, then](const SignInOutcome& outcome) {
        if (outcome.needsSetup) {
            end(QString());
            return prompts_.driveSetup(service_->settingsFile());
        }
        if (!outcome.error.isEmpty())
            return end(failureWords + outcome.error, true);
        if (!outcome.account)
            return end("Sign-in cancelled.");
        then();
    });
}

void BackupOperations::driveBackup()
{
    const QString words = QStringLiteral("Drive backup failed: ");
    startDriveAction(words, [this, words] {
        setStatus("Creating backup…");
        std::shared_ptr<BackupService> svc = service_;
        whenReady(
            this, QtConcurrent::run([svc, sink = relay_->sink()] {
                svc->setProgress(sink);
                return svc->buildLockedTempZip();
            }),
            [this, svc, words](const QString& archive) {
                relay_->clear();
                setStatus("Uploading to Drive…");
                withAccessToken(words, [this, svc, archive](const QString& accessToken) {
                    auto token = std::make_shared<DriveToken>(signInLayer().driveToken(accessToken));
                    whenReady(this, QtConcurrent::run([svc, archive, token, sink = relay_->sink()] {
                                  svc->setProgress(sink);
                                  return svc->uploadFileToDrive(archive, *token);
                              }),
                              [this, token](const DriveUpload& uploaded) {
                                  if (keepRenewal(*token))
                                      return;
                                  if (uploaded)
                                      end("Uploaded to Google Drive ✓");
                                  else if (uploaded.failure.isEmpty())
                                      end("Drive upload failed. Please try again.", true);
                                  else
                                      end("Drive upload failed: " + uploaded.failure, true);
                              });
                });
            },
            [this, words](const QString& error) { end(words + error, true); });
    });
}

void BackupOperations::driveRestore()
{
    startDriveAction(driveRestoreWords, [this] {
        withAccessToken(driveRestoreWords, [this](const QString& accessToken) {
            setStatus("Looking for backups on Drive…");
            std::shared_ptr<BackupService> svc = service_;
            auto token = std::make_shared<DriveToken>(signInLayer().driveToken(accessToken));
            whenReady(this, QtConcurrent::run([svc, token] {
                          return runDriveStep<QList<DriveFile>>([&] {
                              const GoogleConfig config = svc->googleConfig();
                              return DriveClient(config.driveBase(), svc->environment().networkIdleTimeout)
                                  .listBackups(*token);
                          });
                      }),
                      [this, token](const DriveStep<QList<DriveFile>>& listed) {
                          if (keepRenewal(*token))
                              return;
                          if (!listed.error.isEmpty())
                              return end((listed.shownAsIs ? QString() : driveRestoreWords) + listed.error, true);
                          if (listed.value.isEmpty())
                              return end("No backups found on Google Drive.");
                          if (listed.value.size() == 1)
                              return downloadAndRestore(listed.value.first(), token);
                          const QList<DriveFile> files = listed.value;
                          prompts_.chooseDriveFile(files, [this, files, token](std::optional<int> index) {
                              if (!index)
                                  return end("Restore cancelled.");
                              downloadAndRestore(files.value(*index), token);
                          });
                      });
        });
    });
}

void BackupOperations::downloadAndRestore(const DriveFile& file, std::shared_ptr<DriveToken> token)
{
    setStatus("Downloading backup from Drive…");
    // A folder only this user can read, gone once the restore has ended.
    auto folder = std::make_shared<WorkFolder>(service_->tempDir(), QString::fromLatin1(WorkFolderPrefix::temporary));
    if (!folder->isValid())
        return end(driveRestoreWords + "Cannot create a temporary folder: " + folder->errorString(), true);
    const QString target = folder->filePath("kestova_backup.zip");
    std::shared_ptr<BackupService> svc = service_;
    const QString id = file.id;
    whenReady(this, QtConcurrent::run([svc, id, token, target, sink = relay_->sink()] {
                  return runDriveStep<bool>([&] {
                      const GoogleConfig config = svc->googleConfig();
                      DriveClient client(config.driveBase(), svc->environment().networkIdleTimeout);
                      ProgressTracker progress(sink);
                      progress.begin(QStringLiteral("Downloading from Drive"), 0.0, 1.0);
                      client.setTransferProgress([&progress](qint64 done, qint64 total) {
                          if (total > 0)
                              progress.at(double(done) / double(total));
                      });
                      client.download(id, *token, target);
                      progress.finish();
                      return true;
                  });
              }),
              [this, folder, target, token](const DriveStep<bool>& downloaded) {
                  relay_->clear();
                  if (keepRenewal(*token))
                      return;
                  if (!downloaded.error.isEmpty())
                      return end((downloaded.shownAsIs ? QString() : driveRestoreWords) + downloaded.error, true);
                  setStatus("Restoring…");
                  restoreFromFile(target, driveRestoreWords, folder);
              });
}
