/*
 * Runs the Select Month dialog for a pay slip. chosen always holds the first day of a month; it
 * starts one month before the month of now and is moved by previousMonth and nextMonth, each of
 * which relabels the dialog through showMonth. nextMonth compares the start of the following month
 * with now, which is fixed at construction, so the month that contains now is the latest one
 * reachable. Generate and Cancel only accept or reject the dialog; the caller reads month()
 * afterwards.
 */
#include "screens/staff/pay_slip_month_dialog.h"

#include "ui/theme/app_theme.h"
#include "core/utils/clock.h"
#include "ui/kit/icon_tool_button.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLocale>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

QToolButton* chevron(const QString& objectName, const QString& icon, const QString& name, QWidget* parent)
{
    return iconToolButton(objectName, icon, 24, &ColorScheme::onSurface, name, parent);
}

} // namespace

PaySlipMonthDialog::PaySlipMonthDialog(const QDateTime& now, QWidget* parent)
    : QDialog(parent)
    , now(now)
    , chosen(startingMonth(now.date()))
{
    setObjectName(QStringLiteral("paySlipMonthDialog"));
    setWindowTitle(QStringLiteral("Select Month"));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(24, 20, 24, 16);
    column->setSpacing(16);
    auto* title = new QLabel(QStringLiteral("Select Month"), this);
    title->setFont(AppTheme::active().font(TextStyle::TitleLarge));
    column->addWidget(title);

    auto* row = new QHBoxLayout;
    previous = chevron(QStringLiteral("previousMonthButton"), QStringLiteral("chevron_left"), QStringLiteral("Previous month"), this);
    next = chevron(QStringLiteral("nextMonthButton"), QStringLiteral("chevron_right"), QStringLiteral("Next month"), this);
    label = new QLabel(this);
    label->setObjectName(QStringLiteral("paySlipMonth"));
    QFont bold = AppTheme::active().font(TextStyle::TitleMedium);
    bold.setBold(true);
    label->setFont(bold);
    label->setAlignment(Qt::AlignCenter);
    // The width is reserved for a long month name with a four-digit year plus 16px, so the label
    // and the chevrons don't shift as the month text changes.
    label->setMinimumWidth(label->fontMetrics().horizontalAdvance(QStringLiteral("September 0000")) + 16);
    row->addWidget(previous);
    row->addWidget(label, 1);
    row->addWidget(next);
    column->addLayout(row);
    connect(previous, &QToolButton::clicked, this, &PaySlipMonthDialog::previousMonth);
    connect(next, &QToolButton::clicked, this, &PaySlipMonthDialog::nextMonth);

    auto* actions = new QHBoxLayout;
    actions->addStretch(1);
    cancel = new QPushButton(QStringLiteral("Cancel"), this);
    cancel->setObjectName(QStringLiteral("cancelPaySlipButton"));
    cancel->setProperty("variant", "text");
    generate = new QPushButton(QStringLiteral("Generate"), this);
    generate->setObjectName(QStringLiteral("generatePaySlipButton"));
    // As the default button, Generate is triggered by Enter, and the constructor also gives it
    // focus at the end.
    generate->setDefault(true);
    actions->addWidget(cancel);
    actions->addWidget(generate);
    column->addLayout(actions);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(generate, &QPushButton::clicked, this, &QDialog::accept);
    showMonth();
    generate->setFocus();
}

QDate PaySlipMonthDialog::startingMonth(const QDate& today)
{
    // The day is set to 1 before stepping back, so chosen always lands on the first of a month;
    // stepping back from January crosses into December of the year before.
    return QDate(today.year(), today.month(), 1).addMonths(-1);
}

void PaySlipMonthDialog::previousMonth()
{
    // There is no lower bound: going back only ever moves to the month before.
    chosen = chosen.addMonths(-1);
    showMonth();
}

void PaySlipMonthDialog::nextMonth()
{
    // The button stays enabled; at the current month it has no effect.
    const QDate following = chosen.addMonths(1);
    // The next month's first midnight, as local time, must be strictly before now. From the month
    // before now's, that is the first of the current month, which has passed, so the move happens;
    // from the current month it is the first of next month, which is still ahead, so nothing
    // changes. At exactly that midnight the two are equal and the move is refused.
    if (TimeText::localTime(following, QTime(0, 0)) < now) {
        chosen = following;
        showMonth();
    }
}

QString PaySlipMonthDialog::monthText() const
{
    return label->text();
}

void PaySlipMonthDialog::showMonth()
{
    // The same fixed locale with "MMMM yyyy" gives the full month name and year; monthText reads
    // this label back, and the accessible name repeats it.
    label->setText(QLocale(QLocale::English, QLocale::UnitedStates).toString(chosen, QStringLiteral("MMMM yyyy")));
    label->setAccessibleName(label->text());
}
