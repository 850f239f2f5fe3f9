/*
 * Builds the follow-up form, fills it from an existing follow-up or from defaults, and turns what
 * is entered into a FollowupEntry for the save callback. Date, time and priority live in members
 * that the date field, the time dialog and the priority chips write, while title, customer, notes
 * and the reminder switch are read from their widgets only when entry() runs. save() checks the
 * title and the date before handing off to RecordForm::storeAndLeave, and confirmDelete asks
 * before running the remove callback. Both check the saving flag, so a second press while one
 * write is running does nothing.
 */
#include "screens/followup/followup_editor_screen.h"

#include "core/ui/unreadable_marks.h"
#include "core/utils/unreadable_text.h"
#include "data/models/unreadable_rows.h"
#include "core/ui/field_error.h"
#include "core/state/when_ready.h"
#include "core/theme/app_theme.h"
#include "core/ui/chip.h"
#include "core/ui/confirm_dialog.h"
#include "core/ui/message_bar.h"
#include "core/ui/navigator.h"
#include "core/ui/top_bar.h"
#include "providers/provider_scope.h"
#include "screens/followup/followup_tabs.h"
#include "screens/followup/time_pick_dialog.h"
#include "core/ui/busy_button.h"
#include "core/ui/customer_picker_field.h"
#include "core/ui/date_field.h"
#include "core/ui/form_fields.h"
#include "core/ui/record_form.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPlainTextEdit>
#include <QScrollArea>
#include <QVBoxLayout>

namespace {

// The chip at index i stands for priorities[i], both in the exclusiveChips callback and in
// showPriority, so this order and the chip order must stay the same.
const FollowupPriority priorities[] = {FollowupPriority::low, FollowupPriority::medium, FollowupPriority::high};

// Only the first character of toText's name is raised; the rest keeps its case.
QString priorityLabel(FollowupPriority p)
{
    QString name = toText(p);
    name[0] = name[0].toUpper();
    return name;
}

} // namespace

QString FollowupEditorScreen::timeText(QTime time)
{
    // A fixed US English locale makes the text the same whatever the system locale is, e.g. 9:05
    // gives the 12-hour "9:05 AM".
    return QLocale(QLocale::English, QLocale::UnitedStates).toString(time, QLocale::ShortFormat);
}

