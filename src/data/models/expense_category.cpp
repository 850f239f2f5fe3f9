/*
 * Reads and writes an `expense_categories` row by positions 0 to 3 of columns(), and copies it for
 * an insert.
 */
#include "data/models/expense_category.h"

#include "core/utils/clock.h"
#include "data/models/row_reader.h"

const QStringList& ExpenseCategory::columns()
{
    static const QStringList names { QStringLiteral("id"), QStringLiteral("name"), QStringLiteral("budget_limit"),
                                     QStringLiteral("created_at") };
    return names;
}

ExpenseCategory ExpenseCategory::fromMap(const QVariantMap& row)
{
    return fromValues(RowReader::valuesOf(row, columns()).constData());
}

ExpenseCategory ExpenseCategory::fromValues(const QVariant* values, Unreadable unreadable)
{
    const RowReader r(values, columns(), unreadable);
    // Read left to right in column order; the budget uses Least::zero, as expense amounts do.
    ExpenseCategory c { r.text(0), r.text(1), r.optionalMoney(2, RowReader::Least::zero), r.time(3), {} };
    c.unreadableColumns = r.takeUnreadableColumns();
    return c;
}

QVariantMap ExpenseCategory::toMap() const
{
    const QStringList& c = columns();
    return RowReader::withEmptyTexts(
        { { c[0], id }, { c[1], name }, { c[2], budgetLimit.rupees() }, { c[3], TimeText::toIso(createdAt) } });
}

ExpenseCategory ExpenseCategory::copyWith(const QString& newId, const QDateTime& newCreatedAt) const
{
    // Name, budget and unreadable columns are kept and only the id and creation time change; this
    // table has no update time.
    ExpenseCategory copy = *this;
    copy.id = newId;
    copy.createdAt = newCreatedAt;
    return copy;
}
