#pragma once

#include "data/models/followup.h"

#include <QFuture>
#include <QString>

class FollowupProviders;
class FollowupReminders;
class QObject;

// The writes of the follow-up screens. Each stores the row first and only then withdraws or
// keeps the reminder, so a failed write leaves the reminders as they were; each invalidates
// the follow-up lists once it is done. Continues on context.
namespace FollowupWrites {

// Inserts (or replaces) a new follow-up, or rewrites an existing one; then withdraws its old
// reminder and keeps a new one only for a pending follow-up with the reminder on and a time
// still ahead.
QFuture<void> store(QObject* context, FollowupProviders& providers, FollowupReminders& reminders,
                    const Followup& followup, bool isNew);
QFuture<void> markComplete(QObject* context, FollowupProviders& providers, FollowupReminders& reminders,
                           const QString& id);
// The follow-up row only: its comments stay stored.
QFuture<void> remove(QObject* context, FollowupProviders& providers, FollowupReminders& reminders, const QString& id);

} // namespace FollowupWrites
