/*
 * Runs the add and edit form for one holiday. The constructor fills the fields either from the
 * existing holiday or from defaults: 1 January of the year, with recurring on. submit first checks
 * the name and the extra percent. It then hands entry() to the write callback and stays busy until
 * the callback settles. The chosen day is kept in date_ and shown as the date button's text, and
 * pickDate limits the calendar to the dialog's year.
 */
#include "screens/staff/holiday_form_dialog.h"

#include "ui/kit/field_error.h"
#include "ui/theme/app_theme.h"
#include "ui/kit/calendar_date_dialog.h"
#include "ui/kit/dialog_frame.h"
#include "ui/kit/unreadable_marks.h"
#include "ui/kit/visible_lines.h"
#include "core/utils/money.h"
#include "ui/kit/affix_line_edit.h"
#include "ui/kit/busy_button.h"
#include "ui/kit/form_fields.h"
#include "screens/staff/staff_form.h"
#include "screens/staff/staff_look.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QRegularExpression>
#include <QVBoxLayout>

HolidayFormDialog::HolidayFormDialog(int year, std::optional<Holiday> holiday, RecordWrite<HolidayEntry> write,
                                     QWidget* parent)
    : QDialog(parent)
    , year(year)
    , existing(std::move(holiday))
    , write(std::move(write))
{
    setObjectName(QStringLiteral("holidayFormDialog"));
    const QString title = existing ? QStringLiteral("Edit Holiday") : QStringLiteral("Add Holiday");
    setWindowTitle(title);
    // A new holiday starts on 1 January of the given year; an edited one keeps its own stored
    // date.
    date_ = existing ? existing->date : QDate(year, 1, 1);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(24, 20, 24, 16);
    column->setSpacing(12);
    auto* heading = new QLabel(title, this);
    heading->setFont(AppTheme::active().font(TextStyle::TitleLarge));
    column->addWidget(heading);

    name = new QLineEdit(existing ? existing->name : QString(), this);
    name->setObjectName(QStringLiteral("holidayNameField"));
    name->setAccessibleName(QStringLiteral("Holiday Name"));
    error = FormFields::errorLine(QStringLiteral("holidayNameError"), this);
    // Editing the name hides its error line at once.
    connect(name, &QLineEdit::textEdited, error, &QWidget::hide);
    column->addWidget(FormFields::labelled(QStringLiteral("Holiday Name *"), name, this, error));

    dateField = FormFields::boxButton(QStringLiteral("holidayDateButton"), QStringLiteral("calendar_today"), this);
    connect(dateField, &QPushButton::clicked, this, &HolidayFormDialog::pickDate);
    column->addWidget(FormFields::labelled(QStringLiteral("Date"), dateField, this));

    recurring = new QCheckBox(QStringLiteral("Recurring Every Year"), this);
    recurring->setObjectName(QStringLiteral("holidayRecurringSwitch"));
    // New holidays start as recurring.
    recurring->setChecked(existing ? existing->isRecurringYearly : true);
    column->addWidget(recurring);

    extra = new AffixLineEdit(this);
    extra->setObjectName(QStringLiteral("holidayExtraField"));
    extra->setAccessibleName(QStringLiteral("Extra Salary % (if staff works)"));
    extra->setPlaceholderText(QStringLiteral("e.g. 150 for 1.5×"));
    extra->setSuffix(QStringLiteral("%"));
    extra->setInputMethodHints(Qt::ImhFormattedNumbersOnly);
    // The stored percent with up to two decimals, so that saving untouched keeps it.
    if (existing)
        extra->setText(StaffForm::percentText(existing->overtimePercent));
    // Only the name and extra fields get error lines; notes is never validated.
    extraError_ = FormFields::errorLine(QStringLiteral("holidayExtraError"), this);
    // Each edit calls FieldError::show with an empty message for the extra field.
    connect(extra, &QLineEdit::textEdited, extraError_, [this] { FieldError::show(extra, extraError_, {}); });
    column->addWidget(FormFields::labelled(QStringLiteral("Extra Salary % (if staff works)"), extra, this, extraError_));

    notes = new QPlainTextEdit(existing ? existing->notes : QString(), this);
    notes->setObjectName(QStringLiteral("holidayNotesField"));
    notes->setAccessibleName(QStringLiteral("Notes"));
    // Tab moves focus on instead of typing a tab into the notes.
    notes->setTabChangesFocus(true);
    keepVisibleLines(notes, 2);
    column->addWidget(FormFields::labelled(QStringLiteral("Notes"), notes, this));

    auto* actions = new QHBoxLayout;
    actions->addStretch(1);
    cancelButton_ = new QPushButton(QStringLiteral("Cancel"), this);
    cancelButton_->setObjectName(QStringLiteral("cancelHolidayButton"));
    cancelButton_->setProperty("variant", "text");
    saveButton_ = new BusyButton(QStringLiteral("Save"), this);
    saveButton_->setObjectName(QStringLiteral("saveHolidayButton"));
    actions->addWidget(cancelButton_);
    actions->addWidget(saveButton_);
    column->addLayout(actions);
    DialogFrame::scrollBody(this);
    connect(cancelButton_, &QPushButton::clicked, this, &QDialog::reject);
    connect(saveButton_, &QPushButton::clicked, this, &HolidayFormDialog::submit);
    setMinimumWidth(420);
    // Runs after dateField exists, giving the button its first text and accessible name.
    showDate();
    // A holiday read with values that could not be read opens with those fields empty and marked.
    if (existing)
        UnreadableMarks::show(existing->unreadableColumns, { { QStringLiteral("name"), name, error },
                                                             { QStringLiteral("overtime_percent"), extra, nullptr },
                                                             { QStringLiteral("notes"), notes, nullptr } });
    name->setFocus();
}

