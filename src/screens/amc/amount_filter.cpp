#include "screens/amc/amount_filter.h"

#include <QLineEdit>
#include <QRegularExpression>

namespace AmountFilter {

QString apply(const QString& text)
{
    // Spaces and a pasted "₹" go; grouping commas stay for Money::parse to read.
    QString typed;
    for (const QChar c : text)
        if (!c.isSpace() && c != QChar(0x20B9))
            typed += c;
    static const QRegularExpression amount(QStringLiteral("^[0-9][0-9,]*\\.?[0-9]{0,2}"));
    Q_ASSERT(amount.isValid());
    return amount.match(typed).captured(0);
}

void install(QLineEdit* field)
{
    QObject::connect(field, &QLineEdit::textEdited, field, [field](const QString& text) {
        const QString kept = apply(text);
        if (kept == text)
            return;
        const int cursor = std::min(field->cursorPosition(), int(kept.size()));
        field->setText(kept);
        field->setCursorPosition(cursor);
    });
}

} // namespace AmountFilter
