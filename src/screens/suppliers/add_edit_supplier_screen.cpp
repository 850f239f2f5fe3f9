#include "screens/suppliers/add_edit_supplier_screen.h"

#include "core/state/when_ready.h"
#include "core/theme/app_theme.h"
#include "core/ui/card.h"
#include "core/ui/field_icon.h"
#include "core/ui/message_bar.h"
#include "core/ui/navigator.h"
#include "core/ui/top_bar.h"
#include "core/utils/picture_store.h"
#include "platform/image_picker.h"
#include "providers/provider_scope.h"
#include "screens/invoices/busy_button.h"
#include "screens/main_shell/material_icon.h"
#include "screens/suppliers/supplier_logo_box.h"

#include <QDebug>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QShortcut>
#include <QUuid>
#include <QVBoxLayout>

namespace {

constexpr int logoQuality = 70;
constexpr int logoWidth = 400;

QWidget* labelled(const QString& label, QWidget* field, QWidget* parent, QLabel* error = nullptr)
{
    auto* box = new QWidget(parent);
    auto* column = new QVBoxLayout(box);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(4);
    auto* title = new QLabel(label, box);
    title->setProperty("role", "fieldLabel");
    title->setBuddy(field);
    column->addWidget(title);
    column->addWidget(field);
    if (error)
        column->addWidget(error);
    return box;
}

QLineEdit* lineField(const QString& objectName, const QString& accessible, const QString& icon, QWidget* parent)
{
    auto* field = new QLineEdit(parent);
    field->setObjectName(objectName);
    field->setAccessibleName(accessible);
    addFieldIcon(field,
                 MaterialIcon::icon(icon, MaterialIcon::Variant::Outlined, 18, AppTheme::active().colors.onSurfaceVariant),
                 accessible);
    return field;
}

QPlainTextEdit* textBox(const QString& objectName, const QString& accessible, int lines, QWidget* parent)
{
    auto* box = new QPlainTextEdit(parent);
    box->setObjectName(objectName);
    box->setAccessibleName(accessible);
    box->setTabChangesFocus(true);
    box->setFixedHeight(box->fontMetrics().lineSpacing() * lines + 32);
    return box;
}

Card* titledCard(const QString& title, QWidget* parent)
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

} // namespace

AddEditSupplierScreen::AddEditSupplierScreen(ProviderScope& scope, Navigator& navigator, std::optional<Vendor> supplier,
                                             QWidget* parent)
    : QWidget(parent)
    , scope_(scope)
    , navigator_(navigator)
    , existing_(std::move(supplier))
{
    setObjectName(QStringLiteral("addEditSupplierScreen"));
    if (existing_)
        logo_ = existing_->logoPath;
    const QString title = existing_ ? QStringLiteral("Edit Supplier") : QStringLiteral("Add Supplier");

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    auto* bar = new TopBar(title, this);
    saveAction_ = new QPushButton(QStringLiteral("Save"));
    saveAction_->setObjectName(QStringLiteral("saveActionButton"));
    saveAction_->setProperty("variant", "text");
    saveAction_->setStyleSheet(QStringLiteral("QPushButton { font-weight: 600; }"));
    saveAction_->setToolTip(QStringLiteral("Save (Ctrl+S)"));
    connect(saveAction_, &QPushButton::clicked, this, &AddEditSupplierScreen::save);
    bar->addAction(saveAction_);
    auto* saveShortcut = new QShortcut(QKeySequence::Save, this);
    saveShortcut->setContext(Qt::WidgetWithChildrenShortcut);
    connect(saveShortcut, &QShortcut::activated, this, &AddEditSupplierScreen::save);
    layout->addWidget(bar);

    auto* scroll = new QScrollArea(this);
    scroll->setObjectName(QStringLiteral("supplierForm"));
    scroll->setAccessibleName(title);
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    auto* page = new QWidget;
    auto* column = new QVBoxLayout(page);
    column->setContentsMargins(16, 16, 16, 24);
    column->setSpacing(16);

    logoBox_ = new SupplierLogoBox(page);
    logoBox_->setLogoPath(logo_);
    connect(logoBox_, &QAbstractButton::clicked, this, &AddEditSupplierScreen::pickLogo);
    column->addWidget(logoBox_, 0, Qt::AlignHCenter);

    Card* details = titledCard(QStringLiteral("Supplier Details"), page);
    nameField_ = lineField(QStringLiteral("nameField"), QStringLiteral("Company Name"), QStringLiteral("store"), details);
    nameError_ = new QLabel(details);
    nameError_->setObjectName(QStringLiteral("nameError"));
    nameError_->setProperty("role", "fieldError");
    nameError_->hide();
    details->contentLayout()->addWidget(labelled(QStringLiteral("Company Name *"), nameField_, details, nameError_));
    descriptionField_ = textBox(QStringLiteral("descriptionField"), QStringLiteral("Description"), 2, details);
    details->contentLayout()->addWidget(labelled(QStringLiteral("Description"), descriptionField_, details));
    phoneField_ = lineField(QStringLiteral("phoneField"), QStringLiteral("Contact Number"), QStringLiteral("phone"), details);
    phoneField_->setInputMethodHints(Qt::ImhDialableCharactersOnly);
    details->contentLayout()->addWidget(labelled(QStringLiteral("Contact Number"), phoneField_, details));
    emailField_ = lineField(QStringLiteral("emailField"), QStringLiteral("Email"), QStringLiteral("email"), details);
    emailField_->setInputMethodHints(Qt::ImhEmailCharactersOnly);
    details->contentLayout()->addWidget(labelled(QStringLiteral("Email"), emailField_, details));
    addressField_ = textBox(QStringLiteral("addressField"), QStringLiteral("Address"), 2, details);
    details->contentLayout()->addWidget(labelled(QStringLiteral("Address"), addressField_, details));
    column->addWidget(details);

    Card* tax = titledCard(QStringLiteral("Tax Info (optional)"), page);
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
    tax->contentLayout()->addWidget(labelled(QStringLiteral("GST Number"), gstField_, tax));
    column->addWidget(tax);

    saveButton_ = new BusyButton(existing_ ? QStringLiteral("Update Supplier") : QStringLiteral("Add Supplier"), page);
    saveButton_->setObjectName(QStringLiteral("saveSupplierButton"));
    saveButton_->setFixedHeight(52);
    connect(saveButton_, &QPushButton::clicked, this, &AddEditSupplierScreen::save);
    column->addWidget(saveButton_);
    column->addStretch(1);

    // Keep the form readable on wide windows.
    auto* centre = new QWidget;
    auto* centreRow = new QHBoxLayout(centre);
    centreRow->setContentsMargins(0, 0, 0, 0);
    centreRow->addStretch(1);
    page->setMaximumWidth(720);
    centreRow->addWidget(page, 100);
    centreRow->addStretch(1);
    scroll->setWidget(centre);
    layout->addWidget(scroll, 1);

    if (existing_) {
        nameField_->setText(existing_->name);
        descriptionField_->setPlainText(existing_->description);
        phoneField_->setText(existing_->phone);
        emailField_->setText(existing_->email);
        addressField_->setPlainText(existing_->address);
        gstField_->setText(existing_->gstNumber);
    }
    nameField_->setFocus();
}

