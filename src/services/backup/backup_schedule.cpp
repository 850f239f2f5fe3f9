/*
 * Maps each BackupSchedule to its stored value text and its screen label, and stored text back.
 * fromValue compares the text with value() of each schedule from all(), so unmatched text, empty
 * included, yields off.
 */
#include "services/backup/backup_schedule.h"

namespace BackupScheduleText {

QList<BackupSchedule> all()
{
    return {BackupSchedule::off, BackupSchedule::daily, BackupSchedule::weekly, BackupSchedule::monthly};
}

QString value(BackupSchedule schedule)
{
    switch (schedule) {
    case BackupSchedule::off: return QStringLiteral("off");
    case BackupSchedule::daily: return QStringLiteral("daily");
    case BackupSchedule::weekly: return QStringLiteral("weekly");
    case BackupSchedule::monthly: return QStringLiteral("monthly");
    }
    // Reached only for a value outside the four enumerators, such as a cast integer; it falls back
    // to off.
    return QStringLiteral("off");
}

QString label(BackupSchedule schedule)
{
    switch (schedule) {
    case BackupSchedule::off: return QStringLiteral("Off");
    case BackupSchedule::daily: return QStringLiteral("Daily");
    case BackupSchedule::weekly: return QStringLiteral("Weekly");
    case BackupSchedule::monthly: return QStringLiteral("Monthly");
    }
    return QStringLiteral("Off");
}

BackupSchedule fromValue(const QString& text)
{
    // The match is exact: "Daily" yields off.
    for (BackupSchedule schedule : all()) {
        if (value(schedule) == text)
            return schedule;
    }
    return BackupSchedule::off;
}

} // namespace BackupScheduleText
