/*
 * Reads a typed amount for a form. An empty field takes the caller's default, and other text goes
 * through Money::parse. A failure, or a value under the minimum, shows the message at the field,
 * focuses the field and scrolls the nearest enclosing scroll area to it.
 */
#include "core/ui/amount_field.h"

#include "core/ui/field_error.h"
#include "core/utils/money.h"

#include <QLabel>
#include <QLineEdit>
#include <QScrollArea>

namespace AmountField {

QString invalidMessage()
{
    return QStringLiteral("Enter a valid amount");
}

std::optional<double> read(QLineEdit* field, QLabel* line, double whenEmpty, double minimum)
{
    const QString text = field->text().trimmed();
    const std::optional<double> amount = text.isEmpty() ? std::optional<double>(whenEmpty) : Money::parse(text);
    if (amount && *amount >= minimum) {
        // An empty message clears any error left from an earlier failed read.
        FieldError::show(field, line, QString());
        return amount;
    }
    FieldError::show(field, line, invalidMessage());
    field->setFocus();
    // Scrolled into view with its message, wherever the form was scrolled to.
    for (QWidget* up = field->parentWidget(); up; up = up->parentWidget())
        if (auto* scroll = qobject_cast<QScrollArea*>(up)) {
            // The extra bottom margin is the message label's height, so the label stays in view
            // along with the field.
            scroll->ensureWidgetVisible(field, 50, 50 + (line ? line->sizeHint().height() : 0));
            break;
        }
    return std::nullopt;
}

} // namespace AmountField
