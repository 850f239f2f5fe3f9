/*
 * Builds and runs the Add Leave Request form for one staff member. The from and to dates are plain
 * fields kept in order by setFrom and setTo, and every change goes through showDays, which
 * rewrites both date buttons and the day count. The calendar buttons open CalendarDateDialog
 * pickers whose callbacks feed back into setFrom or setTo. Submit builds a LeaveEntry from the
 * form, calls the injected write with a completion callback and keeps the buttons busy until that
 * callback runs; the dialog accepts only when the write reports no error.
 */
#include "screens/staff/leave_form_dialog.h"

#include "ui/theme/app_theme.h"
#include "ui/kit/calendar_date_dialog.h"
#include "ui/kit/combo_label.h"
#include "ui/kit/dialog_frame.h"
#include "ui/kit/visible_lines.h"
#include "ui/kit/busy_button.h"
#include "ui/kit/form_fields.h"
#include "screens/staff/staff_look.h"
#include "screens/staff/staff_record_labels.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLocale>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

QString dayText(const QDate& day)
{
    // A fixed US English locale with "d MMM yyyy" keeps the button text the same whatever the
    // system locale is.
    return QLocale(QLocale::English, QLocale::UnitedStates).toString(day, QStringLiteral("d MMM yyyy"));
}

} // namespace

LeaveFormDialog::LeaveFormDialog(const Staff& staff, Clock clock, RecordWrite<LeaveEntry> write, QWidget* parent)
    : QDialog(parent)
    , staff(staff)
    , clock(std::move(clock))
    , write(std::move(write))
{
    setObjectName(QStringLiteral("leaveFormDialog"));
    setWindowTitle(QStringLiteral("Add Leave Request"));
    // Both ends start on the clock's local today, a one-day leave. They must be set before
    // showDays runs at the end of the constructor.
    from = to = this->clock().toLocalTime().date();
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(24, 20, 24, 16);
    column->setSpacing(12);
    auto* heading = new QLabel(QStringLiteral("Add Leave Request"), this);
    heading->setFont(AppTheme::active().font(TextStyle::TitleLarge));
    column->addWidget(heading);

    type = new QComboBox(this);
    type->setObjectName(QStringLiteral("leaveTypeBox"));
    nameComboAfterLabel(type, QStringLiteral("Leave Type"));
    // The item data holds the enum as an int, and entry() casts currentData back to LeaveType, so
    // the two must stay in step.
    for (LeaveType entry : StaffRecordLabels::leaveTypes)
        type->addItem(StaffRecordLabels::label(entry), int(entry));
    column->addWidget(FormFields::labelled(QStringLiteral("Leave Type"), type, this));

    fromField = FormFields::boxButton(QStringLiteral("leaveFromButton"), QStringLiteral("calendar_today"), this);
    fromField->setAccessibleName(QStringLiteral("From"));
    toField = FormFields::boxButton(QStringLiteral("leaveToButton"), QStringLiteral("calendar_today"), this);
    toField->setAccessibleName(QStringLiteral("To"));
    connect(fromField, &QPushButton::clicked, this, &LeaveFormDialog::pickFrom);
    connect(toField, &QPushButton::clicked, this, &LeaveFormDialog::pickTo);
    auto* range = new QHBoxLayout;
    range->setSpacing(12);
    range->addWidget(FormFields::labelled(QStringLiteral("From"), fromField, this), 1);
    range->addWidget(FormFields::labelled(QStringLiteral("To"), toField, this), 1);
    column->addLayout(range);

    days = new QLabel(this);
    days->setObjectName(QStringLiteral("leaveDaysLabel"));
    AppTheme::followSheet(days, [](const ThemeData& t) { return QStringLiteral("QLabel { color: %1; font-weight: 600; }").arg(t.primaryInk.name()); });
    column->addWidget(days);

    reason = new QPlainTextEdit(this);
    reason->setObjectName(QStringLiteral("leaveReasonField"));
    reason->setAccessibleName(QStringLiteral("Reason"));
    reason->setTabChangesFocus(true);
    keepVisibleLines(reason, 2);
    column->addWidget(FormFields::labelled(QStringLiteral("Reason"), reason, this));

    auto* actions = new QHBoxLayout;
    actions->addStretch(1);
    cancelButton_ = new QPushButton(QStringLiteral("Cancel"), this);
    cancelButton_->setObjectName(QStringLiteral("cancelLeaveButton"));
    cancelButton_->setProperty("variant", "text");
    submitButton_ = new BusyButton(QStringLiteral("Submit"), this);
    submitButton_->setObjectName(QStringLiteral("submitLeaveButton"));
    actions->addWidget(cancelButton_);
    actions->addWidget(submitButton_);
    column->addLayout(actions);
    DialogFrame::scrollBody(this);
    connect(cancelButton_, &QPushButton::clicked, this, &QDialog::reject);
    connect(submitButton_, &QPushButton::clicked, this, &LeaveFormDialog::submit);
    setMinimumWidth(420);
    // showDays writes into fromField, toField and days, so it can only run after all three exist.
    showDays();
    // The reason is what is typed; a drop-down that opened focused would be changed by a stray key.
    reason->setFocus();
}

