#pragma once

#include <QString>

class QLineEdit;

// The contract amount as typed, spaces and "₹" left out: only its leading "digits and grouping
// commas, an optional point, at most two decimals" stays, so a third decimal, a second point or
// a leading point cannot be typed.
namespace AmountFilter {

QString apply(const QString& text);
// Filters the field after every edit.
void install(QLineEdit* field);

} // namespace AmountFilter
