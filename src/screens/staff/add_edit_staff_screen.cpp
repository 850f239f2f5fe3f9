/*
 * Form that adds a staff member, or edits the one passed in, and saves the result through the
 * StaffOffice extension before popping itself. The role, photo path, joining date, working days
 * and documents live in members seeded from the existing record, and each show* method redraws its
 * part of the form from those members. The text fields are read straight from their widgets when
 * entry() builds the StaffEntry. Photos and documents come through an ImagePicker and are copied
 * into the program's own folders by PictureStore before they are recorded. save() checks the name
 * and the salary, marks the screen busy and clears that state on either outcome.
 */
#include "screens/staff/add_edit_staff_screen.h"

#include "ui/kit/amount_field.h"
#include "ui/kit/field_error.h"
#include "core/state/when_ready.h"
#include "ui/theme/app_theme.h"
#include "ui/kit/card.h"
#include "ui/kit/chip.h"
#include "ui/kit/flow_layout.h"
#include "ui/kit/message_bar.h"
#include "ui/kit/navigator.h"
#include "ui/kit/top_bar.h"
#include "ui/kit/unreadable_marks.h"
#include "core/utils/own_files.h"
#include "core/utils/shown_text.h"
#include "services/picture_store.h"
#include "platform/image_picker.h"
#include "providers/provider_scope.h"
#include "providers/staff_office.h"
#include "providers/staff_providers.h"
#include "ui/kit/affix_line_edit.h"
#include "ui/kit/busy_button.h"
#include "ui/kit/material_icon.h"
#include "ui/kit/form_fields.h"
#include "screens/staff/add_document_dialog.h"
#include "screens/staff/joining_date_dialog.h"
#include "screens/staff/staff_form.h"
#include "screens/staff/staff_look.h"
#include "screens/staff/staff_photo_button.h"
#include "ui/kit/record_form.h"

#include <QComboBox>
#include <QDebug>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// Passed as the quality and width arguments of pickImage: documents get a larger width and quality
// (1200, 85) than staff photos (400, 80).
constexpr int photoQuality = 80;
constexpr int photoWidth = 400;
constexpr int documentQuality = 85;
constexpr int documentWidth = 1200;

// Creates any widget type that takes a parent, setting its object name and its accessible name in
// one call.
template <typename Field>
Field* makeField(const QString& objectName, const QString& accessible, QWidget* parent)
{
    auto* field = new Field(parent);
    field->setObjectName(objectName);
    field->setAccessibleName(accessible);
    return field;
}

// Small bold caption in the theme's secondary text colour. The sheet is built from ThemeData
// through followSheet instead of being fixed once.
QLabel* caption(const QString& text, QWidget* parent)
{
    auto* label = new QLabel(text, parent);
    AppTheme::followSheet(label, [](const ThemeData& t) { return QStringLiteral("QLabel { color: %1; font-size: 12px; font-weight: 600; }").arg(t.secondaryText.name()); });
    return label;
}

// Card whose first row is its caption, with 12 px between rows. The title doubles as the card's
// accessible name.
Card* captionedCard(const QString& title)
{
    auto* card = new Card;
    card->setAccessibleName(title);
    card->contentLayout()->setSpacing(12);
    card->contentLayout()->addWidget(caption(title, card));
    return card;
}

// The height fits the given number of lines plus 32 px. For example, a line spacing of 17 with 3
// lines gives 17 * 3 + 32 = 83 px. Tab moves focus on instead of typing a tab character.
QPlainTextEdit* textBox(const QString& objectName, const QString& accessible, int lines, QWidget* parent)
{
    auto* box = makeField<QPlainTextEdit>(objectName, accessible, parent);
    box->setTabChangesFocus(true);
    box->setFixedHeight(box->fontMetrics().lineSpacing() * lines + 32);
    return box;
}

} // namespace

