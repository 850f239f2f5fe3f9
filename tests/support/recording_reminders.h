#pragma once

#include "services/followup_reminders.h"
#include "data/models/followup.h"

#include <QStringList>

// Keeps the reminder calls in order: "schedule <id>" and "cancel <id>".
class RecordingReminders : public FollowupReminders {
public:
    void schedule(const Followup& followup) override
    {
        calls << QStringLiteral("schedule ") + followup.id;
        scheduled << followup;
    }
    void cancel(const QString& followupId) override { calls << QStringLiteral("cancel ") + followupId; }

    QStringList calls;
    QList<Followup> scheduled;
};
