/*
 * Converts between a `followups` row and Followup, and makes and edits follow-ups against a clock.
 * fromValues reads each column by its Column position, and create fills a new pending follow-up.
 * copyWith applies an Edit on top of a copy, and the two date checks compare the follow-up date
 * with the clock's now.
 */
#include "data/models/followup.h"

#include "data/models/optional_field.h"
#include "data/models/row_reader.h"

#include <QUuid>

namespace {

// Positions into columns(), so both lists must keep the same order.
enum Column {
    cId, cCustomerId, cCustomerName, cTitle, cDescription, cFollowUpDate, cStatus, cPriority, cReminderEnabled,
    cCompletedAt, cCreatedAt, cUpdatedAt
};

} // namespace

const QStringList& Followup::columns()
{
    static const QStringList names {
        QStringLiteral("id"), QStringLiteral("customer_id"), QStringLiteral("customer_name"), QStringLiteral("title"),
        QStringLiteral("description"), QStringLiteral("follow_up_date"), QStringLiteral("status"),
        QStringLiteral("priority"), QStringLiteral("reminder_enabled"), QStringLiteral("completed_at"),
        QStringLiteral("created_at"), QStringLiteral("updated_at"),
    };
    return names;
}

Followup Followup::fromMap(const QVariantMap& row)
{
    return fromValues(RowReader::valuesOf(row, columns()).constData());
}

Followup Followup::fromValues(const QVariant* values, Unreadable unreadable)
{
    const RowReader r(values, columns(), unreadable);
    Followup f;
    f.id = r.text(cId);
    f.customerId = r.optionalText(cCustomerId);
    f.customerName = r.optionalText(cCustomerName);
    f.title = r.text(cTitle);
    f.description = r.optionalText(cDescription);
    f.followUpDate = r.time(cFollowUpDate);
    f.status = followupStatusFromText(r.optionalText(cStatus));
    f.priority = followupPriorityFromText(r.optionalText(cPriority));
    f.reminderEnabled = r.flag(cReminderEnabled, false);
    // A missing completion time stays unset, and toMap writes it back as ''.
    f.completedAt = r.optionalTime(cCompletedAt);
    f.createdAt = r.time(cCreatedAt);
    f.updatedAt = r.time(cUpdatedAt);
    f.unreadableColumns = r.takeUnreadableColumns();
    return f;
}

QVariantMap Followup::toMap() const
{
    const QStringList& c = columns();
    return RowReader::withEmptyTexts({
        { c[cId], id },
        { c[cCustomerId], customerId },
        { c[cCustomerName], customerName },
        { c[cTitle], title },
        { c[cDescription], description },
        { c[cFollowUpDate], TimeText::toIso(followUpDate) },
        { c[cStatus], toText(status) },
        { c[cPriority], toText(priority) },
        { c[cReminderEnabled], reminderEnabled ? 1 : 0 },
        { c[cCompletedAt], completedAt ? TimeText::toIso(*completedAt) : QStringLiteral("") },
        { c[cCreatedAt], TimeText::toIso(createdAt) },
        { c[cUpdatedAt], TimeText::toIso(updatedAt) },
    });
}

Followup Followup::create(const QString& customerName, const QDateTime& followUpDate, const QString& title,
                          const Clock& clock)
{
    Followup f;
    // The id is a random UUID in its plain form, without braces.
    f.id = QUuid::createUuid().toString(QUuid::WithoutBraces);
    f.customerName = customerName;
    f.title = title;
    f.followUpDate = followUpDate;
    f.createdAt = clock();
    // The clock is read once for both stamps, so a new follow-up's two times are equal.
    f.updatedAt = f.createdAt;
    return f;
}

Followup Followup::copyWith(const Edit& edit, const Clock& clock) const
{
    // Starting from a copy keeps every field the edit does not touch, the status and completion
    // time included.
    Followup copy = *this;
    copy.description = edit.description;
    copy.priority = edit.priority;
    copy.reminderEnabled = edit.reminderEnabled;
    replaceIfGiven(copy.title, edit.title);
    replaceIfGiven(copy.customerName, edit.customerName);
    replaceIfGiven(copy.followUpDate, edit.followUpDate);
    copy.updatedAt = clock();
    return copy;
}

bool Followup::isDueToday(const Clock& clock) const
{
    // Both sides are turned into local time before the date is taken, so a time stored in another
    // zone is compared by its local date.
    return followUpDate.toLocalTime().date() == clock().toLocalTime().date();
}

bool Followup::isOverdue(const Clock& clock) const
{
    // This compares whole instants, so a pending follow-up due earlier today is overdue once that
    // time passes while isDueToday is still true; any other status is never overdue.
    return status == FollowupStatus::pending && followUpDate < clock();
}
