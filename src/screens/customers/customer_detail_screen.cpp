/*
 * Builds one customer's detail page on top of PartyDetailPage. It supplies the page look (per-type
 * card colours and icons and the All, Sales, Payments and Returns filter chips), adds the "Record
 * Payment" and "New Invoice" buttons, and then loads. load asks PartyAccounts for the customer and
 * its figures, and readAll hands both to apply. apply keeps customer_, which openEditor and
 * showRecordPaymentDialog need, and fills the summary tiles. A tapped card with lines goes to the
 * base page; a tapped sale without lines opens invoice detail.
 */
#include "screens/customers/customer_detail_screen.h"

#include "ui/theme/app_theme.h"
#include "ui/kit/navigator.h"
#include "providers/provider_scope.h"
#include "screens/customers/add_edit_customer_screen.h"
#include "screens/invoices/create_invoice_screen.h"
#include "screens/invoices/invoice_detail_screen.h"
#include "ui/kit/party_row_of.h"
#include "ui/kit/material_icon.h"

#include <QDebug>
#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// Every TransactionType is handled in the switch; the return after it only catches a value outside
// the enum, and it gets the same caption ink as a purchase.
QColor typeColor(TransactionType type)
{
    switch (type) {
    case TransactionType::sale: return AppTheme::active().accents.brand;
    case TransactionType::purchase: return AppTheme::active().accents.captionInk;
    case TransactionType::returnTx: return AppTheme::active().accents.outgoing;
    case TransactionType::quotation: return AppTheme::active().accents.quotationInk;
    case TransactionType::payment: return AppTheme::active().accents.settled;
    }
    return AppTheme::active().accents.captionInk;
}

// Same pattern as typeColor: a value outside the enum falls through to the purchase icon.
QString typeIcon(TransactionType type)
{
    switch (type) {
    case TransactionType::sale: return QStringLiteral("receipt");
    case TransactionType::purchase: return QStringLiteral("sync_alt");
    case TransactionType::returnTx: return QStringLiteral("undo");
    case TransactionType::quotation: return QStringLiteral("description");
    case TransactionType::payment: return QStringLiteral("credit_card");
    }
    return QStringLiteral("sync_alt");
}

// Built once per page from the theme that is active at construction, so colours follow the theme
// in force when the page opens.
PartyDetailPage::Look customerPageLook()
{
    PartyDetailPage::Look look;
    look.summaryCaption = QStringLiteral("Financial Summary");
    look.gradientFrom = AppTheme::active().accents.brand;
    look.gradientTo = AppTheme::active().accents.brandGradientEnd;
    look.editName = QStringLiteral("Edit Party");
    look.cards.color = typeColor;
    look.cards.icon = typeIcon;
    // The order must match the header's Filter enum, because filter() casts filterIndex() straight
    // to Filter: index 2 is Payments in both; nullopt means no type filter.
    look.filters = {{QStringLiteral("All"), std::nullopt},
                    {QStringLiteral("Sales"), TransactionType::sale},
                    {QStringLiteral("Payments"), TransactionType::payment},
                    {QStringLiteral("Returns"), TransactionType::returnTx}};
    return look;
}

} // namespace

CustomerDetailScreen::CustomerDetailScreen(ProviderScope& scope, Navigator& navigator, QString customerId,
                                           QWidget* parent)
    : PartyDetailPage(scope, navigator, std::move(customerId), customerPageLook(), parent)
{
    setObjectName(QStringLiteral("customerDetailScreen"));
    // The buttons are created before load() at the end of the constructor, because apply
    // dereferences paymentButton_ on the first result.
    auto* column = new QVBoxLayout();
    column->setSpacing(8);
    paymentButton_ = new QPushButton(QStringLiteral("Record Payment"), this);
    paymentButton_->setObjectName(QStringLiteral("recordPaymentButton"));
    paymentButton_->setIcon(MaterialIcon::icon(QStringLiteral("credit_card"), MaterialIcon::Variant::Outlined, 18,
                                               AppTheme::active().accents.onAccent));
    paymentButton_->setMinimumHeight(44);
    connect(paymentButton_, &QPushButton::clicked, this, &CustomerDetailScreen::showRecordPaymentDialog);
    invoiceButton_ = new QPushButton(QStringLiteral("New Invoice"), this);
    invoiceButton_->setObjectName(QStringLiteral("newInvoiceButton"));
    invoiceButton_->setProperty("variant", "outlined");
    invoiceButton_->setIcon(MaterialIcon::icon(QStringLiteral("receipt"), MaterialIcon::Variant::Outlined, 18, &ThemeData::primaryInk));
    invoiceButton_->setMinimumHeight(44);
    connect(invoiceButton_, &QPushButton::clicked, this, &CustomerDetailScreen::newInvoice);
    column->addWidget(paymentButton_);
    column->addWidget(invoiceButton_);
    buttonRow()->addLayout(column, 1);
    followStored(PartyKind::customer);
    load();
}

