/*
 * Converts between an `expenses` row and Expense. fromMap lines a map up with columns(), and
 * fromValues reads each column by its Column position and collects the unreadable ones. toMap
 * writes them back, and copyWith restamps through stampedCopy.
 */
#include "data/models/expense.h"

#include "core/utils/clock.h"
#include "data/models/row_reader.h"
#include "data/models/stamped_copy.h"

namespace {

// Positions into columns(), so both lists must stay in the same order.
enum Column {
    cId, cCategoryId, cCategoryName, cAmount, cDate, cDescription, cPaymentMethod, cIsRecurring,
    cRecurrenceFrequency, cCreatedAt, cUpdatedAt
};

} // namespace

const QStringList& Expense::columns()
{
    static const QStringList names {
        QStringLiteral("id"), QStringLiteral("category_id"), QStringLiteral("category_name"), QStringLiteral("amount"),
        QStringLiteral("date"), QStringLiteral("description"), QStringLiteral("payment_method"),
        QStringLiteral("is_recurring"), QStringLiteral("recurrence_frequency"), QStringLiteral("created_at"),
        QStringLiteral("updated_at"),
    };
    return names;
}

Expense Expense::fromMap(const QVariantMap& row)
{
    return fromValues(RowReader::valuesOf(row, columns()).constData());
}

Expense Expense::fromValues(const QVariant* values, Unreadable unreadable)
{
    const RowReader r(values, columns(), unreadable);
    Expense e;
    e.id = r.text(cId);
    e.categoryId = r.optionalText(cCategoryId);
    e.categoryName = r.optionalText(cCategoryName);
    // The form takes no sign: a negative amount would take from the month's total.
    e.amount = r.optionalMoney(cAmount, RowReader::Least::zero);
    // A day without a time, which toMap writes back as date text.
    e.date = r.date(cDate);
    e.description = r.optionalText(cDescription);
    // An absent method reads as "Cash", the same as a new Expense's default.
    e.paymentMethod = r.optionalText(cPaymentMethod, QStringLiteral("Cash"));
    // toMap stores this flag as 1 or 0.
    e.isRecurring = r.flag(cIsRecurring, false);
    e.recurrenceFrequency = r.optionalText(cRecurrenceFrequency);
    e.createdAt = r.time(cCreatedAt);
    e.updatedAt = r.time(cUpdatedAt);
    // This comes last, so the mark of every read above is in the list.
    e.unreadableColumns = r.takeUnreadableColumns();
    return e;
}

QVariantMap Expense::toMap() const
{
    const QStringList& c = columns();
    return RowReader::withEmptyTexts({
        { c[cId], id },
        { c[cCategoryId], categoryId },
        { c[cCategoryName], categoryName },
        { c[cAmount], amount.rupees() },
        { c[cDate], TimeText::toDateText(date) },
        { c[cDescription], description },
        { c[cPaymentMethod], paymentMethod },
        { c[cIsRecurring], isRecurring ? 1 : 0 },
        { c[cRecurrenceFrequency], recurrenceFrequency },
        { c[cCreatedAt], TimeText::toIso(createdAt) },
        { c[cUpdatedAt], TimeText::toIso(updatedAt) },
    });
}

Expense Expense::copyWith(const QDateTime& newUpdatedAt, std::optional<QString> newId,
                          std::optional<QDateTime> newCreatedAt) const
{
    // The parameters arrive with the update time first but go to stampedCopy in id, creation,
    // update order.
    return stampedCopy(*this, newId, newCreatedAt, newUpdatedAt);
}