FollowupEditorScreen::FollowupEditorScreen(ProviderScope& scope, Navigator& navigator,
                                           std::optional<Followup> followup, Save save, Remove remove,
                                           QWidget* parent)
    : QWidget(parent)
    , scope(scope)
    , navigator(navigator)
    , existing(std::move(followup))
    , saveCallback(std::move(save))
    , removeCallback(std::move(remove))
    , clock(scope.clock())
    , newId(FollowupBook::newFollowupId())
{
    setObjectName(QStringLiteral("followupEditorScreen"));
    // An existing follow-up starts at its own date in local time; a new one starts an hour (3600
    // s) after the clock, e.g. 14:20 gives 15:20.
    const QDateTime start = existing ? existing->followUpDate.toLocalTime() : clock().addSecs(3600).toLocalTime();
    date_ = start.date();
    // Seconds and milliseconds are dropped so the time is shown and saved to the minute: 15:20:37
    // becomes 15:20.
    time_ = QTime(start.time().hour(), start.time().minute());
    priority_ = existing ? existing->priority : FollowupPriority::medium;

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    const QString heading = existing ? QStringLiteral("Edit Reminder") : QStringLiteral("New Reminder");
    auto* bar = new TopBar(heading, this);
    // The delete action appears only when editing and a remove callback was given; a new follow-up
    // never gets one.
    if (existing && removeCallback) {
        auto* remove = RecordForm::barAction(QStringLiteral("deleteAction"), QStringLiteral("delete"),
                                             QStringLiteral("Delete"), AppTheme::active().accents.danger);
        connect(remove, &QPushButton::clicked, this, &FollowupEditorScreen::confirmDelete);
        bar->addAction(remove);
    }
    saveButton = RecordForm::addSaveAction(bar, this, [this] { this->save(); });
    layout->addWidget(bar);

    const RecordForm::Column form = RecordForm::scrollingColumn(QStringLiteral("followupForm"), heading, this);
    QWidget* page = form.page;
    QVBoxLayout* column = form.column;

    title = new QLineEdit(page);
    title->setObjectName(QStringLiteral("titleField"));
    title->setAccessibleName(QStringLiteral("Title"));
    titleError = FormFields::errorLine(QStringLiteral("titleError"), page);
    column->addWidget(FormFields::labelled(QStringLiteral("Title *"), title, page, titleError));

    customer = new CustomerPickerField(scope, {QStringLiteral("Customer (optional)"), QString()}, page);
    column->addWidget(customer);

    auto* when = new QHBoxLayout;
    when->setSpacing(12);
    dateField_ = new DateField(QStringLiteral("Date"), QStringLiteral("dateField"), date_, page);
    // date_ follows each pick, so entry() never has to read the field back.
    connect(dateField_, &DateField::picked, this, [this](QDate day) { date_ = day; });
    when->addWidget(dateField_, 1);
    timeButton_ = FormFields::boxButton(QStringLiteral("timeField"), QStringLiteral("schedule"), page);
    connect(timeButton_, &QPushButton::clicked, this, &FollowupEditorScreen::pickTime);
    when->addWidget(FormFields::labelled(QStringLiteral("Time"), timeButton_, page), 1);
    column->addLayout(when);

    auto* priorityBox = new QWidget(page);
    auto* priorityColumn = new QVBoxLayout(priorityBox);
    priorityColumn->setContentsMargins(0, 0, 0, 0);
    priorityColumn->setSpacing(6);
    auto* caption = new QLabel(QStringLiteral("Priority"), priorityBox);
    caption->setStyleSheet(QStringLiteral("QLabel { font-size: 13px; font-weight: 600; }"));
    priorityColumn->addWidget(caption);
    auto* chipRow = new QHBoxLayout;
    chipRow->setSpacing(6);
    // One chip per priority, appended in order, so chips[i] lines up with priorities[i].
    for (FollowupPriority p : priorities) {
        auto* chip = new Chip(priorityLabel(p), toText(p) + QStringLiteral("PriorityChip"), priorityBox);
        chipRow->addWidget(chip, 1);
        chips.append(chip);
    }
    // The callback gets the chosen index, stores its priority and repaints every chip.
    exclusiveChips(this, { chips.begin(), chips.end() }, [this](int i) {
        priority_ = priorities[i];
        showPriority();
    });
    priorityColumn->addLayout(chipRow);
    column->addWidget(priorityBox);

    notes = RecordForm::notesField(page);
    column->addWidget(FormFields::labelled(QStringLiteral("Notes (optional)"), notes, page));

    reminder = new QCheckBox(QStringLiteral("Enable notification reminder"), page);
    reminder->setObjectName(QStringLiteral("reminderSwitch"));
    column->addWidget(reminder);
    column->addStretch(1);

    RecordForm::finish(form);
    layout->addWidget(form.scroll, 1);

    // Date, time and priority were already taken from the follow-up above; only the widget-held
    // values are filled here.
    if (existing) {
        title->setText(existing->title);
        customer->setValue(existing->customerName);
        notes->setPlainText(existing->description);
        reminder->setChecked(existing->reminderEnabled);
        // The values that could not be read show empty and marked until the owner mends them.
        UnreadableMarks::show(existing->unreadableColumns, { { QStringLiteral("title"), title, titleError } });
        if (UnreadableRows::marks(*existing, QStringLiteral("follow_up_date")))
            dateField_->setError(UnreadableText::value());
    }
    // Both are called once here because otherwise they run only after a pick.
    showTime();
    showPriority();
    // Focusing the screen lands in the title field.
    setFocusProxy(title);
}

