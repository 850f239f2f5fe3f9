#include "screens/suppliers/add_edit_supplier_screen.h"

#include "core/ui/message_bar.h"
#include "core/ui/navigator.h"
#include "services/picture_store.h"
#include "platform/image_picker.h"
#include "core/state/when_ready.h"
#include "providers/party_accounts.h"
#include "providers/provider_scope.h"
#include "screens/suppliers/supplier_logo_box.h"

#include <QDebug>
#include <QPointer>
#include <QVBoxLayout>

namespace {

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
    : PartyEditorPage(supplierEditorLook(supplier.has_value()), parent)
    , scope_(scope)
    , navigator_(navigator)
    , existing_(std::move(supplier))
{
    setObjectName(QStringLiteral("addEditSupplierScreen"));
    logoBox_ = new SupplierLogoBox(this);
    connect(logoBox_, &QAbstractButton::clicked, this, &AddEditSupplierScreen::pickLogo);
    topSlot()->addWidget(logoBox_, 0, Qt::AlignHCenter);
    if (existing_) {
        logo_ = existing_->logoPath;
        setTexts({existing_->name, existing_->description, existing_->phone, existing_->email, existing_->address,
                  existing_->gstNumber});
        markUnreadable(existing_->unreadableColumns);
    }
    logoBox_->setLogoPath(logo_);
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

QFuture<void> AddEditSupplierScreen::write()
{
    const Texts t = texts();
    return QFuture<void>(afterSuccess(
        this,
        scope_.extension<PartyAccounts>().saveSupplier(
            existing_, PartyEntry { t.name, t.description, t.phone, t.email, t.address, t.gstNumber, logo_ }),
        [this](const Vendor& saved) { saved_ = saved; }));
}

void AddEditSupplierScreen::leave(const QVariant& result)
{
    if (navigator_.currentRoute() == this)
        navigator_.pop(result);
}
