/*
 * The handler sets an atomic flag and writes one byte to a non-blocking self-pipe. install()
 * watches the pipe's read end with a QSocketNotifier, so the callback runs on the event loop and
 * not inside the handler. A byte written before install() waits in the pipe, so the notifier fires
 * as soon as the loop runs.
 */
#include "services/termination.h"

#include <QSocketNotifier>
#include <atomic>
#include <csignal>
#include <fcntl.h>
#include <memory>
#include <unistd.h>

namespace {

std::atomic<bool> stopAsked{false};
int wakePipe[2] = {-1, -1};

void onStopSignal(int signal)
{
    // exchange gives the earlier value, so only a repeated signal restores the default action and
    // raises again, which ends the process.
    if (stopAsked.exchange(true)) {
        // Asked twice: whatever the first request waits for is not worth a third.
        std::signal(signal, SIG_DFL);
        std::raise(signal);
        return;
    }
    if (wakePipe[1] >= 0) {
        const char byte = 1;
        [[maybe_unused]] const ssize_t written = ::write(wakePipe[1], &byte, 1);
    }
}

} // namespace

namespace Termination {

void catchSignals()
{
    static bool caught = false;
    if (caught)
        return;
    caught = true;
    // Without a pipe the flag still works, but no callback is ever run.
    if (::pipe2(wakePipe, O_CLOEXEC | O_NONBLOCK) != 0)
        wakePipe[0] = wakePipe[1] = -1;
    struct sigaction action = {};
    action.sa_handler = onStopSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    sigaction(SIGTERM, &action, nullptr);
    sigaction(SIGINT, &action, nullptr);
}

void install(std::function<void()> onRequest)
{
    static std::unique_ptr<QSocketNotifier> notifier;
    if (notifier)
        return;
    catchSignals();
    if (wakePipe[0] >= 0) {
        notifier = std::make_unique<QSocketNotifier>(wakePipe[0], QSocketNotifier::Read);
        QObject::connect(notifier.get(), &QSocketNotifier::activated, notifier.get(), [onRequest] {
            char bytes[16];
            // Drains the pipe so the notifier does not fire again for bytes already seen.
            while (::read(wakePipe[0], bytes, sizeof bytes) > 0) {
            }
            if (onRequest)
                onRequest();
        });
    }
}

bool requested()
{
    return stopAsked.load();
}

void request()
{
    stopAsked.store(true);
}

void reset()
{
    stopAsked.store(false);
}

QString stoppedMessage()
{
    return QStringLiteral("Stopped because the program is closing");
}

} // namespace Termination