void FollowupEditorScreen::showPriority()
{
    // Only the chosen chip gets its priority colour as background and border, with onAccent text;
    // the others clear their style sheet back to the default look.
    for (int i = 0; i < chips.size(); ++i) {
        const bool chosen = priorities[i] == priority_;
        chips[i]->setChecked(chosen);
        const QColor colour = FollowupTabs::priorityColour(priorities[i]);
        chips[i]->setStyleSheet(chosen ? QStringLiteral("QPushButton { background: %1; color: %2; border: 1px solid %1; }")
                                             .arg(colour.name(), AppTheme::css(AppTheme::active().accents.onAccent))
                                       : QString());
    }
}

void FollowupEditorScreen::showTime()
{
    timeButton_->setText(timeText(time_));
    // The accessible name carries the time too, e.g. "Time: 9:05 AM".
    timeButton_->setAccessibleName(QStringLiteral("Time: ") + timeButton_->text());
}

void FollowupEditorScreen::pickTime()
{
    // The callback runs only on a pick, so closing the dialog without one leaves time_ as it was.
    TimePickDialog::pick(this, time_, [this](QTime picked) {
        time_ = picked;
        showTime();
    });
}

FollowupEntry FollowupEditorScreen::entry() const
{
    FollowupEntry e;
    // A new follow-up uses newId, drawn once in the constructor, so every entry() for it carries
    // the same id.
    e.id = existing ? existing->id : newId;
    e.title = title->text();
    e.customerName = customer->value();
    e.date = date_;
    e.time = time_;
    e.notes = notes->toPlainText();
    e.priority = priority_;
    e.reminderEnabled = reminder->isChecked();
    return e;
}

void FollowupEditorScreen::setSaving(bool on)
{
    // The flag also blocks confirmDelete and further saves until it is cleared.
    saving = on;
    saveButton->setBusy(on);
}

void FollowupEditorScreen::save()
{
    // A save already running ignores the press.
    if (saving)
        return;
    // A title of only spaces counts as empty; an empty error text clears any earlier "Required".
    const bool titled = !title->text().trimmed().isEmpty();
    FieldError::show(title, titleError, titled ? QString() : QStringLiteral("Required"));
    if (!titled) {
        title->setFocus();
        return;
    }
    // A time that could not be read is saved once a day is picked (a time too, or midnight).
    if (!date_.isValid()) {
        dateField_->setError(UnreadableText::value());
        dateField_->setFocus();
        return;
    }
    // storeAndLeave gets its future from saveCallback(entry()) and is handed setSaving to mark the
    // busy state; the first text prefixes the error shown to the user.
    RecordForm::storeAndLeave(
        this, navigator, [this] { return saveCallback(entry()); }, [this](bool on) { setSaving(on); },
        QStringLiteral("Failed to save reminder: "), "Saving a follow-up failed:");
}

void FollowupEditorScreen::confirmDelete()
{
    // Without a remove callback, or while a save runs, there is nothing to ask.
    if (!removeCallback || saving)
        return;
    ConfirmDialog::ask(this, QStringLiteral("Delete Reminder"), QStringLiteral("This cannot be undone."),
                       QStringLiteral("Delete"), AppTheme::active().accents.danger, [this](bool yes) {
                           // saving is checked again because a save may have started while the
                           // dialog was open.
                           if (!yes || saving)
                               return;
                           setSaving(true);
                           whenReady(
                               this, removeCallback(),
                               [this] {
                                   setSaving(false);
                                   // Pops only while this editor is still the top route, so a
                                   // screen pushed over it is not closed instead.
                                   if (navigator.currentRoute() == this)
                                       navigator.pop();
                               },
                               [this](const QString& error) {
                                   // On failure the editor stays open with the busy state cleared
                                   // and the error shown.
                                   setSaving(false);
                                   MessageBar::show(this, QStringLiteral("Delete failed: ") + error);
                               });
                       });
}
