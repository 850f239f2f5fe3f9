/*
 * Turns the maintenance contract and follow-up enumerations into their stored names and back. Each
 * toText switch names every value. Each reader hands enumFromText the values other than the
 * fallback, followed by the fallback itself.
 */
#include "data/models/operation_statuses.h"

#include "data/models/enum_text.h"

QString toText(AmcStatus status)
{
    switch (status) {
    case AmcStatus::active: return QStringLiteral("active");
    case AmcStatus::expired: return QStringLiteral("expired");
    case AmcStatus::cancelled: return QStringLiteral("cancelled");
    }
    // Reached only by a value outside the enumeration, such as one cast from an integer; it gives
    // the fallback's text.
    return QStringLiteral("active");
}

QString toText(FollowupStatus status)
{
    switch (status) {
    case FollowupStatus::pending: return QStringLiteral("pending");
    case FollowupStatus::completed: return QStringLiteral("completed");
    case FollowupStatus::cancelled: return QStringLiteral("cancelled");
    }
    // As above: only a value outside FollowupStatus lands here, and it reads as pending.
    return QStringLiteral("pending");
}

QString toText(FollowupPriority priority)
{
    switch (priority) {
    case FollowupPriority::low: return QStringLiteral("low");
    case FollowupPriority::medium: return QStringLiteral("medium");
    case FollowupPriority::high: return QStringLiteral("high");
    }
    // As above: only a value outside FollowupPriority lands here, and it reads as medium.
    return QStringLiteral("medium");
}

AmcStatus amcStatusFromText(const QString& text)
{
    return enumFromText(text, { AmcStatus::expired, AmcStatus::cancelled }, AmcStatus::active);
}

FollowupStatus followupStatusFromText(const QString& text)
{
    return enumFromText(text, { FollowupStatus::completed, FollowupStatus::cancelled }, FollowupStatus::pending);
}

FollowupPriority followupPriorityFromText(const QString& text)
{
    return enumFromText(text, { FollowupPriority::high, FollowupPriority::low }, FollowupPriority::medium);
}
