/*
 * Supplier editor built on PartyEditor. The look function handed to the base picks the title and
 * save label by whether a supplier is being edited. The constructor puts a logo box above the
 * fields. pickLogo copies a chosen image into the picture store straight away and keeps the copy's
 * path in logo_. write() passes the base form's texts plus logo_ to PartyAccounts::saveSupplier
 * and returns the future through store().
 */
#include "screens/suppliers/add_edit_supplier_screen.h"

#include "ui/kit/message_bar.h"
#include "services/picture_store.h"
#include "platform/image_picker.h"
#include "providers/party_accounts.h"
#include "providers/provider_scope.h"
#include "screens/suppliers/supplier_logo_box.h"

#include <QDebug>
#include <QPointer>
#include <QVBoxLayout>

namespace {

// These two values go to the picker as its quality and width arguments for every logo pick.
constexpr int logoQuality = 70;
constexpr int logoWidth = 400;

PartyEditorPage::Look supplierEditorLook(bool editing)
{
    PartyEditorPage::Look look;
    look.title = editing ? QStringLiteral("Edit Supplier") : QStringLiteral("Add Supplier");
    look.detailsCaption = QStringLiteral("Supplier Details");
    look.nameLabel = QStringLiteral("Company Name *");
    look.nameIcon = QStringLiteral("store");
    look.phoneLabel = QStringLiteral("Contact Number");
    look.withDescription = true;
    look.saveLabel = editing ? QStringLiteral("Update Supplier") : QStringLiteral("Add Supplier");
    return look;
}

} // namespace

AddEditSupplierScreen::AddEditSupplierScreen(ProviderScope& scope, Navigator& navigator, std::optional<Vendor> supplier,
                                             QWidget* parent)
    : PartyEditor(supplierEditorLook, scope, navigator, std::move(supplier), parent)
{
    setObjectName(QStringLiteral("addEditSupplierScreen"));
    logoBox_ = new SupplierLogoBox(this);
    connect(logoBox_, &QAbstractButton::clicked, this, &AddEditSupplierScreen::pickLogo);
    topSlot()->addWidget(logoBox_, 0, Qt::AlignHCenter);
    // A new supplier starts with an empty logo path, which the box is given as well.
    if (existing_)
        logo_ = existing_->logoPath;
    logoBox_->setLogoPath(logo_);
}

AddEditSupplierScreen::~AddEditSupplierScreen() = default;

ImagePicker& AddEditSupplierScreen::picker()
{
    // The own picker is made lazily, at most once, and only when no outside picker is set. Because
    // picker_ is checked first, a picker set later takes over.
    if (!picker_ && !ownPicker_)
        ownPicker_ = std::make_unique<FileDialogImagePicker>();
    return picker_ ? *picker_ : *ownPicker_;
}

void AddEditSupplierScreen::pickLogo()
{
    // The screen can be deleted while the picker's dialog runs; QPointer then reads null and the
    // rest is skipped. An empty result, such as a cancelled pick, also leaves the logo unchanged.
    QPointer<AddEditSupplierScreen> self(this);
    const QString picked = picker().pickImage(this, ImagePicker::Source::Gallery, logoQuality, logoWidth);
    if (!self || picked.isEmpty())
        return;
    // Storing the copy's path means the record never points at the file the user picked.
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

QFuture<void> AddEditSupplierScreen::write()
{
    // The texts are read once, so every field in the entry comes from the same snapshot.
    const Texts t = texts();
    return store(scope.extension<PartyAccounts>().saveSupplier(
        existing_, PartyEntry { t.name, t.description, t.phone, t.email, t.address, t.gstNumber, logo_ }));
}
