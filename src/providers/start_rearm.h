#pragma once

class ProviderScope;
class QObject;

// At start-up, what the desktop forgot when the program last ended: the automatic backup's
// registration and the reminders of the pending follow-ups, armed again over the scope's one
// scheduler and follow-up book. Continues on `context`.
void rearmAtStart(ProviderScope& scope, QObject* context);
