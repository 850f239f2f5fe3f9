#include "support/backup_fixture.h"

#include "core/state/operation_error.h"

void RecordingTaskScheduler::registerPeriodic(const QString& taskName, BackupSchedule schedule,
                                              const QDateTime& firstRun)
{
    if (!refusal.isEmpty())
        throw OperationError(refusal);
    registrations.append({taskName, schedule, firstRun});
}

void RecordingTaskScheduler::cancel(const QString& taskName)
{
    if (!refusal.isEmpty())
        throw OperationError(refusal);
    cancelled.append(taskName);
}

BackupFixture::BackupFixture()
{
    database_.helper().runSync([](QSqlDatabase&) {}); // creates the file with its schema
}

std::function<std::unique_ptr<QSettings>()> BackupFixture::settingsFactory() const
{
    const QString file = QDir(prefs_.path()).filePath(QStringLiteral("prefs.ini"));
    return [file] { return std::make_unique<QSettings>(file, QSettings::IniFormat); };
}

BackupEnvironment BackupFixture::environment()
{
    BackupEnvironment env;
    env.database = &database_.helper();
    env.databaseFilePath = database_.filePath();
    env.documentsDir = docs_.path();
    env.settings = settingsFactory();
    env.tasks = &tasks;
    env.lockWait = std::chrono::milliseconds(50);
    return env;
}

void BackupFixture::writeDocument(const QString& relativePath, const QByteArray& bytes) const
{
    const QString path = QDir(docs_.path()).filePath(relativePath);
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
        throw OperationError(QStringLiteral("cannot write ") + path);
}

QByteArray BackupFixture::readDocument(const QString& relativePath) const
{
    return readWholeFile(QDir(docs_.path()).filePath(relativePath));
}

QByteArray readWholeFile(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}
