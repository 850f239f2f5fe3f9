#include "screens/expenses/expense_date_picker.h"

#include <QCalendarWidget>
#include <QHBoxLayout>
#include <QLocale>
#include <QPushButton>
#include <QVBoxLayout>

ExpenseDatePicker::ExpenseDatePicker(const QDate& date, const QDate& today, QWidget* parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("expenseDatePicker"));
    setWindowTitle(QStringLiteral("Date"));
    setModal(true);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(16, 16, 16, 12);
    calendar_ = new QCalendarWidget(this);
    calendar_->setObjectName(QStringLiteral("expenseCalendar"));
    calendar_->setAccessibleName(QStringLiteral("Date"));
    calendar_->setLocale(QLocale(QLocale::English, QLocale::UnitedStates));
    calendar_->setVerticalHeaderFormat(QCalendarWidget::NoVerticalHeader);
    const auto [first, last] = range(date, today);
    calendar_->setDateRange(first, last);
    calendar_->setSelectedDate(date);
    column->addWidget(calendar_);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    auto* cancel = new QPushButton(QStringLiteral("Cancel"), this);
    cancel->setObjectName(QStringLiteral("dateCancelButton"));
    cancel->setProperty("variant", "text");
    auto* ok = new QPushButton(QStringLiteral("OK"), this);
    ok->setObjectName(QStringLiteral("dateOkButton"));
    ok->setProperty("variant", "text");
    ok->setDefault(true);
    buttons->addWidget(cancel);
    buttons->addWidget(ok);
    column->addLayout(buttons);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    // A double-click or Return on a day picks it.
    connect(calendar_, &QCalendarWidget::activated, this, &QDialog::accept);
    calendar_->setFocus();
}

std::pair<QDate, QDate> ExpenseDatePicker::range(const QDate& date, const QDate& today)
{
    QDate first(today.year() - 5, 1, 1);
    QDate last = today;
    if (date.isValid()) {
        first = std::min(first, date);
        last = std::max(last, date);
    }
    return {first, last};
}

QDate ExpenseDatePicker::selectedDate() const
{
    return calendar_->selectedDate();
}