AddEditSupplierScreen::~AddEditSupplierScreen() = default;

ImagePicker& AddEditSupplierScreen::picker()
{
    if (!picker_ && !ownPicker_)
        ownPicker_ = std::make_unique<FileDialogImagePicker>();
    return picker_ ? *picker_ : *ownPicker_;
}

void AddEditSupplierScreen::pickLogo()
{
    QPointer<AddEditSupplierScreen> self(this);
    const QString picked = picker().pickImage(this, ImagePicker::Source::Gallery, logoQuality, logoWidth);
    if (!self || picked.isEmpty())
        return;
    const PictureStore::CopyResult copy = PictureStore::copyIntoImages(picked);
    if (!copy.ok()) {
        // The logo stays as it was.
        qWarning() << "Logo not stored:" << copy.error;
        MessageBar::show(this, QStringLiteral("Logo failed: ") + copy.error);
        return;
    }
    logo_ = copy.path;
    logoBox_->setLogoPath(logo_);
}

Vendor AddEditSupplierScreen::record() const
{
    const QDateTime now = scope_.clock()();
    Vendor vendor;
    vendor.id = existing_ ? existing_->id : QUuid::createUuid().toString(QUuid::WithoutBraces);
    vendor.name = nameField_->text().trimmed();
    vendor.phone = phoneField_->text().trimmed();
    vendor.email = emailField_->text().trimmed();
    vendor.address = addressField_->toPlainText().trimmed();
    vendor.gstNumber = gstField_->text().trimmed();
    vendor.description = descriptionField_->toPlainText().trimmed();
    vendor.logoPath = logo_;
    vendor.createdAt = existing_ ? existing_->createdAt : now;
    vendor.updatedAt = now;
    return vendor;
}

void AddEditSupplierScreen::setSaving(bool saving)
{
    saving_ = saving;
    saveAction_->setEnabled(!saving);
    saveButton_->setBusy(saving);
    saveButton_->setEnabled(!saving);
}

void AddEditSupplierScreen::save()
{
    if (saving_)
        return;
    const bool named = !nameField_->text().trimmed().isEmpty();
    nameError_->setText(named ? QString() : QStringLiteral("Name is required"));
    nameError_->setVisible(!named);
    AppTheme::setError(nameField_, !named);
    if (!named) {
        nameField_->setFocus();
        return;
    }
    setSaving(true);
    const Vendor vendor = record();
    VendorsNotifier& vendors = scope_.vendorsProvider();
    whenReady(
        this, existing_ ? vendors.edit(vendor) : vendors.add(vendor),
        [this, vendor] {
            setSaving(false);
            if (navigator_.currentRoute() == this)
                navigator_.pop(QVariant::fromValue(vendor));
        },
        [this](const QString& error) {
            qWarning() << "Saving a supplier failed:" << error;
            setSaving(false);
            MessageBar::show(this, QStringLiteral("Save failed: ") + error);
        });
}
