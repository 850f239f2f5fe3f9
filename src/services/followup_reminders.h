#pragma once

#include <QString>

struct Followup;

// Where the follow-up screens keep a follow-up's reminder: the notification service in the
// program, a recording fake in tests.
class FollowupReminders {
public:
    virtual ~FollowupReminders() = default;
    // Keeps a reminder for the follow-up's date, replacing one kept for the same follow-up.
    virtual void schedule(const Followup& followup) = 0;
    // Drops the follow-up's reminder, if one is kept.
    virtual void cancel(const QString& followupId) = 0;
};

// The reminders of NotificationService.
class NotificationReminders : public FollowupReminders {
public:
    void schedule(const Followup& followup) override;
    void cancel(const QString& followupId) override;
};
