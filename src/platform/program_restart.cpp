/*
 * An atomic flag records the restart: request() sets it before exiting the event loop, so
 * requested() already answers true once the loop returns.
 */
#include "platform/program_restart.h"

#include <QCoreApplication>
#include <QProcess>
#include <atomic>

namespace {

std::atomic<bool> restartAsked{false};

} // namespace

namespace ProgramRestart {

void request()
{
    restartAsked.store(true);
    QCoreApplication::exit(0);
}

bool requested()
{
    return restartAsked.load();
}

bool startAgain(const QString& program, const QStringList& arguments)
{
    return QProcess::startDetached(program, arguments);
}

} // namespace ProgramRestart