AddEditStaffScreen::AddEditStaffScreen(ProviderScope& scope, Navigator& navigator, std::optional<Staff> staff,
                                       QWidget* parent)
    : QWidget(parent)
    , scope(scope)
    , navigator(navigator)
    , existing(std::move(staff))
{
    setObjectName(QStringLiteral("addEditStaffScreen"));
    // This state is copied before the cards are built, because buildBasicCard reads role_ and the
    // photo button is given photo.
    if (existing) {
        role_ = existing->role;
        photo = existing->photoPath;
        joining = existing->joiningDate;
        days = existing->workingDays;
        docs = existing->documents;
    }

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    auto* bar = new TopBar(existing ? QStringLiteral("Edit Staff") : QStringLiteral("Add Staff Member"), this);
    // The top bar's save action calls the same save() as the button at the bottom, and setSaving
    // enables and disables the two together.
    saveAction = RecordForm::addTextSaveAction(bar, this, [this] { save(); }, Qt::WindowShortcut);
    layout->addWidget(bar);

    auto* scroll = new QScrollArea(this);
    scroll->setObjectName(QStringLiteral("staffForm"));
    scroll->setAccessibleName(existing ? QStringLiteral("Edit Staff") : QStringLiteral("Add Staff Member"));
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    auto* page = new QWidget;
    auto* column = new QVBoxLayout(page);
    column->setContentsMargins(16, 16, 16, 24);
    column->setSpacing(16);

    photoButton = new StaffPhotoButton(page);
    photoButton->setPhotoPath(photo);
    connect(photoButton, &QAbstractButton::clicked, this, &AddEditStaffScreen::pickPhoto);
    column->addWidget(photoButton, 0, Qt::AlignHCenter);
    column->addWidget(buildBasicCard());
    column->addWidget(buildContactCard());
    column->addWidget(buildEmploymentCard());
    column->addWidget(buildNotesCard());
    column->addWidget(buildDaysCard());
    column->addWidget(buildDocumentsCard());
    saveButton = new BusyButton(existing ? QStringLiteral("Update Staff") : QStringLiteral("Add Staff Member"), page);
    saveButton->setObjectName(QStringLiteral("saveStaffButton"));
    saveButton->setFixedHeight(52);
    connect(saveButton, &QPushButton::clicked, this, &AddEditStaffScreen::save);
    column->addWidget(saveButton);
    column->addStretch(1);

    scroll->setWidget(RecordForm::centred(page));
    layout->addWidget(scroll, 1);

    // These calls run only after every card exists, because they write into the joining button,
    // the day chips and the document column built above.
    showJoiningDate();
    showDays();
    showDocuments();
    // A member read with values that could not be read opens with those fields empty and marked.
    if (existing)
        UnreadableMarks::show(existing->unreadableColumns,
                              { { QStringLiteral("name"), nameField, nameError },
                                { QStringLiteral("phone"), phoneField, nullptr },
                                { QStringLiteral("email"), emailField, nullptr },
                                { QStringLiteral("address"), addressField, nullptr },
                                { QStringLiteral("salary"), salaryField, salaryError },
                                { QStringLiteral("notes"), notesField, nullptr } });
    // The focus is placed again from showEvent, after the navigator has set its own.
    nameField->setFocus();
}

AddEditStaffScreen::~AddEditStaffScreen() = default;

QWidget* AddEditStaffScreen::buildBasicCard()
{
    Card* card = captionedCard(QStringLiteral("Basic Info"));
    nameField = makeField<QLineEdit>(QStringLiteral("nameField"), QStringLiteral("Full Name"), card);
    nameError = new QLabel(card);
    nameError->setObjectName(QStringLiteral("nameError"));
    nameError->setProperty("role", "fieldError");
    nameError->hide();
    card->contentLayout()->addWidget(FormFields::labelled(QStringLiteral("Full Name *"), nameField, card, nameError));

    // The placeholder shows while the index is -1. roleEntries is given the current role, and
    // findText returns -1 for a text that is not listed, which leaves the box on its placeholder.
    roleBox = makeField<QComboBox>(QStringLiteral("roleBox"), QStringLiteral("Role"), card);
    roleBox->setPlaceholderText(QStringLiteral("Select role"));
    roleBox->addItems(StaffForm::roleEntries(role_));
    roleBox->setCurrentIndex(role_.isEmpty() ? -1 : roleBox->findText(role_));
    // Only a user's pick (activated) writes role_, so index changes made in code never overwrite
    // the stored role.
    connect(roleBox, &QComboBox::activated, this, [this](int row) { role_ = roleBox->itemText(row); });
    card->contentLayout()->addWidget(FormFields::labelled(QStringLiteral("Role"), roleBox, card));

    if (existing)
        nameField->setText(existing->name);
    return card;
}