bool HolidayFormDialog::extraFits(const QString& text)
{
    // ASCII digits: \d would let other scripts' digits through, which no number reads.
    static const QRegularExpression whole(QStringLiteral("^[0-9]{0,3}(\\.[0-9]{0,2})?$"));
    Q_ASSERT(whole.isValid());
    // Spaces around the text are trimmed first; for example, "150", " 12.5 ", ".5" and "" match,
    // while "1000" and "1.234" do not.
    return whole.match(text.trimmed()).hasMatch();
}

QString HolidayFormDialog::extraInvalidMessage()
{
    return QStringLiteral("Enter a valid percentage");
}

void HolidayFormDialog::setDate(const QDate& day)
{
    date_ = day;
    showDate();
}

void HolidayFormDialog::showDate()
{
    // A fixed English (US) locale, so the weekday and month names do not follow the system
    // language.
    dateField->setText(QLocale(QLocale::English, QLocale::UnitedStates).toString(date_, QStringLiteral("ddd, d MMM yyyy")));
    dateField->setAccessibleName(QStringLiteral("Date: ") + dateField->text());
}

void HolidayFormDialog::pickDate()
{
    // The calendar runs from 1 January to 31 December of the form's year, so a holiday cannot be
    // moved to another year here.
    CalendarDateDialog::pick(this, QStringLiteral("Date"), QStringLiteral("holidayDate"),
                             { QDate(year, 1, 1), QDate(year, 12, 31) }, date_, [this](QDate day) { setDate(day); });
}

void HolidayFormDialog::setSaving(bool busy)
{
    // While busy, submit returns early and Cancel is disabled.
    saving = busy;
    saveButton_->setBusy(busy);
    cancelButton_->setEnabled(!busy);
}

HolidayEntry HolidayFormDialog::entry() const
{
    HolidayEntry entry;
    entry.name = name->text();
    entry.date = date_;
    entry.recurringYearly = recurring->isChecked();
    // The extra percent goes on as raw text; submit has already checked it with extraFits.
    entry.extraPercent = extra->text();
    entry.notes = notes->toPlainText();
    return entry;
}

void HolidayFormDialog::submit()
{
    // A second press while a write is pending is ignored here.
    if (saving)
        return;
    // A name made only of spaces counts as empty.
    if (name->text().trimmed().isEmpty()) {
        FieldError::show(name, error, QStringLiteral("Required"));
        name->setFocus();
        return;
    }
    if (!extraFits(extra->text())) {
        FieldError::show(extra, extraError_, extraInvalidMessage());
        extra->setFocus();
        return;
    }
    setSaving(true);
    // The write may settle after the dialog has been deleted; the guard then makes the callback do
    // nothing.
    QPointer<HolidayFormDialog> self(this);
    write(entry(), [self](std::optional<QString> failure) {
        if (!self)
            return;
        self->setSaving(false);
        // On failure the dialog stays open with its values and a working Save button; the
        // failure's text is not shown here.
        if (!failure)
            self->accept();
    });
}
