#include "screens/staff/joining_date_dialog.h"

#include "core/theme/app_theme.h"

#include <QCalendarWidget>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

const QDate earliest(2000, 1, 1);

} // namespace

QDate JoiningDateDialog::firstDate(QDate current)
{
    return current.isValid() && current < earliest ? current : earliest;
}

QDate JoiningDateDialog::lastDate(QDate current, QDate today)
{
    return current.isValid() && current > today ? current : today;
}

JoiningDateDialog::JoiningDateDialog(QDate current, QDate today, QWidget* parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("joiningDateDialog"));
    setWindowTitle(QStringLiteral("Joining Date"));
    setAccessibleName(QStringLiteral("Joining Date"));
    setModal(true);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(20, 16, 20, 12);
    column->setSpacing(12);
    auto* heading = new QLabel(QStringLiteral("Joining Date"), this);
    heading->setProperty("role", "dialogTitle");
    column->addWidget(heading);

    calendar_ = new QCalendarWidget(this);
    calendar_->setObjectName(QStringLiteral("joiningDateCalendar"));
    calendar_->setAccessibleName(QStringLiteral("Joining Date"));
    calendar_->setFirstDayOfWeek(Qt::Monday);
    calendar_->setVerticalHeaderFormat(QCalendarWidget::NoVerticalHeader);
    calendar_->setLocale(QLocale(QLocale::English, QLocale::UnitedStates));
    calendar_->setDateRange(firstDate(current), lastDate(current, today));
    calendar_->setSelectedDate(current.isValid() ? current : today);
    column->addWidget(calendar_);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    auto* cancel = new QPushButton(QStringLiteral("Cancel"), this);
    cancel->setObjectName(QStringLiteral("cancelButton"));
    cancel->setProperty("variant", "text");
    auto* ok = new QPushButton(QStringLiteral("OK"), this);
    ok->setObjectName(QStringLiteral("okButton"));
    ok->setProperty("variant", "text");
    buttons->addWidget(cancel);
    buttons->addWidget(ok);
    column->addLayout(buttons);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    // Enter (or a double click) on a day picks it.
    connect(calendar_, &QCalendarWidget::activated, this, &QDialog::accept);
    calendar_->setFocus();
}

QDate JoiningDateDialog::selectedDate() const
{
    return calendar_->selectedDate();
}