QWidget* AddEditStaffScreen::buildContactCard()
{
    Card* card = captionedCard(QStringLiteral("Contact Info"));
    phoneField = makeField<QLineEdit>(QStringLiteral("phoneField"), QStringLiteral("Mobile Number"), card);
    // The hints only steer input methods; they do not check the text, so phone and email are
    // stored as typed.
    phoneField->setInputMethodHints(Qt::ImhDialableCharactersOnly);
    emailField = makeField<QLineEdit>(QStringLiteral("emailField"), QStringLiteral("Email"), card);
    emailField->setInputMethodHints(Qt::ImhEmailCharactersOnly);
    addressField = textBox(QStringLiteral("addressField"), QStringLiteral("Address"), 2, card);
    card->contentLayout()->addWidget(FormFields::labelled(QStringLiteral("Mobile Number"), phoneField, card));
    card->contentLayout()->addWidget(FormFields::labelled(QStringLiteral("Email"), emailField, card));
    card->contentLayout()->addWidget(FormFields::labelled(QStringLiteral("Address"), addressField, card));
    if (existing) {
        phoneField->setText(existing->phone);
        emailField->setText(existing->email);
        // A text box lays out all it holds: a long stored text shows cut, and the save keeps
        // the stored one while the box is left as shown.
        addressField->setPlainText(shownBlock(existing->address));
    }
    return card;
}

QWidget* AddEditStaffScreen::buildEmploymentCard()
{
    Card* card = captionedCard(QStringLiteral("Employment Info"));
    auto* dateRow = new QWidget(card);
    auto* row = new QHBoxLayout(dateRow);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(4);
    joiningButton = new QPushButton(dateRow);
    joiningButton->setObjectName(QStringLiteral("joiningDateButton"));
    joiningButton->setProperty("variant", "text");
    joiningButton->setIcon(MaterialIcon::icon(QStringLiteral("calendar_today"), MaterialIcon::Variant::Outlined, 20, &ThemeData::primaryInk));
    joiningButton->setStyleSheet(QStringLiteral("QPushButton { text-align: left; }"));
    connect(joiningButton, &QPushButton::clicked, this, &AddEditStaffScreen::pickJoiningDate);
    row->addWidget(joiningButton, 1);
    clearJoiningButton = new QToolButton(dateRow);
    clearJoiningButton->setObjectName(QStringLiteral("clearJoiningDateButton"));
    clearJoiningButton->setIcon(MaterialIcon::icon(QStringLiteral("close"), MaterialIcon::Variant::Outlined, 18, &ColorScheme::onSurfaceVariant));
    clearJoiningButton->setAutoRaise(true);
    clearJoiningButton->setToolTip(QStringLiteral("Clear Joining Date"));
    clearJoiningButton->setAccessibleName(QStringLiteral("Clear Joining Date"));
    connect(clearJoiningButton, &QToolButton::clicked, this, &AddEditStaffScreen::clearJoiningDate);
    row->addWidget(clearJoiningButton);
    card->contentLayout()->addWidget(dateRow);

    salaryField = makeField<AffixLineEdit>(QStringLiteral("salaryField"), QStringLiteral("Monthly Salary"), card);
    salaryField->setPrefix(QStringLiteral("₹ "));
    salaryField->setInputMethodHints(Qt::ImhFormattedNumbersOnly);
    if (existing)
        salaryField->setText(StaffForm::salaryText(existing->salary));
    salaryError = FormFields::errorLine(QStringLiteral("salaryError"), card);
    card->contentLayout()->addWidget(FormFields::labelled(QStringLiteral("Monthly Salary (₹)"), salaryField, card, salaryError));
    return card;
}

QWidget* AddEditStaffScreen::buildNotesCard()
{
    auto* card = new Card;
    card->setAccessibleName(QStringLiteral("Notes"));
    notesField = textBox(QStringLiteral("notesField"), QStringLiteral("Notes"), 3, card);
    notesField->setPlaceholderText(QStringLiteral("Any additional notes..."));
    notesField->setStyleSheet(QStringLiteral("QPlainTextEdit, QPlainTextEdit:focus { border: none; background: transparent; }"));
    if (existing)
        notesField->setPlainText(shownBlock(existing->notes));
    card->contentLayout()->addWidget(FormFields::labelled(QStringLiteral("Notes"), notesField, card));
    return card;
}

