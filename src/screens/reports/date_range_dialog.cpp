/*
 * Builds a modal dialog with two calendars side by side, both limited to the minimum to maximum
 * bounds, and reads the chosen range straight back from them. Each selection change on either
 * calendar runs updateOk, which enables OK only while the last day is on or after the first. The
 * accepted handler closes the dialog only while OK is enabled, so firstDay and lastDay after
 * acceptance never form a reversed range.
 */
#include "screens/reports/date_range_dialog.h"

#include "ui/kit/range_calendar.h"

#include <QCalendarWidget>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

DateRangeDialog::DateRangeDialog(QDate first, QDate last, QDate minimum, QDate maximum, QWidget* parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("dateRangeDialog"));
    setWindowTitle(QStringLiteral("Select Date Range"));
    setModal(true);
    auto* column = new QVBoxLayout(this);
    auto* grid = new QGridLayout;
    auto makeCalendar = [&](const QString& name, const QString& caption, QDate day, int at) {
        auto* label = new QLabel(caption, this);
        label->setProperty("role", QStringLiteral("fieldLabel"));
        auto* calendar = new RangeCalendar(this);
        calendar->setObjectName(name);
        calendar->setAccessibleName(caption);
        calendar->setDateRange(minimum, maximum);
        calendar->setGridVisible(false);
        calendar->setVerticalHeaderFormat(QCalendarWidget::NoVerticalHeader);
        // The starting day is clamped into the bounds, so a first day before minimum opens on
        // minimum. std::clamp expects minimum not to lie after maximum.
        calendar->setSelectedDate(std::clamp(day, minimum, maximum));
        label->setBuddy(calendar);
        grid->addWidget(label, 0, at);
        grid->addWidget(calendar, 1, at);
        connect(calendar, &QCalendarWidget::selectionChanged, this, &DateRangeDialog::updateOk);
        return calendar;
    };
    firstPicker = makeCalendar(QStringLiteral("firstDayCalendar"), QStringLiteral("First day"), first, 0);
    lastPicker = makeCalendar(QStringLiteral("lastDayCalendar"), QStringLiteral("Last day"), last, 1);
    column->addLayout(grid);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    ok = buttons->button(QDialogButtonBox::Ok);
    ok->setObjectName(QStringLiteral("dateRangeOk"));
    buttons->button(QDialogButtonBox::Cancel)->setObjectName(QStringLiteral("dateRangeCancel"));
    // Accepting is gated on the same enabled state that updateOk sets, so no path through the
    // button box accepts a range whose last day precedes its first.
    connect(buttons, &QDialogButtonBox::accepted, this, [this] {
        if (ok->isEnabled())
            accept();
    });
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    column->addWidget(buttons);
    // Runs once after both calendars exist so OK starts in the right state for the days passed in;
    // for example, a first day of 10 March and a last day of 2 March opens with OK disabled.
    updateOk();
    firstPicker->setFocus();
}

QDate DateRangeDialog::firstDay() const
{
    return firstPicker->selectedDate();
}

QDate DateRangeDialog::lastDay() const
{
    return lastPicker->selectedDate();
}

void DateRangeDialog::updateOk()
{
    ok->setEnabled(lastDay() >= firstDay());
}
