/*
 * Formats and checks the texts that the expense screens show and read. This covers rupee amounts
 * with US thousands grouping, the fixed lists of payment methods and frequencies, the filtering
 * and checking of amount fields, and the title and subtitle of an expense tile. amountError builds
 * on amountInput and refuses any text that the input filter would alter.
 */
#include "screens/expenses/expense_texts.h"

#include "core/utils/money.h"
#include "core/utils/unreadable_text.h"
#include "data/models/unreadable_rows.h"

#include <QLocale>
#include <QRegularExpression>
#include <cmath>

namespace {

// A function-local static built on first use, so every call shares one en_US locale for grouping
// and month names.
const QLocale& moneyLocale()
{
    static const QLocale locale(QLocale::English, QLocale::UnitedStates);
    return locale;
}

// Two spaces, a bullet and two spaces, set between the parts of a tile subtitle.
const QString separator = QStringLiteral("  \u2022  ");

} // namespace

namespace ExpenseTexts {

QString money(Money amount, int decimals)
{
    // Whole rupees are rounded in paise, so halves go away from zero exactly.
    qint64 paise = amount.paise();
    // Integer rounding on the absolute value: -1250 paise gives -((1250+50)/100*100) = -1300,
    // shown as "-₹13"; 1249 gives 1200, shown as "₹12".
    if (decimals == 0)
        paise = (paise < 0 ? -1 : 1) * ((std::abs(paise) + 50) / 100 * 100);
    // The sign is dropped here and written back before the rupee sign, so negatives read "-₹" and
    // not "₹-".
    const QString digits = moneyLocale().toString(std::abs(double(paise)) / 100.0, 'f', decimals);
    return (paise < 0 ? QStringLiteral("-\u20B9") : QStringLiteral("\u20B9")) + digits;
}

const QStringList& paymentMethods()
{
    static const QStringList methods {
        QStringLiteral("Cash"), QStringLiteral("Bank Transfer"), QStringLiteral("UPI"), QStringLiteral("Card"),
        QStringLiteral("Cheque"),
    };
    return methods;
}

const QStringList& frequencies()
{
    static const QStringList names {
        QStringLiteral("Daily"), QStringLiteral("Weekly"), QStringLiteral("Monthly"), QStringLiteral("Yearly"),
    };
    return names;
}

QString defaultFrequency()
{
    return QStringLiteral("Monthly");
}

QString amountInput(const QString& typed)
{
    // The field shows its own "₹"; spaces and a pasted rupee sign go.
    QString text;
    for (const QChar c : typed)
        if (!c.isSpace() && c != QChar(0x20B9))
            text += c;
    // ASCII digits only: \d would also let other scripts' digits through, which no number reads.
    // Commas stay for digit grouping ("1,50,000"); Money::parse refuses commas that group nothing.
    static const QRegularExpression leading(QStringLiteral("^[0-9,]*\\.?[0-9]{0,2}"));
    Q_ASSERT(leading.isValid());
    // Every part of the pattern may be empty, so it always matches at the start; for "-5" or "abc"
    // the captured part is "".
    return leading.match(text).captured(0);
}

QString budgetText(Money budget)
{
    // Two decimals only when paise are left over: 1500050 paise has 50 left, giving "15000.50";
    // 1500000 gives "15000".
    return QString::number(budget.rupees(), 'f', budget.paise() % 100 == 0 ? 0 : 2);
}

QString amountError(const QString& text)
{
    const QString trimmed = text.trimmed();
    if (trimmed.isEmpty())
        return QStringLiteral("Required");
    QString bare;
    for (const QChar c : trimmed)
        if (!c.isSpace() && c != QChar(0x20B9))
            bare += c;
    // The text must come through amountInput unchanged (compared with a copy stripped of spaces
    // and rupee signs the same way) and also parse; "12.345" fails the first test because
    // amountInput cuts it to "12.34".
    if (amountInput(trimmed) != bare || !Money::parse(trimmed))
        return QStringLiteral("Invalid");
    return {};
}

QString tileTitle(const Expense& expense)
{
    return expense.description.isEmpty() ? expense.categoryName : expense.description;
}

QString tileSubtitle(const Expense& expense)
{
    // A date marked unreadable on this row shows the unreadable marker in place of the formatted
    // day.
    const QString day = UnreadableRows::marks(expense, QStringLiteral("date"))
        ? UnreadableText::value()
        : moneyLocale().toString(expense.date, QStringLiteral("d MMM"));
    QString text = expense.categoryName + separator + day;
    if (!expense.paymentMethod.isEmpty())
        text += separator + expense.paymentMethod;
    return text;
}

} // namespace ExpenseTexts