QWidget* AddEditStaffScreen::buildDaysCard()
{
    Card* card = captionedCard(QStringLiteral("Working Days"));
    auto* chips = new QWidget(card);
    auto* flow = new FlowLayout(chips);
    flow->setContentsMargins(0, 0, 0, 0);
    const QStringList& labels = StaffForm::dayLabels();
    // Days are numbered 1 to 7 and the labels are indexed from 0, so chip n shows labels[n - 1]
    // and takes the object name dayChipn.
    for (int day = 1; day <= 7; ++day) {
        auto* chip = new Chip(labels[day - 1], QStringLiteral("dayChip%1").arg(day), chips);
        connect(chip, &Chip::toggled, this, [this, day](bool on) {
            // withDay returns the updated set, and showDays then brings every chip and the
            // empty-days label into line with it.
            days = StaffForm::withDay(days, day, on);
            showDays();
        });
        flow->addWidget(chip);
        dayChips.append(chip);
    }
    card->contentLayout()->addWidget(chips);
    noDaysLabel = new QLabel(QStringLiteral("No working days selected"), card);
    noDaysLabel->setObjectName(QStringLiteral("noWorkingDaysLabel"));
    noDaysLabel->setProperty("role", "fieldError");
    card->contentLayout()->addWidget(noDaysLabel);
    return card;
}

QWidget* AddEditStaffScreen::buildDocumentsCard()
{
    auto* card = new Card;
    card->setAccessibleName(QStringLiteral("Documents"));
    card->contentLayout()->setSpacing(8);
    auto* heading = new QHBoxLayout;
    heading->addWidget(caption(QStringLiteral("Documents"), card), 1);
    auto* add = new QPushButton(QStringLiteral("Add"), card);
    add->setObjectName(QStringLiteral("addDocumentButton"));
    add->setAccessibleName(QStringLiteral("Add Document"));
    add->setProperty("variant", "text");
    add->setIcon(MaterialIcon::icon(QStringLiteral("attach_file"), MaterialIcon::Variant::Outlined, 18, &ThemeData::primaryInk));
    connect(add, &QPushButton::clicked, this, &AddEditStaffScreen::addDocument);
    heading->addWidget(add);
    card->contentLayout()->addLayout(heading);
    documentRows = new QWidget(card);
    documentColumn = new QVBoxLayout(documentRows);
    documentColumn->setContentsMargins(0, 0, 0, 0);
    documentColumn->setSpacing(4);
    card->contentLayout()->addWidget(documentRows);
    return card;
}

void AddEditStaffScreen::showJoiningDate()
{
    // A fixed English (US) locale keeps the month abbreviation the same on every system. The
    // format is the day without a leading zero, a three-letter month and a four-digit year.
    joiningButton->setText(joining ? QStringLiteral("Joining: ") +
                                         QLocale(QLocale::English, QLocale::UnitedStates)
                                             .toString(joining->date(), QStringLiteral("d MMM yyyy"))
                                   : QStringLiteral("Set Joining Date"));
    // The accessible name follows the visible text, so the set date, or the prompt to set one, is
    // what gets announced.
    joiningButton->setAccessibleName(joiningButton->text());
    // The clear button is shown only while a date is set.
    clearJoiningButton->setVisible(joining.has_value());
}

void AddEditStaffScreen::showDays()
{
    // dayChips is filled in day order by buildDaysCard, so day - 1 is that day's chip.
    for (int day = 1; day <= 7; ++day)
        dayChips[day - 1]->setChecked(days.contains(day));
    noDaysLabel->setVisible(days.isEmpty());
}

