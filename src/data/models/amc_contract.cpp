/*
 * Converts an AMC contract to and from a database row by position in columns(), makes new
 * contracts and edited copies stamped from a given clock, and works out expiry in local calendar
 * days. fromMap and fromValues read through RowReader, which collects the columns it could not
 * read. toMap writes the same column names back.
 */
#include "data/models/amc_contract.h"

#include "data/models/optional_field.h"
#include "data/models/row_reader.h"

#include <QUuid>

namespace {

// The order must match columns(), since each value is read by its position there.
enum Column {
    cId, cCustomerId, cCustomerName, cProductName, cContractNumber, cStartDate, cEndDate, cAmount, cStatus,
    cNotes, cReminderDays, cCreatedAt, cUpdatedAt
};

} // namespace

const QStringList& AmcContract::columns()
{
    static const QStringList names {
        QStringLiteral("id"), QStringLiteral("customer_id"), QStringLiteral("customer_name"),
        QStringLiteral("product_name"), QStringLiteral("contract_number"), QStringLiteral("start_date"),
        QStringLiteral("end_date"), QStringLiteral("amount"), QStringLiteral("status"), QStringLiteral("notes"),
        QStringLiteral("reminder_days"), QStringLiteral("created_at"), QStringLiteral("updated_at"),
    };
    return names;
}

AmcContract AmcContract::fromMap(const QVariantMap& row)
{
    // valuesOf lays the map's values out in the order of columns().
    return fromValues(RowReader::valuesOf(row, columns()).constData());
}

AmcContract AmcContract::fromValues(const QVariant* values, Unreadable unreadable)
{
    const RowReader r(values, columns(), unreadable);
    AmcContract c;
    c.id = r.text(cId);
    c.customerId = r.optionalText(cCustomerId);
    c.customerName = r.text(cCustomerName);
    c.productName = r.text(cProductName);
    c.contractNumber = r.optionalText(cContractNumber);
    c.startDate = r.time(cStartDate);
    c.endDate = r.time(cEndDate);
    // The amount may be absent; a negative one counts as unreadable.
    c.amount = r.optionalMoney(cAmount, RowReader::Least::zero);
    c.status = amcStatusFromText(r.optionalText(cStatus));
    c.notes = r.optionalText(cNotes);
    // A missing reminder count reads as 30 days.
    c.reminderDays = int(r.optionalNumber(cReminderDays, 30));
    c.createdAt = r.time(cCreatedAt);
    c.updatedAt = r.time(cUpdatedAt);
    c.unreadableColumns = r.takeUnreadableColumns();
    return c;
}

QVariantMap AmcContract::toMap() const
{
    const QStringList& c = columns();
    return RowReader::withEmptyTexts({
        { c[cId], id },
        { c[cCustomerId], customerId },
        { c[cCustomerName], customerName },
        { c[cProductName], productName },
        { c[cContractNumber], contractNumber },
        { c[cStartDate], TimeText::toIso(startDate) },
        { c[cEndDate], TimeText::toIso(endDate) },
        { c[cAmount], amount.rupees() },
        { c[cStatus], toText(status) },
        { c[cNotes], notes },
        { c[cReminderDays], reminderDays },
        { c[cCreatedAt], TimeText::toIso(createdAt) },
        { c[cUpdatedAt], TimeText::toIso(updatedAt) },
    });
}

AmcContract AmcContract::create(const QString& customerName, const QDateTime& endDate, const QString& productName,
                                const QDateTime& startDate, const Clock& clock)
{
    AmcContract c;
    // A fresh random UUID, as text without braces.
    c.id = QUuid::createUuid().toString(QUuid::WithoutBraces);
    c.customerName = customerName;
    c.productName = productName;
    c.startDate = startDate;
    c.endDate = endDate;
    c.createdAt = clock();
    // One clock reading serves both stamps, so a new contract's two times are equal.
    c.updatedAt = c.createdAt;
    return c;
}

AmcContract AmcContract::copyWith(const Edit& edit, const Clock& clock) const
{
    AmcContract copy = *this;
    // These four fields are taken from the edit as they stand, so an empty value clears the field;
    // the names and dates go through replaceIfGiven.
    copy.contractNumber = edit.contractNumber;
    copy.notes = edit.notes;
    copy.reminderDays = edit.reminderDays;
    copy.amount = edit.amount;
    replaceIfGiven(copy.customerName, edit.customerName);
    replaceIfGiven(copy.productName, edit.productName);
    replaceIfGiven(copy.startDate, edit.startDate);
    replaceIfGiven(copy.endDate, edit.endDate);
    copy.updatedAt = clock();
    return copy;
}

qint64 AmcContract::daysUntilExpiry(const Clock& clock) const
{
    // Counts whole calendar days in local time and ignores the hours: an end date two days after
    // today gives 2, and one that was yesterday gives -1.
    return clock().toLocalTime().date().daysTo(endDate.toLocalTime().date());
}

bool AmcContract::isExpired(const Clock& clock) const
{
    return daysUntilExpiry(clock) < 0;
}

bool AmcContract::isExpiringSoon(const Clock& clock) const
{
    const qint64 days = daysUntilExpiry(clock);
    // Both ends count: with reminderDays 30, a contract with 30 days left and one on its end day
    // (0) are both soon, and the day after it is expired instead.
    return days >= 0 && days <= reminderDays;
}
