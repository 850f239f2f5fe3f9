#pragma once

#include <QString>

// The stored enumerations of maintenance contracts and follow-ups, each stored as its value's
// name. A text that names no value exactly (letter case counts) reads as the fallback.
enum class AmcStatus { active, expired, cancelled };               // fallback active
enum class FollowupStatus { pending, completed, cancelled };       // fallback pending
enum class FollowupPriority { low, medium, high };                 // fallback medium

QString toText(AmcStatus status);
QString toText(FollowupStatus status);
QString toText(FollowupPriority priority);
AmcStatus amcStatusFromText(const QString& text);
FollowupStatus followupStatusFromText(const QString& text);
FollowupPriority followupPriorityFromText(const QString& text);
