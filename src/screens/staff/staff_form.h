#pragma once

#include "core/utils/money.h"

#include <QList>
#include <QString>
#include <QStringList>

// The rules of the staff editor's fields, apart from its widgets.
namespace StaffForm {

// The roles offered, in menu order.
const QStringList& roles();
// The roles offered for a member whose stored role is role: the eight, plus role itself at the
// end when it is none of them, so that saving keeps it.
QStringList roleEntries(const QString& role);

// The document types offered, in menu order; the first is preselected.
const QStringList& documentTypes();

// The salary as the field shows it: up to two decimals without trailing zeros ("123.5",
// "31000"), empty for none (0 or less, or beyond what is stored).
QString salaryText(Money salary);
// A stored percent the same way, rounded to two decimals: empty for none (0 or less).
QString percentText(double percent);

// The working days after a chip changed: day added (ascending, once) or taken out.
QList<int> withDay(QList<int> days, int day, bool on);

// The short weekday names of the chips, Monday (1) first.
const QStringList& dayLabels();

} // namespace StaffForm
