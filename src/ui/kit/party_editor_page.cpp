/*
 * Builds an abstract editor for a party: a top bar with a save action, a scrolling column with a
 * slot for extra widgets, a details card, a tax card and a save button. Subclasses fill the form
 * through setTexts, may flag unreadable columns through markUnreadable, and read the form back
 * through texts(). save checks the name, turns both save controls off through setSaving, and runs
 * the subclass's write() through whenReady. On success it re-enables the controls and hands
 * written() to leave; on a failure or a thrown exception it re-enables them and shows a message
 * bar. The saving_ flag, shared by save and setSaving, refuses a second save while one runs.
 */
#include "ui/kit/party_editor_page.h"

#include "ui/kit/unreadable_marks.h"
#include "ui/kit/field_error.h"
#include "core/state/when_ready.h"
#include "ui/theme/app_theme.h"
#include "ui/kit/card.h"
#include "ui/kit/field_icon.h"
#include "ui/kit/message_bar.h"
#include "ui/kit/top_bar.h"
#include "core/utils/shown_text.h"
#include "ui/kit/busy_button.h"
#include "ui/kit/material_icon.h"
#include "ui/kit/form_fields.h"
#include "ui/kit/record_form.h"

#include <QDebug>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QTimer>
#include <QVBoxLayout>

namespace {

// Makes a line edit with the given object and accessible names and an 18-pixel outlined icon in
// the theme's on-surface-variant colour; the parent passed in owns it.
QLineEdit* lineField(const QString& objectName, const QString& accessible, const QString& icon, QWidget* parent)
{
    auto* field = new QLineEdit(parent);
    field->setObjectName(objectName);
    field->setAccessibleName(accessible);
    addFieldIcon(field,
                 MaterialIcon::icon(icon, MaterialIcon::Variant::Outlined, 18, &ColorScheme::onSurfaceVariant));
    return field;
}

// A multi-line box tall enough for two lines of its font plus 32 pixels; with a 16-pixel line
// spacing it is 16*2+32 = 64 pixels. Tab moves focus on instead of typing a tab, so the form can
// be walked by keyboard.
QPlainTextEdit* textBox(const QString& objectName, const QString& accessible, QWidget* parent)
{
    auto* box = new QPlainTextEdit(parent);
    box->setObjectName(objectName);
    box->setAccessibleName(accessible);
    box->setTabChangesFocus(true);
    box->setFixedHeight(box->fontMetrics().lineSpacing() * 2 + 32);
    return box;
}

// A card whose first content row is its title in semi-bold; the title is also the card's
// accessible name, so the group is announced. The caller adds fields below it.
Card* captionedCard(const QString& title, QWidget* parent)
{
    auto* card = new Card(parent);
    card->setAccessibleName(title);
    card->contentLayout()->setSpacing(12);
    auto* caption = new QLabel(title, card);
    QFont font = caption->font();
    font.setWeight(QFont::DemiBold);
    caption->setFont(font);
    card->contentLayout()->addWidget(caption);
    return card;
}

// Strips a trailing " *" required marker, so the accessible name reads "Company Name" while the
// visible label keeps "Company Name *". Any other label comes back unchanged.
QString withoutStar(QString label)
{
    if (label.endsWith(QStringLiteral(" *")))
        label.chop(2);
    return label;
}

} // namespace

