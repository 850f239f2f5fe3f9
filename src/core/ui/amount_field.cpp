#include "core/ui/amount_field.h"

#include "core/ui/field_error.h"
#include "core/utils/money.h"

#include <QLabel>
#include <QLineEdit>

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
        FieldError::show(field, line, QString());
        return amount;
    }
    FieldError::show(field, line, invalidMessage());
    field->setFocus();
    return std::nullopt;
}

} // namespace AmountField
