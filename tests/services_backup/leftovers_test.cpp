/*
 * Checks the clean-up of what interrupted backup and restore runs leave behind: staging folders,
 * partial archives and temporary snapshots. The clean-up goes by name and skips what a live lock
 * or a restore journal still claims. Leftovers are planted as such runs would leave them, with
 * locks naming a process that has already ended; BackupLeftovers::remove is then run and the
 * remaining tree compared. Further tests cover the nightly task clearing leftovers before its
 * backup, WorkFolder removing itself and its lock when its scope ends, and Termination stopping a
 * backup both before and during archive writing.
 */
#include "services/backup/backup_leftovers.h"
#include "services/backup/backup_lock.h"
#include "services/backup/backup_service.h"
#include "services/backup/restore_journal.h"
#include "services/backup/work_folder.h"
#include "services/backup/zip_archive.h"
#include "services/notification_service.h"
#include "services/scheduler/nightly_backup_task.h"
#include "services/termination.h"
#include "core/state/operation_error.h"
#include "support/backup_fixture.h"

#include <QDirIterator>
#include <QProcess>
#include <gtest/gtest.h>

namespace {

// Everything below a folder, links not followed, as sorted relative names.
QStringList entriesBelow(const QString& folder)
{
    // No FollowSymlinks flag is given, so links are not followed; hidden and system entries are
    // included so dot-prefixed staging folders show.
    QStringList names;
    QDirIterator it(folder, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    while (it.hasNext())
        names << QDir(folder).relativeFilePath(it.next());
    names.sort();
    return names;
}

void writeFile(const QString& path, const QByteArray& bytes)
{
    // Parent folders are created first. A failed ASSERT returns from this helper only, not from
    // the calling test.
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    ASSERT_EQ(file.write(bytes), bytes.size());
}

// The id of a process that has ended.
qint64 endedProcessId()
{
    // Runs the "true" program to completion and returns its former id, so a lock naming it has no
    // running owner.
    QProcess process;
    process.start("true", QStringList());
    EXPECT_TRUE(process.waitForStarted());
    const qint64 pid = process.processId();
    EXPECT_TRUE(process.waitForFinished());
    return pid;
}

class LeftoversTest : public ::testing::Test {
protected:
    // Termination state is reached through static calls; resetting it keeps one test's requested
    // end from stopping the next test's backups.
    void TearDown() override { Termination::reset(); }

    BackupEnvironment environment()
    {
        BackupEnvironment env = fx.environment();
        // Sends snapshots and work folders to this test's own temporary folder, where the planted
        // leftovers are.
        env.tempDir = temp.path();
        return env;
    }
    QString databaseFolder() { return QFileInfo(fx.database().filePath()).absolutePath(); }

    BackupFixture fx;
    QTemporaryDir temp;
    QTemporaryDir chosen;
    // Declared after fx and temp, because environment() reads both when the service is built.
    BackupService service{environment()};
};

TEST_F(LeftoversTest, WhatKilledRunsLeftIsRemovedAndWhatIsInUseOrNotOursStays)
{
    const QString backups = service.getBackupDir();
    service.setBackupPath(chosen.path());
    // As killed runs leave them: staging folders, partial archives, snapshots in the temporary
    // folder, one of them with the lock of its dead owner beside it.
    writeFile(databaseFolder() + "/.kestova-restore-Ab12Cd/kestova.db", QByteArray(40000, 'd'));
    writeFile(fx.documents() + "/.kestova-images-Xy98Zw/a.jpg", QByteArray(30000, 'i'));
    writeFile(backups + "/kestova_backup_2025-01-01T10-00-00.zip.part.Qw12er", QByteArray(20000, 'z'));
    writeFile(backups + "/kestova_backup_2025-01-02T10-00-00.zip.part", QByteArray(1000, 'z'));
    writeFile(chosen.path() + "/kestova_before_restore_2025-01-01T10-00-00.zip.part.abcDEF", QByteArray(500, 's'));
    writeFile(temp.path() + "/kestova-Zz1234/kestova.db", QByteArray(50000, 'n'));
    // The Zz1234 snapshot's lock names the ended process, and Gone77 is a lock of an ended process
    // with no folder beside it.
    writeFile(temp.path() + "/kestova-Zz1234.lock", QString("%1\nkestova-task\n\n").arg(endedProcessId()).toUtf8());
    writeFile(temp.path() + "/kestova-Gone77.lock", QString("%1\nkestova\n\n").arg(endedProcessId()).toUtf8());
    // Not leftovers: a backup, archives and folders of other names, and a copy still being shared.
    writeFile(backups + "/kestova_backup_2025-01-01T10-00-00.zip", "a whole backup");
    writeFile(chosen.path() + "/holiday.zip.part.abcdef", "someone else's");
    writeFile(temp.path() + "/kestova-notes/todo.txt", "not ours");
    // A live WorkFolder holds its own lock, so its folder counts as in use and stays.
    WorkFolder sharing(temp.path(), "kestova-");
    ASSERT_TRUE(sharing.isValid()) << sharing.errorString().toStdString();
    writeFile(sharing.filePath("kestova_backup.zip"), "being shared");

    {
        // A run under way holds the lock: nothing is touched while it writes.
        BackupLock other(fx.database().filePath(), std::chrono::milliseconds(0));
        ASSERT_TRUE(other.locked());
        // While another holder has the database lock, remove touches nothing.
        EXPECT_EQ(BackupLeftovers::remove(service).entries, 0);
        EXPECT_TRUE(QFileInfo::exists(temp.path() + "/kestova-Zz1234/kestova.db"));
    }

    const BackupLeftovers::Removed removed = BackupLeftovers::remove(service);
    // Six entries and 141500 bytes: the two staging folders, the three partial archives and the
    // dead owner's snapshot folder. The two dead locks are removed as well but counted in neither
    // total.
    EXPECT_EQ(removed.entries, 6);
    EXPECT_EQ(removed.bytes, 40000 + 30000 + 20000 + 1000 + 500 + 50000);
    EXPECT_EQ(entriesBelow(databaseFolder()).filter(".kestova-"), QStringList());
    EXPECT_EQ(entriesBelow(fx.documents()).filter(".kestova-images-"), QStringList());
    // Partial archives of both forms, with and without a suffix, go; the whole backup stays.
    EXPECT_EQ(entriesBelow(backups), QStringList{"kestova_backup_2025-01-01T10-00-00.zip"});
    // In the chosen folder only the kestova-named partial goes; the other name's .part file stays.
    EXPECT_EQ(entriesBelow(chosen.path()), QStringList{"holiday.zip.part.abcdef"});
    const QString shared = QFileInfo(sharing.path()).fileName();
    QStringList stays{"kestova-notes", "kestova-notes/todo.txt", shared, shared + ".lock", shared + "/kestova_backup.zip"};
    stays.sort();
    EXPECT_EQ(entriesBelow(temp.path()), stays);
    // remove takes the database lock itself and releases it when done.
    EXPECT_FALSE(QFileInfo::exists(BackupLock::lockPathFor(fx.database().filePath()))) << "the lock is released";
}

// A restore cut short between its journal and its end leaves the folders it names, the shop's
// old pictures among them: the clean-up leaves them to the journal's recovery.
TEST_F(LeftoversTest, FoldersAJournalNamesStayUntilTheJournalIsGone)
{
    fx.writeDocument("images/a.jpg", "the shop's old picture");
    QStringList stages;
    {
        // As the restore makes them: a staged database and picture, the journal, the old picture
        // moved aside; then the run ends before it closes the journal.
        WorkFolder databaseStage(databaseFolder(), WorkFolderPrefix::stagedDatabase);
        WorkFolder pictureStage(fx.documents(), WorkFolderPrefix::stagedPictures);
        WorkFolder aside(fx.documents(), WorkFolderPrefix::replacedPictures);
        for (WorkFolder* folder : {&databaseStage, &pictureStage, &aside}) {
            ASSERT_TRUE(folder->isValid()) << folder->errorString().toStdString();
            // keep() lets the folders outlive this scope, as a cut-short run's would.
            folder->keep();
            stages << folder->path();
        }
        writeFile(databaseStage.filePath("kestova.db"), "staged database");
        writeFile(pictureStage.filePath("a.jpg"), "the backup's picture");
        RestoreJournal journal({fx.database().filePath(), fx.documents(), databaseStage.path(), pictureStage.path(),
                                aside.path()},
                               {"a.jpg"});
        journal.open();
        EXPECT_EQ(journal.movePictures([] {}), 0);
    }
    const QString journalFile = RestoreJournal::pathFor(fx.database().filePath());
    ASSERT_TRUE(QFileInfo::exists(journalFile));
    // stages[2] is the aside folder and now holds the shop's original picture.
    ASSERT_EQ(readWholeFile(stages[2] + "/a.jpg"), "the shop's old picture");

    // While the journal file exists, none of the folders it names is removed.
    EXPECT_EQ(BackupLeftovers::remove(service).entries, 0);
    for (const QString& stage : stages)
        EXPECT_TRUE(QFileInfo(stage).isDir()) << stage.toStdString();
    EXPECT_EQ(readWholeFile(stages[2] + "/a.jpg"), "the shop's old picture");

    ASSERT_TRUE(QFile::remove(journalFile));
    // With the journal gone, all three named folders count as leftovers.
    EXPECT_EQ(BackupLeftovers::remove(service).entries, 3);
    for (const QString& stage : stages)
        EXPECT_FALSE(QFileInfo::exists(stage)) << stage.toStdString();
}

TEST_F(LeftoversTest, TheNightlyRunClearsThemBeforeItsBackup)
{
    // Notifications go to a D-Bus connection that never connects, so the nightly run's message is
    // sent nowhere; the reset at the end undoes this.
    NotificationService::reset({[] { return QDBusConnection("never-connected"); }});
    writeFile(temp.path() + "/kestova-Old123/kestova.db", QByteArray(1000, 'n'));
    writeFile(service.getBackupDir() + "/kestova_backup_2025-01-01T10-00-00.zip.part.Qw12er", "partial");
    EXPECT_TRUE(NightlyBackupTask::run("nightly_backup", service));
    EXPECT_FALSE(QFileInfo::exists(temp.path() + "/kestova-Old123"));
    const QStringList kept = QDir(service.getBackupDir()).entryList(QDir::Files);
    // Both leftovers are gone, and the only file left is the new dated archive.
    ASSERT_EQ(kept.size(), 1);
    EXPECT_TRUE(BackupService::isDatedBackupName(kept.first())) << kept.first().toStdString();
    NotificationService::reset({});
}

TEST_F(LeftoversTest, WorkFoldersGoWithTheirRunAndAreOnlyThisUsers)
{
    QString path;
    {
        // A dot-prefixed work folder placed directly in the test's temporary folder.
        WorkFolder folder(temp.path(), ".kestova-restore-");
        ASSERT_TRUE(folder.isValid());
        path = folder.path();
        writeFile(folder.filePath("sub/kestova.db"), "staged");
        EXPECT_EQ(QFileInfo(path).permissions() & (QFile::ReadGroup | QFile::ReadOther | QFile::WriteOther),
                  QFile::Permissions());
        EXPECT_TRUE(QFileInfo::exists(path + ".lock"));
        // removeAbandoned skips a folder whose owner is still running.
        EXPECT_EQ(WorkFolder::removeAbandoned(temp.path(), ".kestova-restore-").folders, 0) << "its run is going";
    }
    // Leaving the scope removes the folder, its nested content and its .lock.
    EXPECT_EQ(entriesBelow(temp.path()), QStringList());
}

TEST_F(LeftoversTest, AnEndAskedForStopsTheBackupAndLeavesNothing)
{
    // Asked before the archive is written: stopped after the snapshot.
    Termination::request();
    BackupResult result = service.createLocalBackup();
    EXPECT_EQ(result.error.value_or(""), "Stopped because the program is closing");
    EXPECT_EQ(QDir(service.getBackupDir()).entryList(QDir::Files), QStringList());
    EXPECT_FALSE(QFileInfo::exists(BackupLock::lockPathFor(fx.database().filePath())));

    // Asked while libzip writes: it stops, and neither its file nor ours stays.
    fx.writeDocument("images/a.jpg", QByteArray(200000, 'a'));
    const QString target = service.getBackupDir() + "/kestova_backup_2025-01-01T10-00-00.zip";
    // Termination is still requested, so writing an archive directly must throw rather than
    // finish.
    try {
        ZipArchive::write(target, {{"images/a.jpg", fx.images() + "/a.jpg", 6}});
        ADD_FAILURE() << "written";
    } catch (const OperationError& error) {
        EXPECT_EQ(error.message(), "Stopped because the program is closing");
    }
    // Hidden files are included, so no temporary partial of the archive is left either.
    EXPECT_EQ(QDir(service.getBackupDir()).entryList(QDir::Files | QDir::Hidden), QStringList());

    // After the reset the same backup succeeds, so only the requested end stopped the earlier
    // runs.
    Termination::reset();
    result = service.createLocalBackup();
    EXPECT_TRUE(result.success) << result.error.value_or("").toStdString();
}

} // namespace
