#pragma once

#include <QString>
#include <optional>

class QLabel;
class QLineEdit;

// Reading an amount the user typed into a form. The text is read by Money::parse (grouping,
// spaces and "₹" allowed); a text it cannot read is refused at the field, never taken as 0,
// so a form cannot report as saved an amount the user did not mean.
namespace AmountField {

// The message shown at a field whose amount cannot be read.
QString invalidMessage();

// The amount in field; an empty field reads as whenEmpty. A text that cannot be read (or that
// reads below minimum) shows invalidMessage() at the field (in line, which may be null), gives
// the field focus, scrolls it into view and answers nothing; the next edit clears the message.
std::optional<double> read(QLineEdit* field, QLabel* line, double whenEmpty = 0.0, double minimum = 0.0);

} // namespace AmountField
