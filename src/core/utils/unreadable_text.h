#pragma once

#include "core/utils/money.h"

#include <QString>
#include <QStringList>

// The words every list and editor uses for stored values that could not be read, so that the
// pages say it one way.
namespace UnreadableText {

// Shown in place of a value that could not be read: "Unreadable".
QString value();

// An amount (formatCurrency) or a quantity (formatQuantity) as a page shows it: value() when
// its stored column is among the record's unreadable ones.
QString amount(Money amount, const QStringList& unreadableColumns, const QString& column);
QString quantity(double quantity, const QStringList& unreadableColumns, const QString& column);

// A field a row does not show in place, named with its mark: "Monthly Salary: Unreadable".
QString field(const QString& label);

// The note under a list that left rows out: "1 record could not be read and is not shown",
// "3 records could not be read and are not shown"; "" for none. A list of one kind names it
// ("1 product could not be read ...").
QString leftOut(int count, const QString& one = QStringLiteral("record"), const QString& many = QStringLiteral("records"));

} // namespace UnreadableText
