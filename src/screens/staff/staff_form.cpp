/*
 * Supplies the staff editor's fixed choice lists and turns stored values into the text its fields
 * show. Salary and percent lose their trailing zeros and come out empty for none, and the working
 * days stay an ascending set as chips are switched. The three lists are built once, on first call,
 * and handed out by reference.
 */
#include "screens/staff/staff_form.h"

#include "core/utils/formatters.h"
#include "core/utils/money.h"

#include <algorithm>
#include <cmath>

namespace {

// Chops every trailing zero, then one dot: "123.50" becomes "123.5", "31000.00" becomes "31000"
// and "0.10" becomes "0.1".
QString staffFormWithoutTrailingZeros(QString text)
{
    while (text.endsWith(QLatin1Char('0')))
        text.chop(1);
    if (text.endsWith(QLatin1Char('.')))
        text.chop(1);
    return text;
}

} // namespace

namespace StaffForm {

const QStringList& roles()
{
    static const QStringList list = {
        QStringLiteral("Owner"),      QStringLiteral("Manager"),         QStringLiteral("Cashier"),
        QStringLiteral("Sales Staff"), QStringLiteral("Inventory Staff"), QStringLiteral("Delivery"),
        QStringLiteral("Accountant"), QStringLiteral("Other"),
    };
    return list;
}

QStringList roleEntries(const QString& role)
{
    // A stored role outside the list is appended so the menu can still select it; an empty role
    // adds nothing and a known one is not added twice.
    QStringList entries = roles();
    if (!role.isEmpty() && !entries.contains(role))
        entries.append(role);
    return entries;
}

const QStringList& documentTypes()
{
    static const QStringList list = {
        QStringLiteral("Aadhar Card"),  QStringLiteral("PAN Card"),           QStringLiteral("Passport"),
        QStringLiteral("Driving License"), QStringLiteral("Offer Letter"), QStringLiteral("Resignation Letter"),
        QStringLiteral("Other"),
    };
    return list;
}

QString salaryText(Money salary)
{
    // Unstorable amounts and anything not above zero count as no salary.
    if (!salary.isStorable() || salary <= Money())
        return {};
    return staffFormWithoutTrailingZeros(formatAmountField(salary));
}

QString percentText(double percent)
{
    // NaN and infinities count as none, like 0 and below; 7.5 formats to "7.50" and is shown as
    // "7.5".
    if (!std::isfinite(percent) || percent <= 0)
        return {};
    return staffFormWithoutTrailingZeros(QString::number(percent, 'f', 2));
}

QList<int> withDay(QList<int> days, int day, bool on)
{
    // Removing first keeps each day at most once, even if it was listed twice or switched on
    // again; sorting keeps them ascending, so {5, 1} with 3 switched on gives {1, 3, 5}.
    days.removeAll(day);
    if (on)
        days.append(day);
    std::sort(days.begin(), days.end());
    return days;
}

const QStringList& dayLabels()
{
    static const QStringList list = {
        QStringLiteral("Mon"), QStringLiteral("Tue"), QStringLiteral("Wed"), QStringLiteral("Thu"),
        QStringLiteral("Fri"), QStringLiteral("Sat"), QStringLiteral("Sun"),
    };
    return list;
}

} // namespace StaffForm