void AddEditStaffScreen::showDocuments()
{
    // Every earlier row is removed and deleted, since each call rebuilds the whole list from docs;
    // an item without a widget gives a null pointer, which delete ignores.
    while (QLayoutItem* item = documentColumn->takeAt(0)) {
        delete item->widget();
        delete item;
    }
    if (docs.isEmpty()) {
        auto* none = new QLabel(QStringLiteral("No documents attached"), documentRows);
        none->setObjectName(QStringLiteral("noDocumentsLabel"));
        AppTheme::followSheet(none, [](const ThemeData& t) { return QStringLiteral("QLabel { color: %1; }").arg(t.secondaryText.name()); });
        documentColumn->addWidget(none);
        return;
    }
    // Each row captures its own index. That index stays valid because any change to docs is
    // followed by a fresh rebuild.
    for (int index = 0; index < docs.size(); ++index) {
        const StaffDocument& document = docs[index];
        auto* row = new QWidget(documentRows);
        row->setObjectName(QStringLiteral("documentRow"));
        auto* line = new QHBoxLayout(row);
        line->setContentsMargins(0, 2, 0, 2);
        line->setSpacing(12);
        auto* icon = new QLabel(row);
        MaterialIcon::show(icon, QStringLiteral("description"), MaterialIcon::Variant::Outlined, 22, &ColorScheme::onSurfaceVariant);
        line->addWidget(icon);
        auto* text = new QVBoxLayout;
        text->setSpacing(0);
        // A document with an empty name is shown as "Document", both in its row and in its remove
        // button's accessible name.
        const QString name = document.name.isEmpty() ? QStringLiteral("Document") : document.name;
        auto* title = new QLabel(shownLine(name), row);
        title->setObjectName(QStringLiteral("documentName"));
        title->setTextFormat(Qt::PlainText);
        text->addWidget(title);
        // A path outside the program's folders came from outside: it is not looked at, and shows
        // as a file the program does not have.
        if (!OwnFiles::isInside(document.path) || !QFileInfo::exists(document.path)) {
            auto* missing = new QLabel(QStringLiteral("File not found"), row);
            missing->setObjectName(QStringLiteral("documentMissing"));
            missing->setStyleSheet(QStringLiteral("QLabel { color: %1; font-size: 11px; }").arg(StaffLook::destructive().name()));
            text->addWidget(missing);
        }
        line->addLayout(text, 1);
        auto* remove = new QToolButton(row);
        remove->setObjectName(QStringLiteral("removeDocumentButton"));
        remove->setIcon(MaterialIcon::icon(QStringLiteral("delete"), MaterialIcon::Variant::Outlined, 20,
                                           StaffLook::destructive()));
        remove->setAutoRaise(true);
        remove->setToolTip(QStringLiteral("Remove Document"));
        remove->setAccessibleName(QStringLiteral("Remove ") + shownLine(name));
        // The captured index is checked again in removeDocument, since the list may have shrunk
        // before the click arrives.
        connect(remove, &QToolButton::clicked, this, [this, index] { removeDocument(index); });
        line->addWidget(remove);
        documentColumn->addWidget(row);
    }
}

// An injected picker_ wins. Otherwise a FileDialogImagePicker is made on first use and kept in
// ownPicker_ for later picks.
ImagePicker& AddEditStaffScreen::picker()
{
    if (!picker_ && !ownPicker_)
        ownPicker_ = std::make_unique<FileDialogImagePicker>();
    return picker_ ? *picker_ : *ownPicker_;
}

void AddEditStaffScreen::pickPhoto()
{
    // self turns null if the screen is deleted while pickImage runs, and then nothing is touched.
    // An empty path means nothing was chosen.
    QPointer<AddEditStaffScreen> self(this);
    const QString picked = picker().pickImage(this, ImagePicker::Source::Gallery, photoQuality, photoWidth);
    if (!self || picked.isEmpty())
        return;
    // The photo is stored as the path of the copy, never the picked file's own path. A failed copy
    // leaves the previous photo in place and shows the reason.
    const PictureStore::CopyResult copy = PictureStore::copyIntoImages(picked);
    if (!copy.ok()) {
        qWarning() << "Photo not stored:" << copy.error;
        MessageBar::show(this, QStringLiteral("Photo failed: ") + copy.error);
        return;
    }
    photo = copy.path;
    photoButton->setPhotoPath(photo);
}

void AddEditStaffScreen::addDocument()
{
    auto* dialog = new AddDocumentDialog(this);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    QPointer<AddEditStaffScreen> self(this);
    // Only an accepted dialog goes on to the file pick; Cancel or closing the dialog adds nothing.
    connect(dialog, &QDialog::finished, this, [this, self, dialog](int result) {
        if (!self || result != QDialog::Accepted)
            return;
        // The type is read before pickImage runs, while the dialog that holds it is still there.
        const QString type = dialog->documentType();
        const QString picked = picker().pickImage(this, ImagePicker::Source::Gallery, documentQuality, documentWidth);
        if (!self || picked.isEmpty())
            return;
        // Documents are copied into the staff documents folder, inside the program's own folders,
        // which is what showDocuments checks paths against.
        const PictureStore::CopyResult copy = PictureStore::copyIntoImages(picked, OwnFiles::staffDocumentsFolder());
        if (!copy.ok()) {
            qWarning() << "Document not stored:" << copy.error;
            MessageBar::show(this, QStringLiteral("Document failed: ") + copy.error);
            return;
        }
        // The chosen type becomes the document's name shown in the list, and it is added only
        // after the copy has succeeded.
        docs.append({type, copy.path});
        showDocuments();
    });
    dialog->open();
}

