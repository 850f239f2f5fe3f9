/*
 * Fits the shared party detail page to suppliers. supplierPageLook supplies the captions, the
 * gradient, the filters and the colour, icon and balance for each transaction kind. The
 * constructor adds the "Record Purchase" and "Pay" buttons to the page's button row, then loads.
 * load reads the supplier and its figures through the PartyAccounts extension, and apply fills the
 * page or shows "Supplier not found". supplier_ is what openEditor and the payment dialog work on;
 * both return early until a load has set it.
 */
#include "screens/suppliers/supplier_detail_screen.h"

#include "ui/theme/app_theme.h"
#include "ui/kit/navigator.h"
#include "core/utils/money.h"
#include "providers/provider_scope.h"
#include "ui/kit/material_icon.h"
#include "ui/kit/party_row_of.h"
#include "screens/suppliers/add_edit_supplier_screen.h"
#include "screens/suppliers/create_purchase_screen.h"

#include <QHBoxLayout>
#include <QDebug>
#include <QPushButton>

namespace {

const QColor& purchaseAmountInk = AppTheme::active().accents.outgoing;
const QColor& paymentAmountInk = AppTheme::active().accents.settled;
const QColor& otherAmountInk = AppTheme::active().accents.captionInk;

PartyDetailPage::Look supplierPageLook()
{
    PartyDetailPage::Look look;
    look.summaryCaption = QStringLiteral("Purchase Summary");
    look.gradientFrom = AppTheme::active().accents.supplierGradientStart;
    look.gradientTo = AppTheme::active().accents.supplierGradientEnd;
    look.editName = QStringLiteral("Edit Supplier");
    look.emptyText = QStringLiteral("No transactions yet");
    // Purchases, payments and every other kind each get their own ink, and the icon rule below
    // splits the kinds the same way.
    look.cards.color = [](TransactionType type) {
        switch (type) {
        case TransactionType::purchase: return purchaseAmountInk;
        case TransactionType::payment: return paymentAmountInk;
        default: return otherAmountInk;
        }
    };
    look.cards.icon = [](TransactionType type) {
        switch (type) {
        case TransactionType::purchase: return QStringLiteral("shopping_cart");
        case TransactionType::payment: return QStringLiteral("credit_card");
        default: return QStringLiteral("sync_alt");
        }
    };
    // Only a purchase shows a balance on its card, taken from its own balanceDue; a payment or any
    // other kind shows zero money.
    look.cards.balance = [](const AppTransaction& t) {
        if (t.type != TransactionType::purchase)
            return Money();
        return t.balanceDue();
    };
    // filter() turns the page's index straight into Filter, whose order (All, Purchases, Payments)
    // matches this list, so both must keep the same order.
    look.filters = {{QStringLiteral("All"), std::nullopt},
                    {QStringLiteral("Purchases"), TransactionType::purchase},
                    {QStringLiteral("Payments"), TransactionType::payment}};
    return look;
}

} // namespace

SupplierDetailScreen::SupplierDetailScreen(ProviderScope& scope, Navigator& navigator, QString supplierId,
                                           QWidget* parent)
    : PartyDetailPage(scope, navigator, std::move(supplierId), supplierPageLook(), parent)
{
    setObjectName(QStringLiteral("supplierDetailScreen"));
    purchaseButton_ = new QPushButton(QStringLiteral("Record Purchase"), this);
    purchaseButton_->setObjectName(QStringLiteral("recordPurchaseButton"));
    purchaseButton_->setIcon(MaterialIcon::icon(QStringLiteral("add_shopping_cart"), MaterialIcon::Variant::Outlined,
                                                18, AppTheme::active().accents.onAccent));
    purchaseButton_->setStyleSheet(QStringLiteral("QPushButton { background: %1; color: %2; }").arg(purchaseAmountInk.name(), AppTheme::css(AppTheme::active().accents.onAccent)));
    purchaseButton_->setMinimumHeight(44);
    connect(purchaseButton_, &QPushButton::clicked, this, &SupplierDetailScreen::recordPurchase);
    payButton_ = new QPushButton(QStringLiteral("Pay"), this);
    payButton_->setObjectName(QStringLiteral("payButton"));
    payButton_->setProperty("variant", "outlined");
    payButton_->setIcon(MaterialIcon::icon(QStringLiteral("credit_card"), MaterialIcon::Variant::Outlined, 18, &ThemeData::primaryInk));
    payButton_->setMinimumHeight(44);
    connect(payButton_, &QPushButton::clicked, this, &SupplierDetailScreen::showRecordPaymentDialog);
    // The gap after "Record Purchase" stays when "Pay" is absent.
    buttonRow()->addWidget(purchaseButton_, 1);
    buttonRow()->addSpacing(8);
    buttonRow()->addWidget(payButton_, 1);
    followStored(PartyKind::supplier);
    // Loading comes after both buttons exist, because apply sets the visibility of payButton_.
    load();
}