PartyEditorPage::PartyEditorPage(Look look, QWidget* parent)
    : QWidget(parent)
{
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    auto* bar = new TopBar(look.title, this);
    // The top bar's action calls save(), the same path as the big button; its shortcut fires only
    // while focus is inside this page or its children.
    saveAction_ = RecordForm::addTextSaveAction(bar, this, [this] { save(); }, Qt::WidgetWithChildrenShortcut);
    layout->addWidget(bar);

    auto* scroll = new QScrollArea(this);
    scroll->setObjectName(QStringLiteral("partyForm"));
    scroll->setAccessibleName(look.title);
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    auto* page = new QWidget;
    auto* column = new QVBoxLayout(page);
    column->setContentsMargins(16, 16, 16, 24);
    column->setSpacing(16);
    // topSlot_ starts as an empty layout at the head of the column and is handed to subclasses
    // through topSlot(), so their widgets sit above the cards.
    topSlot_ = new QVBoxLayout();
    column->addLayout(topSlot_);

    Card* details = captionedCard(look.detailsCaption, page);
    nameField_ = lineField(QStringLiteral("nameField"), withoutStar(look.nameLabel), look.nameIcon, details);
    // The name's error label starts hidden; save() shows or clears it through FieldError::show,
    // and markUnreadable passes it along for the name column.
    nameError_ = new QLabel(details);
    nameError_->setObjectName(QStringLiteral("nameError"));
    nameError_->setProperty("role", "fieldError");
    nameError_->hide();
    details->contentLayout()->addWidget(FormFields::labelled(look.nameLabel, nameField_, details, nameError_));
    // Only editors built with withDescription get a description box; otherwise descriptionField_
    // stays null, and setTexts and texts() check for that.
    if (look.withDescription) {
        descriptionField_ = textBox(QStringLiteral("descriptionField"), QStringLiteral("Description"), details);
        details->contentLayout()->addWidget(FormFields::labelled(QStringLiteral("Description"), descriptionField_, details));
    }
    phoneField_ = lineField(QStringLiteral("phoneField"), look.phoneLabel, QStringLiteral("phone"), details);
    // Input method hints steer on-screen keyboards; they do not reject typed characters.
    phoneField_->setInputMethodHints(Qt::ImhDialableCharactersOnly);
    details->contentLayout()->addWidget(FormFields::labelled(look.phoneLabel, phoneField_, details));
    emailField_ = lineField(QStringLiteral("emailField"), QStringLiteral("Email"), QStringLiteral("email"), details);
    emailField_->setInputMethodHints(Qt::ImhEmailCharactersOnly);
    details->contentLayout()->addWidget(FormFields::labelled(QStringLiteral("Email"), emailField_, details));
    addressField_ = textBox(QStringLiteral("addressField"), QStringLiteral("Address"), details);
    details->contentLayout()->addWidget(FormFields::labelled(QStringLiteral("Address"), addressField_, details));
    column->addWidget(details);

    Card* tax = captionedCard(QStringLiteral("Tax Info (optional)"), page);
    gstField_ = lineField(QStringLiteral("gstField"), QStringLiteral("GST Number"), QStringLiteral("receipt"), tax);
    // GST numbers are written in capitals.
    connect(gstField_, &QLineEdit::textEdited, this, [this](const QString& text) {
        const QString upper = text.toUpper();
        if (upper != text) {
            const int cursor = gstField_->cursorPosition();
            gstField_->setText(upper);
            gstField_->setCursorPosition(cursor);
        }
    });
    tax->contentLayout()->addWidget(FormFields::labelled(QStringLiteral("GST Number"), gstField_, tax));
    column->addWidget(tax);

    saveButton_ = new BusyButton(look.saveLabel, page);
    saveButton_->setObjectName(QStringLiteral("savePartyButton"));
    saveButton_->setFixedHeight(52);
    // The button and the Ctrl+S action both go through save(), whose saving_ check refuses a
    // second write while one runs.
    connect(saveButton_, &QPushButton::clicked, this, &PartyEditorPage::save);
    column->addWidget(saveButton_);
    // The stretch keeps the cards at the top when the viewport is taller than the form.
    column->addStretch(1);

    // The column goes to the scroll area wrapped by RecordForm::centred at 720;
    // setWidgetResizable(true) above lets the content follow the viewport's size.
    scroll->setWidget(RecordForm::centred(page, 720));
    layout->addWidget(scroll, 1);
}

PartyEditorPage::~PartyEditorPage() = default;

void PartyEditorPage::showEvent(QShowEvent* event)
{
    // showEvent runs every time the page is shown; shownOnce_ limits the focus grab to the first
    // time, so coming back to the page keeps the focus where the user left it.
    QWidget::showEvent(event);
    if (shownOnce_)
        return;
    shownOnce_ = true;
    // The first keystroke belongs to the name (after the navigator has placed its focus).
    QTimer::singleShot(0, nameField_, [field = nameField_] { field->setFocus(Qt::OtherFocusReason); });
}

