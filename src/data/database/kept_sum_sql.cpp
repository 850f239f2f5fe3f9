/*
 * Builds the SQL text that the kept-sum triggers and fills use: tests that a stored value is a
 * readable number within Money::maxAmount, and per-row sum expressions. Templates name their row
 * as "R." and are bound to NEW, OLD or an alias by text replacement, so one condition serves
 * triggers and grouped fills alike.
 */
#include "data/database/kept_sum_sql.h"

#include "core/utils/money.h"
#include "data/database/paise_sql.h"

#include <QStringList>

namespace {

QString readableBetween(const QString& value, const QString& low, double high)
{
    // typeof reads the stored class, so text that looks like a number ('12') stays unreadable,
    // as it is for the readers; infinity falls outside the bounds (abs() would fail on the
    // lowest integer).
    return QStringLiteral("(typeof(%1) IN ('integer', 'real') AND %1 BETWEEN %2 AND %3)")
        .arg(value, low, QString::number(high, 'g', 17));
}

QString readableWithin(const QString& value, double bound)
{
    // Symmetric bound: a bound of 5 gives BETWEEN -5 AND 5; 'g' with 17 digits writes the double
    // without rounding.
    return readableBetween(value, QStringLiteral("-") + QString::number(bound, 'g', 17), bound);
}


} // namespace

QString keptSumForRow(QString text, const QString& row)
{
    // Every "R." in the text is replaced, e.g. "R.type = 'SALE'" with row "NEW" becomes "NEW.type
    // = 'SALE'", so a template may use "R." only as the row.
    return text.replace(QStringLiteral("R."), row + QLatin1Char('.'));
}

QString keptSumPaise(const QString& amount)
{
    return QStringLiteral("COALESCE(%1, 0)").arg(paiseSql(amount));
}

QString keptSumPart(const KeptSum& sum, const QString& row)
{
    // The readability test is written against R too, so a single replacement binds condition, test
    // and amount to the same row; a failing document adds 0.
    return keptSumForRow(QStringLiteral("(CASE WHEN %1 AND %2 THEN %3 ELSE 0 END)")
                             .arg(QLatin1String(sum.condition), readableDocument(QStringLiteral("R")),
                                  keptSumPaise(QLatin1String(sum.amount))),
                         row);
}

QString readableAmount(const QString& value)
{
    return readableWithin(value, Money::maxAmount);
}

QString readableStored(const StoredNumber& rule, const QString& value)
{
    QString test;
    switch (rule.least) {
    case StoredLeast::any: test = readableAmount(value); break;
    case StoredLeast::zero: test = readableAtLeastZero(value); break;
    case StoredLeast::aboveZero: test = readablePositive(value); break;
    }
    // An optional column passes when NULL; otherwise its value must pass the test of its least.
    return rule.optional ? QStringLiteral("(%1 IS NULL OR %2)").arg(value, test) : test;
}

QString readableStored(std::span<const StoredNumber> rules, const QString& row)
{
    QStringList tests;
    for (const StoredNumber& rule : rules) {
        const QString column = QLatin1String(rule.column.data(), qsizetype(rule.column.size()));
        // An empty row leaves the column names bare.
        tests << readableStored(rule, row.isEmpty() ? column : row + QLatin1Char('.') + column);
    }
    return QLatin1Char('(') + tests.join(QStringLiteral(" AND ")) + QLatin1Char(')');
}

QString readableAtLeastZero(const QString& value)
{
    return readableBetween(value, QStringLiteral("0"), Money::maxAmount);
}

QString readablePositive(const QString& value)
{
    // Adds > 0 to the 0-to-maxAmount test, so 0 itself fails.
    return QStringLiteral("(%1 AND %2 > 0)").arg(readableAtLeastZero(value), value);
}

QString readableDocument(const QString& row)
{
    // The document's id must be stored as text, besides its numbers being readable.
    const QString id = row.isEmpty() ? QStringLiteral("id") : row + QStringLiteral(".id");
    return QStringLiteral("(typeof(%1) = 'text' AND %2)").arg(id, readableStored(StoredNumbers::document, row));
}

QString readableLine(const QString& row)
{
    return readableStored(StoredNumbers::line, row);
}
