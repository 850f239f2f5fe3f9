/*
 * Turns the typed text of an amount field into Money or a message. check() decides, refuse() shows
 * the message at the field, and read() runs both in that order and parses again only once the text
 * has passed.
 */
#include "ui/kit/amount_field.h"

#include "ui/kit/field_error.h"
#include "core/utils/money.h"

#include <QLabel>
#include <QLineEdit>
#include <QScrollArea>

namespace AmountField {

QString invalidMessage()
{
    return QStringLiteral("Enter a valid amount");
}

QString negativeMessage()
{
    return QStringLiteral("Amount cannot be negative");
}

QString notAboveZeroMessage()
{
    return QStringLiteral("Enter an amount above 0");
}

QString check(const QString& text, Money whenEmpty, Least least)
{
    const QString trimmed = text.trimmed();
    // Empty text never fails parsing: it stands for whenEmpty, which is then checked like typed
    // text.
    const std::optional<Money> amount = trimmed.isEmpty() ? std::optional<Money>(whenEmpty) : Money::fromText(trimmed);
    if (!amount)
        return invalidMessage();
    // Compared in paise, as stored: 0.001 is no payment.
    if (least == Least::aboveZero && *amount <= Money())
        return notAboveZeroMessage();
    if (*amount < Money())
        return negativeMessage();
    return {};
}

void refuse(QLineEdit* field, QLabel* line, const QString& message)
{
    // Called for an empty message too, which clears the mark.
    FieldError::show(field, line, message);
    if (message.isEmpty())
        return;
    field->setFocus();
    // Scrolled into view with its message, wherever the form was scrolled to.
    for (QWidget* up = field->parentWidget(); up; up = up->parentWidget())
        if (auto* scroll = qobject_cast<QScrollArea*>(up)) {
            // The bottom margin adds the message line's height, so the message scrolls into view
            // with the field.
            scroll->ensureWidgetVisible(field, 50, 50 + (line ? line->sizeHint().height() : 0));
            break;
        }
}

std::optional<Money> read(QLineEdit* field, QLabel* line, Money whenEmpty, Least least)
{
    const QString message = check(field->text(), whenEmpty, least);
    refuse(field, line, message);
    if (!message.isEmpty())
        return std::nullopt;
    const QString text = field->text().trimmed();
    return text.isEmpty() ? whenEmpty : Money::fromText(text);
}

} // namespace AmountField
