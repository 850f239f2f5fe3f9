#pragma once

#include <QList>
#include <QString>
#include <optional>

// How often the automatic backup runs. Stored as its value text under "backup_schedule".
enum class BackupSchedule { off, daily, weekly, monthly };

namespace BackupScheduleText {

// All four, in the order the screen offers them.
QList<BackupSchedule> all();
// "off", "daily", "weekly", "monthly".
QString value(BackupSchedule schedule);
// "Off", "Daily", "Weekly", "Monthly".
QString label(BackupSchedule schedule);
// The schedule whose value is exactly the text (case-sensitive); off for any other text.
BackupSchedule fromValue(const QString& text);

} // namespace BackupScheduleText

// The outcome of one backup: the file on success, the reason on failure.
struct BackupResult {
    bool success = false;
    std::optional<QString> path;
    std::optional<qint64> size;
    std::optional<QString> error;
    // Said beside the outcome: the chosen folder could not be used, so the default one was.
    std::optional<QString> notice;

    static BackupResult ok(const QString& path, qint64 size) { return {true, path, size, std::nullopt, std::nullopt}; }
    static BackupResult failure(const QString& error) { return {false, std::nullopt, std::nullopt, error, std::nullopt}; }
};