void AddEditStaffScreen::removeDocument(int index)
{
    // An index that no longer fits the list is ignored.
    if (index < 0 || index >= docs.size())
        return;
    // The copy stays on disk: only the list forgets it.
    docs.removeAt(index);
    // The row that asked is deleted by the rebuild: leave its click handler first.
    QTimer::singleShot(0, this, [this] { showDocuments(); });
}

void AddEditStaffScreen::pickJoiningDate()
{
    // Today's date comes from the scope's clock instead of the system clock and is handed to the
    // dialog as its today.
    const QDate today = scope.clock()().date();
    // With no joining date the dialog receives an invalid QDate.
    auto* dialog = new JoiningDateDialog(joining ? joining->date() : QDate(), today, this);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    connect(dialog, &QDialog::finished, this, [this, dialog](int result) {
        if (result != QDialog::Accepted)
            return;
        const QDate chosen = dialog->selectedDate();
        // The same day keeps the stored moment as it was.
        if (!joining || joining->date() != chosen)
            joining = QDateTime(chosen, QTime(0, 0));
        showJoiningDate();
    });
    dialog->open();
}

void AddEditStaffScreen::clearJoiningDate()
{
    joining.reset();
    showJoiningDate();
    joiningButton->setFocus();
}

void AddEditStaffScreen::showEvent(QShowEvent* event)
{
    // The document rows are rebuilt on every show, not only the first one.
    QWidget::showEvent(event);
    // Files may have come or gone while the editor was covered.
    showDocuments();
    if (shownOnce)
        return;
    shownOnce = true;
    // The first keystroke belongs to the name (after the navigator has placed its focus).
    QTimer::singleShot(0, nameField, [field = nameField] { field->setFocus(Qt::OtherFocusReason); });
}

// The busy state disables both the button and the top bar action; save() also returns early on
// saving_ for calls that arrive anyway.
void AddEditStaffScreen::setSaving(bool saving)
{
    saving_ = saving;
    saveButton->setBusy(saving);
    saveButton->setEnabled(!saving);
    saveAction->setEnabled(!saving);
}

StaffEntry AddEditStaffScreen::entry() const
{
    StaffEntry entry;
    entry.name = nameField->text();
    entry.phone = phoneField->text();
    entry.email = emailField->text();
    entry.address = addressField->toPlainText();
    entry.notes = notesField->toPlainText();
    entry.role = role_;
    entry.photoPath = photo;
    entry.joiningDate = joining;
    entry.salary = salaryField->text();
    entry.workingDays = days;
    entry.documents = docs;
    return entry;
}

void AddEditStaffScreen::save()
{
    // A second save while the first is still running does nothing.
    if (saving_)
        return;
    // A name made only of spaces counts as empty. FieldError shows "Required" for it, or clears
    // the error once a name is given.
    const bool named = !nameField->text().trimmed().isEmpty();
    FieldError::show(nameField, nameError, named ? QString() : QStringLiteral("Required"));
    if (!named) {
        nameField->setFocus();
        return;
    }
    // A salary that cannot be read (or below nothing) is refused, never stored as 0.
    if (!AmountField::read(salaryField, salaryError))
        return;
    setSaving(true);
    StaffOffice& office = scope.extension<StaffOffice>();
    // An existing member is edited with both its original record and the new entry; otherwise a
    // new member is added from the entry alone.
    whenReady(
        this, existing ? office.editStaff(*existing, entry()) : office.addStaff(entry()),
        [this] {
            setSaving(false);
            // The screen pops only while it is still the top route, so a route pushed over it in
            // the meantime is never popped by mistake.
            if (navigator.currentRoute() == this)
                navigator.pop();
        },
        [this](const QString& error) {
            qWarning() << "Saving a staff member failed:" << error;
            setSaving(false);
            // On failure the form keeps everything that was typed, so the save can be tried again
            // after the message.
            MessageBar::show(this, QStringLiteral("Save failed: ") + error);
        });
}
