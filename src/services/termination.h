#pragma once

#include <QString>
#include <functional>

// SIGTERM (a session ending, systemd stopping a unit) and SIGINT turned into an ordinary end:
// the handler only marks the request and wakes the main thread's event loop, so destructors run
// and work folders, partial archives and the backup lock go with the run. Long work polls
// requested() and stops at its next safe point. A second signal ends the process at once.
namespace Termination {

// Catches the signals from here on, before any Qt object exists: a stop asked for while the
// program starts is seen by requested() at its next check. Once per process; install() calls it.
void catchSignals();
// Catches the signals (once per process) and, from the main thread once the application object
// exists, runs `onRequest` on that thread's event loop after a signal came (at once when one
// came before).
void install(std::function<void()> onRequest);
// A signal came (or request() was called).
bool requested();
// The same as a signal, for tests; reset() forgets it.
void request();
void reset();
// What work that stopped for it reports.
QString stoppedMessage();

} // namespace Termination
