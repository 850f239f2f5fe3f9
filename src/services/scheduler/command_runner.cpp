/*
 * Builds the QProcess-based CommandRunner. The program must start within 5 s and finish within 30
 * s; standard output and error are merged and the result is trimmed.
 */
#include "services/scheduler/command_runner.h"

#include <QProcess>

CommandRunner processRunner()
{
    return [](const QString& program, const QStringList& arguments) {
        QProcess process;
        process.setProcessChannelMode(QProcess::MergedChannels);
        process.start(program, arguments);
        CommandResult result;
        // A program that does not start leaves started false and exitCode -1, so ok() is false.
        if (!process.waitForStarted(5000))
            return result;
        result.started = true;
        if (!process.waitForFinished(30000)) {
            process.kill();
            process.waitForFinished(1000);
            result.output = QStringLiteral("%1 did not finish").arg(program);
            return result;
        }
        // A crash reports -1, so ok() counts it as a failure whatever exit code Qt holds.
        result.exitCode = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
        result.output = QString::fromLocal8Bit(process.readAll()).trimmed();
        return result;
    };
}