void SupplierDetailScreen::load()
{
    // A failure while starting the read is only logged, and the page keeps whatever it showed
    // before.
    try {
        PartyAccounts& accounts = scope().extension<PartyAccounts>();
        readAll<Vendor>(accounts.supplier(partyId()), accounts.figures(PartyKind::supplier, partyId()),
                        [this](const std::optional<Vendor>& supplier, CustomerStats stats) { apply(supplier, stats); });
    } catch (...) {
        qWarning() << "Loading the supplier failed:" << errorMessage(std::current_exception());
    }
}

void SupplierDetailScreen::apply(const std::optional<Vendor>& supplier, CustomerStats stats)
{
    // supplier_ is stored before the null check, so a supplier that has vanished also clears the
    // copy that the editor and the payment dialog would use.
    supplier_ = supplier;
    if (!supplier_) {
        showNotFound(QStringLiteral("Supplier not found"));
        return;
    }
    const AccentColors& accents = AppTheme::active().accents;
    const QColor &green = accents.gradientPaid, &amber = accents.gradientPending, &red = accents.gradientReturned;
    // faded takes its colour by value and returns a copy at 85% opacity, a second, lighter tone
    // for each summary figure.
    auto faded = [](QColor color) {
        color.setAlphaF(0.85);
        return color;
    };
    // A value that could not be read is shown as such, not left out as if none were stored.
    const auto value = [this](const char* column, const QString& text) { return partyValue(*supplier_, column, text); };
    QList<PartyContactCard::Row> rows;
    // Each contact row is added only when its shown text is not empty, in the order phone, email,
    // address, GST.
    if (const QString phone = value("phone", supplier_->phone); !phone.isEmpty())
        rows.append({QStringLiteral("phone"), phone});
    if (const QString email = value("email", supplier_->email); !email.isEmpty())
        rows.append({QStringLiteral("email"), email});
    if (const QString address = value("address", supplier_->address); !address.isEmpty())
        rows.append({QStringLiteral("location_on"), address});
    // A GST number alone makes no card.
    if (const QString gst = value("gst_number", supplier_->gstNumber); !rows.isEmpty() && !gst.isEmpty())
        rows.append({QStringLiteral("receipt"), QStringLiteral("GST: ") + gst});
    // "Pay" is shown only while the amount to pay is above zero; an amount of zero or less hides
    // it.
    payButton_->setVisible(stats.outstanding > Money());
    showParty(value("name", supplier_->name),
              {{QStringLiteral("Total Paid"), stats.paid, green, faded(green)},
               {QStringLiteral("To Pay"), stats.outstanding, amber, faded(amber)},
               {QStringLiteral("Returned"), stats.returns, red, faded(red)}},
              rows, stats);
}

void SupplierDetailScreen::openEditor()
{
    if (!supplier_)
        return;
    // The editor gets the loaded supplier and picker_, which may be null.
    auto* editor = new AddEditSupplierScreen(scope(), navigator(), supplier_);
    editor->setImagePicker(picker_);
    navigator().push(editor);
}

void SupplierDetailScreen::recordPurchase()
{
    CreatePurchaseScreen::Options options;
    // Only the id is passed, so this works even before apply has run; the purchase screen picks
    // the supplier itself.
    options.supplierId = partyId();
    navigator().push(new CreatePurchaseScreen(scope(), navigator(), options));
}

void SupplierDetailScreen::showRecordPaymentDialog()
{
    // The dialog needs both a loaded supplier and its figures, and it opens with the amount to pay
    // as the amount due.
    if (!supplier_ || !stats())
        return;
    openPaymentDialog(QStringLiteral("Record Payment to Supplier"), QStringLiteral("Amount Due: "),
                      stats()->outstanding, supplier_->name, PartyKind::supplier);
}
