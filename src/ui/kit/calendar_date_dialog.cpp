/*
 * Builds a modal date-picking dialog around a range-limited calendar and offers a one-call
 * asynchronous pick(). The constructor widens the allowed range to include the selected date
 * before selecting it. Cancel, OK and day activation are wired to reject and accept, and pick()
 * hands the chosen date to a callback on acceptance.
 */
#include "ui/kit/calendar_date_dialog.h"

#include "ui/theme/app_theme.h"
#include "ui/kit/range_calendar.h"

#include <QCalendarWidget>
#include <QHBoxLayout>
#include <QLabel>
#include <QLocale>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

// Stretches only the end the date lies beyond: days 10 to 20 with shown day 25 become 10 to 25; an
// invalid end is replaced by shown, so an empty range becomes shown to shown.
CalendarDateDialog::Range CalendarDateDialog::widened(Range range, QDate shown)
{
    if (!shown.isValid())
        return range;
    if (!range.first.isValid() || shown < range.first)
        range.first = shown;
    if (!range.last.isValid() || shown > range.last)
        range.last = shown;
    return range;
}

CalendarDateDialog::CalendarDateDialog(const QString& title, const QString& name, Range range, QDate shown,
                                       QDate fallback, QWidget* parent)
    : QDialog(parent)
{
    setObjectName(name + QStringLiteral("Dialog"));
    setWindowTitle(title);
    setAccessibleName(title);
    setModal(true);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(20, 16, 20, 12);
    column->setSpacing(12);
    auto* heading = new QLabel(title, this);
    heading->setObjectName(name + QStringLiteral("Title"));
    heading->setProperty("role", "dialogTitle");
    heading->setFont(AppTheme::active().font(TextStyle::TitleLarge));
    column->addWidget(heading);

    calendar_ = new RangeCalendar(this);
    calendar_->setObjectName(name + QStringLiteral("Calendar"));
    calendar_->setAccessibleName(title);
    calendar_->setFirstDayOfWeek(Qt::Monday);
    calendar_->setVerticalHeaderFormat(QCalendarWidget::NoVerticalHeader);
    // A fixed English (US) locale, whatever the system's, for the calendar's month and day names.
    calendar_->setLocale(QLocale(QLocale::English, QLocale::UnitedStates));
    const QDate selected = shown.isValid() ? shown : fallback;
    const Range offered = widened(range, selected);
    // The range is set before the date is selected, so the selection is never pulled to an edge.
    calendar_->setDateRange(offered.first, offered.last);
    calendar_->setSelectedDate(selected);
    column->addWidget(calendar_);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    auto* cancel = new QPushButton(QStringLiteral("Cancel"), this);
    cancel->setObjectName(QStringLiteral("cancelButton"));
    cancel->setAccessibleName(QStringLiteral("Cancel"));
    cancel->setProperty("variant", "text");
    ok_ = new QPushButton(QStringLiteral("OK"), this);
    ok_->setObjectName(QStringLiteral("okButton"));
    ok_->setAccessibleName(QStringLiteral("OK"));
    ok_->setProperty("variant", "text");
    ok_->setDefault(true);
    buttons->addWidget(cancel);
    buttons->addWidget(ok_);
    column->addLayout(buttons);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(ok_, &QPushButton::clicked, this, &QDialog::accept);
    // activated fires on Enter or a double click on a day, so either picks it like OK.
    connect(calendar_, &QCalendarWidget::activated, this, &QDialog::accept);
    calendar_->setFocus();
}

CalendarDateDialog* CalendarDateDialog::pick(QWidget* parent, const QString& title, const QString& name,
                                             Range range, QDate shown, std::function<void(QDate)> picked)
{
    auto* dialog = new CalendarDateDialog(title, name, range, shown, shown, parent);
    // The dialog deletes itself once closed, so the returned pointer is good only while it is
    // open.
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    QPointer<QWidget> guard(parent);
    // The guard is a QPointer, nulled when parent is destroyed, so the callback never runs for a
    // gone parent.
    connect(dialog, &QDialog::accepted, dialog, [guard, dialog, picked = std::move(picked)] {
        if (guard)
            picked(dialog->selectedDate());
    });
    // open() shows the dialog window-modally and returns at once.
    dialog->open();
    return dialog;
}

QDate CalendarDateDialog::selectedDate() const
{
    return calendar_->selectedDate();
}