void CustomerDetailScreen::load()
{
    // Any exception thrown while starting the read, such as the extension lookup, is logged and
    // swallowed; the page keeps whatever it already shows.
    try {
        PartyAccounts& accounts = scope().extension<PartyAccounts>();
        readAll<Customer>(accounts.customer(partyId()), accounts.figures(PartyKind::customer, partyId()),
                          [this](const std::optional<Customer>& customer, CustomerStats stats) { apply(customer, stats); });
    } catch (...) {
        qWarning() << "Loading the customer failed:" << errorMessage(std::current_exception());
    }
}

// An absent customer switches the page to its not-found state, and customer_ stays empty, so the
// editor and payment actions then do nothing.
void CustomerDetailScreen::apply(const std::optional<Customer>& customer, CustomerStats stats)
{
    customer_ = customer;
    if (!customer_) {
        showNotFound(QStringLiteral("Customer not found"));
        return;
    }
    const QColor& label = AppTheme::active().accents.onAccentCaption;
    // Shown only when something is strictly owed: outstanding 0 (or below) hides the button.
    paymentButton_->setVisible(stats.outstanding > Money());
    // Three centred tiles in this order: paid, pending, returned; the empty list adds no further
    // tiles.
    showParty(partyValue(*customer_, "name", customer_->name),
              {{QStringLiteral("Total Paid"), stats.paid, AppTheme::active().accents.gradientPaid, label, Qt::AlignHCenter},
               {QStringLiteral("Pending"), stats.outstanding, AppTheme::active().accents.gradientPending, label, Qt::AlignHCenter},
               {QStringLiteral("Returned"), stats.returns, AppTheme::active().accents.gradientReturned, label, Qt::AlignHCenter}},
              {}, stats);
}

void CustomerDetailScreen::cardTapped(int row)
{
    const PartyTransactionModel* shown = shownModel();
    // The row indexes the model currently shown, which is the filtered list, so rows outside it
    // are ignored rather than read.
    if (row < 0 || row >= shown->rowCount())
        return;
    const AppTransaction tapped = shown->transactionAt(row);
    // Transactions that carry lines keep the base page's handling.
    if (!tapped.items.isEmpty()) {
        PartyDetailPage::cardTapped(row);
        return;
    }
    // A sale without lines has its own page; what is written there reaches this one through the
    // change feed.
    if (tapped.type == TransactionType::sale)
        navigator().push(new InvoiceDetailScreen(scope(), navigator(), tapped.id));
}

void CustomerDetailScreen::openEditor()
{
    // Ignored until a customer has been loaded; the editor is given a copy of the stored customer.
    if (!customer_)
        return;
    navigator().push(new AddEditCustomerScreen(scope(), navigator(), customer_));
}

void CustomerDetailScreen::newInvoice()
{
    // A regular invoice, not a quotation, preset to this page's party id; this works even before
    // the customer has loaded.
    CreateInvoiceScreen::Options options;
    options.quotation = false;
    options.customerId = partyId();
    navigator().push(new CreateInvoiceScreen(scope(), navigator(), options));
}

void CustomerDetailScreen::showRecordPaymentDialog()
{
    // Needs both the customer (for its name) and the figures (for the outstanding amount shown in
    // the dialog).
    if (!customer_ || !stats())
        return;
    openPaymentDialog(QStringLiteral("Record Payment"), QStringLiteral("Outstanding: "), stats()->outstanding,
                      customer_->name, PartyKind::customer);
}
