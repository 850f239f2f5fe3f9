/*
 * Implements the template editor. The constructor lays out a scrolling column of sections, and
 * every chip, switch and swatch routes through change(), which replaces the working copy tpl_ via
 * copyWith and then calls refresh(). refresh() pushes tpl_ back into every chip and switch, the
 * terms section's visibility, the swatch picker and the preview, so the widgets mirror the model
 * rather than holding state of their own. The name and terms fields stay outside tpl_. They are
 * read only when save() passes them through entry() to the save action together with tpl_. saving_
 * blocks a second save while the first is pending.
 */
#include "screens/invoice_templates/template_editor_screen.h"

#include "core/ui/field_error.h"
#include "core/utils/unreadable_text.h"
#include "data/models/unreadable_rows.h"
#include "core/state/when_ready.h"
#include "core/theme/app_theme.h"
#include "core/ui/async_view.h"
#include "core/ui/card.h"
#include "core/ui/chip.h"
#include "core/ui/message_bar.h"
#include "core/ui/navigator.h"
#include "core/ui/page_bar.h"
#include "screens/invoice_templates/color_swatch_picker.h"
#include "screens/invoice_templates/invoice_preview.h"
#include "core/ui/material_icon.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QDebug>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

namespace {

// Shared by the section headers, the fixed-columns note and the switch subtitles.
const QColor& sectionGrey = AppTheme::active().accents.captionInk;
const QColor& noteGrey = AppTheme::active().accents.noteInk;

using Changes = InvoiceTemplate::Changes;

} // namespace

QString capitalizeTemplateText(const QString& text)
{
    // An empty string comes back as is. Otherwise only the first character is upper-cased: "small"
    // gives "Small" and "GST" stays "GST".
    if (text.isEmpty())
        return text;
    return text.left(1).toUpper() + text.mid(1);
}

