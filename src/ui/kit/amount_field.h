#pragma once

#include "core/utils/money.h"

#include <QString>
#include <optional>

class QLabel;
class QLineEdit;

// Reading an amount the user typed into a form. The text is read by Money::fromText (grouping,
// spaces and "₹" allowed); a text it cannot read is refused at the field, never taken as 0,
// so a form cannot report as saved an amount the user did not mean.
namespace AmountField {

// The least amount a field takes: a payment or a refund of nothing is no payment.
enum class Least { zero, aboveZero };

// The messages shown at a field whose amount cannot be read, is negative, or is not above 0.
QString invalidMessage();
QString negativeMessage();
QString notAboveZeroMessage();

// The message for text (trimmed; empty reads as whenEmpty), or "" when the amount is taken.
QString check(const QString& text, Money whenEmpty = Money(), Least least = Least::zero);

// The amount in field. A text that check() refuses shows its message at the field (in line,
// which may be null), gives the field focus, scrolls it into view and answers nothing; the
// next edit clears the message.
std::optional<Money> read(QLineEdit* field, QLabel* line, Money whenEmpty = Money(), Least least = Least::zero);

// Shows message at field (in line) as read() does for a refused amount: marked, focused and
// scrolled into view. An empty message clears the mark.
void refuse(QLineEdit* field, QLabel* line, const QString& message);

} // namespace AmountField