void LeaveFormDialog::setFrom(const QDate& day)
{
    // Moving from past to drags to along with it, which keeps to never before from: if to was
    // three days before the new from, both end up on the new from.
    from = day;
    if (to < from)
        to = from;
    showDays();
}

void LeaveFormDialog::setTo(const QDate& day)
{
    // A day earlier than from is clamped up to from, so the range never inverts even if the picker
    // offered an earlier day.
    to = std::max(day, from);
    showDays();
}

void LeaveFormDialog::pickFrom()
{
    // From may be any day from the start of last year to the end of next year, counted from the
    // clock's current year, and the picker opens on the current from.
    const int year = clock().toLocalTime().date().year();
    CalendarDateDialog::pick(this, QStringLiteral("From"), QStringLiteral("leaveFrom"),
                             { QDate(year - 1, 1, 1), QDate(year + 1, 12, 31) }, from, [this](QDate day) { setFrom(day); });
}

void LeaveFormDialog::pickTo()
{
    // To's picker starts at from, so the calendar itself offers no earlier day; setTo still clamps
    // as well.
    const int year = clock().toLocalTime().date().year();
    CalendarDateDialog::pick(this, QStringLiteral("To"), QStringLiteral("leaveTo"), { from, QDate(year + 1, 12, 31) }, to,
                             [this](QDate day) { setTo(day); });
}

void LeaveFormDialog::showDays()
{
    fromField->setText(dayText(from));
    toField->setText(dayText(to));
    // A temporary StaffLeave supplies the count, so the form and the leave tile get their day
    // totals from the same days() method.
    StaffLeave span;
    span.fromDate = from;
    span.toDate = to;
    days->setText(QString::number(span.days()) + QStringLiteral(" day(s)"));
}

void LeaveFormDialog::setSaving(bool busy)
{
    // saving is what submit checks to refuse a second write while one is pending.
    saving = busy;
    submitButton_->setBusy(busy);
    cancelButton_->setEnabled(!busy);
}

LeaveEntry LeaveFormDialog::entry() const
{
    LeaveEntry entry;
    entry.staffId = staff.id;
    entry.staffName = staff.name;
    entry.type = LeaveType(type->currentData().toInt());
    entry.from = from;
    entry.to = to;
    entry.reason = reason->toPlainText();
    return entry;
}

void LeaveFormDialog::submit()
{
    // A second press while a write is still running is ignored, so one submit sends at most one
    // entry.
    if (saving)
        return;
    setSaving(true);
    // The write may call back after the dialog is gone; QPointer then reads null and the callback
    // returns without touching freed memory.
    QPointer<LeaveFormDialog> self(this);
    write(entry(), [self](std::optional<QString> error) {
        if (!self)
            return;
        // On an error the dialog stays open with both buttons working again so the entry can be
        // sent again; the error text is not shown here.
        self->setSaving(false);
        if (!error)
            self->accept();
    });
}