void PartyEditorPage::setTexts(const Texts& texts)
{
    // stored_ keeps the full texts given here; texts() passes the stored description and address
    // to storedUnlessEdited together with what the boxes now hold.
    stored_ = texts;
    nameField_->setText(texts.name);
    // A text box lays out all it holds: a stored text of megabytes would hold the editor for
    // minutes, so it gets the cut text and texts() gives the stored one back while unchanged.
    if (descriptionField_)
        descriptionField_->setPlainText(shownBlock(texts.description));
    // The single-line fields take the texts as given; only the two text boxes go through
    // shownBlock.
    phoneField_->setText(texts.phone);
    emailField_->setText(texts.email);
    addressField_->setPlainText(shownBlock(texts.address));
    gstField_->setText(texts.gstNumber);
}

void PartyEditorPage::markUnreadable(const QStringList& columns)
{
    // Ties each stored column name to the field it fills; only the name also passes an error
    // label. descriptionField_ is null on editors built without a description.
    UnreadableMarks::show(columns, { { QStringLiteral("name"), nameField_, nameError_ },
                                     { QStringLiteral("description"), descriptionField_, nullptr },
                                     { QStringLiteral("phone"), phoneField_, nullptr },
                                     { QStringLiteral("email"), emailField_, nullptr },
                                     { QStringLiteral("address"), addressField_, nullptr },
                                     { QStringLiteral("gst_number"), gstField_, nullptr } });
}

PartyEditorPage::Texts PartyEditorPage::texts() const
{
    Texts t;
    // Every value is trimmed, so a name of only spaces comes back empty, which is also the test
    // save() uses.
    t.name = nameField_->text().trimmed();
    // Without a description box the description is an empty string, not the stored one.
    t.description = descriptionField_ ? storedUnlessEdited(stored_.description, descriptionField_->toPlainText()).trimmed() : QString();
    t.phone = phoneField_->text().trimmed();
    t.email = emailField_->text().trimmed();
    t.address = storedUnlessEdited(stored_.address, addressField_->toPlainText()).trimmed();
    t.gstNumber = gstField_->text().trimmed();
    return t;
}

void PartyEditorPage::setSaving(bool saving)
{
    // saving_ is the flag save() checks; the top bar action and the button are turned off
    // together, and the button also shows its busy state.
    saving_ = saving;
    saveAction_->setEnabled(!saving);
    saveButton_->setBusy(saving);
    saveButton_->setEnabled(!saving);
}

void PartyEditorPage::save()
{
    // While a save runs, further presses of the button or Ctrl+S do nothing.
    if (saving_)
        return;
    // The name is trimmed first, so "   " counts as missing. A present name passes an empty
    // message, which clears an error left by an earlier try.
    const bool named = !nameField_->text().trimmed().isEmpty();
    FieldError::show(nameField_, nameError_, named ? QString() : QStringLiteral("Name is required"));
    if (!named) {
        nameField_->setFocus();
        return;
    }
    // setSaving(true) runs before write() so presses during the write are refused; each way out
    // after it calls setSaving(false), either in the success handler or in failed.
    setSaving(true);
    // failed serves both the asynchronous failure and the catch below: it logs the error, turns
    // saving back on and shows "Save failed: " with the message, while the form keeps its values.
    const auto failed = [this](const QString& error) {
        qWarning() << "Saving a party failed:" << error;
        setSaving(false);
        MessageBar::show(this, QStringLiteral("Save failed: ") + error);
    };
    try {
        // whenReady ties the callbacks to this page; on success the controls are turned back on
        // before the subclass's leave receives the record from written().
        whenReady(
            this, write(),
            [this] {
                setSaving(false);
                leave(written());
            },
            failed);
    } catch (...) {
        failed(errorMessage(std::current_exception()));
    }
}