TemplateEditorScreen::TemplateEditorScreen(Navigator& navigator, InvoiceTemplate invoiceTemplate, bool isNew,
                                           SaveAction save, Clock clock, QWidget* parent)
    : QWidget(parent)
    , navigator_(navigator)
    , tpl_(std::move(invoiceTemplate))
    , isNew_(isNew)
    , save_(std::move(save))
    , clock_(std::move(clock))
{
    setObjectName(QStringLiteral("templateEditorScreen"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);

    bar_ = new PageBar(isNew_ ? QStringLiteral("New Template") : QStringLiteral("Edit Template"), this);
    // Back only pops the route; the save action is not called, so nothing edited is handed on.
    connect(bar_, &PageBar::backRequested, this, [this] { navigator_.pop(); });
    // Save and the spinner sit in one holder in the bar, so setSaving can swap them in the same
    // spot.
    auto* saveHolder = new QWidget(bar_);
    auto* saveRow = new QHBoxLayout(saveHolder);
    saveRow->setContentsMargins(0, 0, 0, 0);
    saveButton_ = new QPushButton(QStringLiteral("Save"), saveHolder);
    saveButton_->setObjectName(QStringLiteral("saveTemplateButton"));
    saveButton_->setIcon(MaterialIcon::icon(QStringLiteral("check"), MaterialIcon::Variant::Outlined, 18, &ColorScheme::onPrimary));
    connect(saveButton_, &QPushButton::clicked, this, &TemplateEditorScreen::save);
    saveRow->addWidget(saveButton_);
    spinner_ = new Spinner(saveHolder, 20);
    spinner_->setObjectName(QStringLiteral("saveSpinner"));
    spinner_->hide();
    saveRow->addWidget(spinner_);
    bar_->addAction(saveHolder);
    layout->addWidget(bar_);

    auto* scroller = new QScrollArea(this);
    scroller->setObjectName(QStringLiteral("templateEditorScroller"));
    scroller->setAccessibleName(QStringLiteral("Template options"));
    scroller->setWidgetResizable(true);
    scroller->setFrameShape(QFrame::NoFrame);
    auto* content = new QWidget(scroller);
    auto* column = new QVBoxLayout(content);
    column->setContentsMargins(16, 16, 16, 16);
    column->setSpacing(8);

    // 1. Name.
    column->addWidget(sectionHeader(QStringLiteral("Template Name"), content));
    // The field starts from tpl_.name, but typing never updates tpl_. The text is read through
    // entry() only on save.
    name_ = new QLineEdit(tpl_.name, content);
    name_->setObjectName(QStringLiteral("templateNameField"));
    name_->setAccessibleName(QStringLiteral("Template Name"));
    name_->setPlaceholderText(QStringLiteral("e.g. Classic Invoice"));
    // Enter in the name field goes through the same guards as the Save button: a pending save or a
    // blank name stops it.
    connect(name_, &QLineEdit::returnPressed, this, &TemplateEditorScreen::save);
    column->addWidget(name_);
    // A name that could not be read shows empty and marked until the owner types one.
    if (UnreadableRows::marks(tpl_, QStringLiteral("name")))
        FieldError::show(name_, nullptr, UnreadableText::value());

    // 2 and 3. Style and font size.
    column->addSpacing(8);
    column->addWidget(sectionHeader(QStringLiteral("Template Style"), content));
    // Each chip row binds its lower-case values to one string field. The lambda builds a Changes
    // carrying only that field, which copyWith merges into tpl_.
    column->addWidget(chipRow(QStringLiteral("styleChip"), {QStringLiteral("classic"), QStringLiteral("modern"), QStringLiteral("minimal")},
                              &InvoiceTemplate::templateType,
                              [](const QString& value) { Changes c; c.templateType = value; return c; }, content));
    column->addSpacing(8);
    column->addWidget(sectionHeader(QStringLiteral("Font Size"), content));
    column->addWidget(chipRow(QStringLiteral("fontSizeChip"), {QStringLiteral("small"), QStringLiteral("medium"), QStringLiteral("large")},
                              &InvoiceTemplate::fontSize,
                              [](const QString& value) { Changes c; c.fontSize = value; return c; }, content));

    // 4. Fields.
    column->addSpacing(8);
    column->addWidget(sectionHeader(QStringLiteral("Fields"), content));
    auto* fields = new Card(content);
    fields->setObjectName(QStringLiteral("fieldsCard"));
    QVBoxLayout* f = fields->contentLayout();
    // These switches pass an empty subtitle, which addSwitch skips, so the rows show the title
    // alone.
    addSwitch(f, QStringLiteral("showLogoSwitch"), QStringLiteral("Show Logo"), {}, &InvoiceTemplate::showLogo,
              [](bool on) { Changes c; c.showLogo = on; return c; });
    addSwitch(f, QStringLiteral("showGstSwitch"), QStringLiteral("Show GST Number"), {}, &InvoiceTemplate::showGst,
              [](bool on) { Changes c; c.showGst = on; return c; });
    addSwitch(f, QStringLiteral("showSignatureSwitch"), QStringLiteral("Show Signature Line"), {},
              &InvoiceTemplate::showSignature, [](bool on) { Changes c; c.showSignature = on; return c; });
    addSwitch(f, QStringLiteral("showTermsSwitch"), QStringLiteral("Show Terms & Conditions"), {},
              &InvoiceTemplate::showTerms, [](bool on) { Changes c; c.showTerms = on; return c; });
    column->addWidget(fields);

    // 5. Item row columns.
    column->addSpacing(8);
    column->addWidget(sectionHeader(QStringLiteral("Item Row Columns"), content));
    auto* columnsCard = new Card(content);
    columnsCard->setObjectName(QStringLiteral("columnsCard"));
    QVBoxLayout* c = columnsCard->contentLayout();
    auto* note = new QLabel(QStringLiteral("Fixed columns: Item Name · Qty · Price · Total\nOptional columns (enable below):"),
                            columnsCard);
    note->setObjectName(QStringLiteral("fixedColumnsNote"));
    note->setStyleSheet(QStringLiteral("color: %1; font-size: 12px;").arg(noteGrey.name()));
    c->addWidget(note);
    addSwitch(c, QStringLiteral("colItemNoSwitch"), QStringLiteral("#  (Item Number)"),
              QStringLiteral("Show row number in first column"), &InvoiceTemplate::colItemNo,
              [](bool on) { Changes x; x.colItemNo = on; return x; });
    addSwitch(c, QStringLiteral("colDescriptionSwitch"), QStringLiteral("Description"),
              QStringLiteral("Show item description below name"), &InvoiceTemplate::colDescription,
              [](bool on) { Changes x; x.colDescription = on; return x; });
    addSwitch(c, QStringLiteral("colHsnSwitch"), QStringLiteral("HSN / SAC Code"), QStringLiteral("Show HSN/SAC code column"),
              &InvoiceTemplate::colHsn, [](bool on) { Changes x; x.colHsn = on; return x; });
    addSwitch(c, QStringLiteral("colUnitSwitch"), QStringLiteral("Unit"), QStringLiteral("Show unit (pcs/kg/box…) column"),
              &InvoiceTemplate::colUnit, [](bool on) { Changes x; x.colUnit = on; return x; });
    addSwitch(c, QStringLiteral("colDiscountSwitch"), QStringLiteral("Discount"), QStringLiteral("Show discount column per item"),
              &InvoiceTemplate::colDiscount, [](bool on) { Changes x; x.colDiscount = on; return x; });
    addSwitch(c, QStringLiteral("colWarrantySwitch"), QStringLiteral("Warranty"), QStringLiteral("Show warranty info column"),
              &InvoiceTemplate::colWarranty, [](bool on) { Changes x; x.colWarranty = on; return x; });
    addSwitch(c, QStringLiteral("colSerialNoSwitch"), QStringLiteral("Serial / IMEI Number"),
              QStringLiteral("Show serial number column"), &InvoiceTemplate::colSerialNo,
              [](bool on) { Changes x; x.colSerialNo = on; return x; });
    column->addWidget(columnsCard);

    // 6. Terms text, while the terms are shown.
    termsSection_ = new QWidget(content);
    termsSection_->setObjectName(QStringLiteral("termsSection"));
    auto* termsColumn = new QVBoxLayout(termsSection_);
    termsColumn->setContentsMargins(0, 8, 0, 0);
    termsColumn->setSpacing(8);
    termsColumn->addWidget(sectionHeader(QStringLiteral("Terms & Conditions Text"), termsSection_));
    terms_ = new QPlainTextEdit(termsSection_);
    terms_->setObjectName(QStringLiteral("termsField"));
    terms_->setAccessibleName(QStringLiteral("Terms & Conditions Text"));
    terms_->setPlaceholderText(QStringLiteral("e.g. Goods once sold will not be taken back..."));
    // Filled once from tpl_ and, like the name, read only on save; refresh() shows or hides its
    // section by tpl_.showTerms.
    terms_->setPlainText(tpl_.termsText);
    // Tab moves focus to the next widget instead of inserting a tab character into the terms.
    terms_->setTabChangesFocus(true);
    const int lineHeight = terms_->fontMetrics().lineSpacing();
    // Four text lines plus a fixed 24 pixels: with a line spacing of 16 the box is 16 × 4 + 24 =
    // 88 pixels tall.
    terms_->setFixedHeight(lineHeight * 4 + 24);
    termsColumn->addWidget(terms_);
    column->addWidget(termsSection_);

    // 7. Primary colour.
    column->addSpacing(8);
    column->addWidget(sectionHeader(QStringLiteral("Primary Color"), content));
    colors_ = new ColorSwatchPicker(content);
    // A picked swatch goes through change() like the chips and switches, so the preview updates at
    // once.
    connect(colors_, &ColorSwatchPicker::picked, this, [this](const QString& text) {
        Changes x;
        x.primaryColor = text;
        change(x);
    });
    column->addWidget(colors_);

    // 8. Preview.
    column->addSpacing(8);
    column->addWidget(sectionHeader(QStringLiteral("Preview"), content));
    preview_ = new InvoicePreview(content);
    column->addWidget(preview_);
    column->addSpacing(40);
    column->addStretch(1);

    scroller->setWidget(content);
    layout->addWidget(scroller, 1);
    // Sets every chip, switch, the terms visibility, the swatch and the preview from the starting
    // template. The toggled and chip handlers fire during this pass, but they find the field
    // already equal and skip change().
    refresh();
    // Focus given to the page lands in the name field.
    setFocusProxy(name_);
}

QWidget* TemplateEditorScreen::sectionHeader(const QString& text, QWidget* parent)
{
    auto* label = new QLabel(text, parent);
    label->setObjectName(QStringLiteral("sectionHeader"));
    label->setStyleSheet(QStringLiteral("color: %1; font-size: 13px; font-weight: 600;").arg(sectionGrey.name()));
    return label;
}

QWidget* TemplateEditorScreen::chipRow(const QString& objectPrefix, const QStringList& values,
                                       QString InvoiceTemplate::*field,
                                       std::function<InvoiceTemplate::Changes(const QString&)> changes, QWidget* parent)
{
    auto* row = new QWidget(parent);
    auto* line = new QHBoxLayout(row);
    line->setContentsMargins(0, 0, 0, 0);
    line->setSpacing(8);
    QList<QAbstractButton*> chips;
    for (const QString& value : values) {
        // The label and the object name both use the capitalised value: prefix "styleChip" with
        // "modern" gives the object name "styleChipModern".
        auto* chip = new Chip(capitalizeTemplateText(value), objectPrefix + capitalizeTemplateText(value), row);
        chip->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
        line->addWidget(chip, 1);
        chips.append(chip);
        // Each chip stores a test of whether tpl_ holds its value now, and refresh() checks the
        // chip by that test.
        chips_.append({chip, [this, field, value] { return tpl_.*field == value; }});
    }
    // Whatever checks a chip (an assistive technology's toggle among them) changes the template.
    exclusiveChips(row, chips, [this, values, field, changes](int index) {
        // This comparison breaks the loop: when refresh() checks the chip that already matches,
        // the call reaches here again, finds no difference and makes no change.
        if (tpl_.*field != values.at(index))
            change(changes(values.at(index)));
    });
    return row;
}

QCheckBox* TemplateEditorScreen::addSwitch(QVBoxLayout* card, const QString& objectName, const QString& title,
                                           const QString& subtitle, bool InvoiceTemplate::*field,
                                           std::function<InvoiceTemplate::Changes(bool)> changes)
{
    // The row is parented to the widget that owns the card's layout, because a layout cannot own
    // widgets itself.
    QWidget* parent = card->parentWidget();
    auto* row = new QWidget(parent);
    auto* line = new QHBoxLayout(row);
    line->setContentsMargins(0, 4, 0, 4);
    auto* texts = new QVBoxLayout();
    texts->setSpacing(2);
    // A label with a buddy reads "&" as a shortcut mark: double it to show it.
    auto* titleLabel = new QLabel(QString(title).replace(QLatin1Char('&'), QStringLiteral("&&")), row);
    titleLabel->setFont(AppTheme::active().font(TextStyle::BodyLarge));
    texts->addWidget(titleLabel);
    if (!subtitle.isEmpty()) {
        auto* sub = new QLabel(subtitle, row);
        sub->setStyleSheet(QStringLiteral("color: %1; font-size: 12px;").arg(noteGrey.name()));
        texts->addWidget(sub);
    }
    line->addLayout(texts, 1);
    auto* box = new QCheckBox(row);
    box->setObjectName(objectName);
    box->setAccessibleName(title);
    box->setAccessibleDescription(subtitle);
    titleLabel->setBuddy(box);
    line->addWidget(box, 0, Qt::AlignVCenter);
    // Toggled, not clicked: an assistive technology's toggle never clicks.
    connect(box, &QCheckBox::toggled, this, [this, field, changes](bool on) {
        // This is the same guard as the chips use: refresh()'s setChecked emits toggled with the
        // value tpl_ already has, and nothing further happens.
        if (tpl_.*field != on)
            change(changes(on));
    });
    // The box is kept with its member pointer so that refresh() can set it from tpl_.
    switches_.append({box, field});
    card->addWidget(row);
    return box;
}

void TemplateEditorScreen::change(const InvoiceTemplate::Changes& changes)
{
    // The injected clock is passed on to copyWith, so a test clock fixes whatever time copyWith
    // takes from it.
    tpl_ = tpl_.copyWith(changes, clock_);
    refresh();
}

void TemplateEditorScreen::refresh()
{
    for (const auto& [chip, chosen] : std::as_const(chips_))
        chip->setChecked(chosen());
    for (const auto& [box, field] : std::as_const(switches_))
        box->setChecked(tpl_.*field);
    // Switching the terms off only hides the field; its text stays and entry() still returns it.
    termsSection_->setVisible(tpl_.showTerms);
    colors_->setSelected(tpl_.primaryColor);
    // The preview gets tpl_ as it stands, so the name and terms typed since opening are not in it.
    preview_->setTemplate(tpl_);
}

void TemplateEditorScreen::setSaving(bool saving)
{
    // Save and the spinner trade places while the future is pending.
    saving_ = saving;
    saveButton_->setVisible(!saving);
    spinner_->setVisible(saving);
}

InvoiceTemplateEntry TemplateEditorScreen::entry() const
{
    // Returns the raw text as typed. save() trims the name only to test it for blankness.
    return { name_->text(), terms_->toPlainText() };
}

void TemplateEditorScreen::save()
{
    // While a save is pending, further presses and Enter do nothing.
    if (saving_)
        return;
    // A name made only of spaces counts as blank: "   " trims to "" and is refused.
    if (name_->text().trimmed().isEmpty()) {
        MessageBar::show(this, QStringLiteral("Name is required"));
        name_->setFocus();
        return;
    }
    setSaving(true);
    // One of the two callbacks runs when the save action's future finishes. On success, saving_
    // stays true because the page is closing.
    whenReady(
        this, save_(tpl_, entry()),
        [this] {
            // The editor pops only if it is still the top route, so a page pushed over it is not
            // closed by mistake.
            if (navigator_.currentRoute() == this)
                navigator_.pop();
        },
        [this](const QString& error) {
            qWarning().noquote() << "Save failed:" << error;
            // Brings Save back so the owner can try again with the same edits.
            setSaving(false);
            MessageBar::show(this, QStringLiteral("Save failed: ") + error);
        });
}
