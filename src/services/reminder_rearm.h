#pragma once

#include <QObject>

struct Followup;
struct FollowupReminder;
class FollowupRepository;

// What a follow-up's reminder shows and when.
FollowupReminder reminderOf(const Followup& followup);

// At start-up: keeps again the reminder of every pending follow-up whose reminder is on and whose
// date is still ahead (the desktop forgets them when the program ends). Continues on `context`.
void rearmFollowupReminders(QObject* context, FollowupRepository& repository);
