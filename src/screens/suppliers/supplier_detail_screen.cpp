#include "screens/suppliers/supplier_detail_screen.h"

#include "core/state/when_ready.h"
#include "core/theme/app_theme.h"
#include "core/ui/async_view.h"
#include "core/ui/chip.h"
#include "core/ui/message_bar.h"
#include "core/ui/navigator.h"
#include "core/ui/top_bar.h"
#include "core/utils/money.h"
#include "data/repositories/transaction_repository.h"
#include "data/repositories/vendor_repository.h"
#include "providers/provider_scope.h"
#include "screens/main_shell/material_icon.h"
#include "screens/parties/party_contact_card.h"
#include "screens/parties/party_payment_dialog.h"
#include "screens/parties/party_summary_box.h"
#include "screens/parties/party_transaction_list.h"
#include "screens/parties/transaction_items_route.h"
#include "screens/suppliers/add_edit_supplier_screen.h"
#include "screens/suppliers/create_purchase_screen.h"

#include <QButtonGroup>
#include <QDebug>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QShortcut>
#include <QStackedWidget>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

enum Face { LoadingFace, StatusFace, ContentFace };
enum ListFace { EmptyList, ListShown };

const QColor purchaseRed(0xC6, 0x28, 0x28);
const QColor paymentGreen(0x2E, 0x7D, 0x32);
const QColor otherGrey(0x54, 0x6E, 0x7A);

PartyTransactionLook supplierLook()
{
    PartyTransactionLook look;
    look.color = [](TransactionType type) {
        switch (type) {
        case TransactionType::purchase: return purchaseRed;
        case TransactionType::payment: return paymentGreen;
        default: return otherGrey;
        }
    };
    look.icon = [](TransactionType type) {
        switch (type) {
        case TransactionType::purchase: return QStringLiteral("shopping_cart");
        case TransactionType::payment: return QStringLiteral("credit_card");
        default: return QStringLiteral("sync_alt");
        }
    };
    look.balance = [](const AppTransaction& t) {
        if (t.type != TransactionType::purchase)
            return 0.0;
        return std::max(0.0, Money::roundToPaise(t.totalAmount - t.paidAmount));
    };
    return look;
}

bool passes(SupplierDetailScreen::Filter filter, const AppTransaction& t)
{
    switch (filter) {
    case SupplierDetailScreen::Filter::All: return true;
    case SupplierDetailScreen::Filter::Purchases: return t.type == TransactionType::purchase;
    case SupplierDetailScreen::Filter::Payments: return t.type == TransactionType::payment;
    }
    return true;
}


} // namespace

SupplierDetailScreen::SupplierDetailScreen(ProviderScope& scope, Navigator& navigator, QString supplierId,
                                           QWidget* parent)
    : QWidget(parent)
    , scope_(scope)
    , navigator_(navigator)
    , id_(std::move(supplierId))
{
    setObjectName(QStringLiteral("supplierDetailScreen"));
    setAttribute(Qt::WA_StyledBackground);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);

    bar_ = new TopBar(QString(), this);
    auto* refresh = new QPushButton(QStringLiteral("Refresh"));
    refresh->setObjectName(QStringLiteral("refreshButton"));
    refresh->setProperty("variant", "text");
    refresh->setToolTip(QStringLiteral("Refresh (F5)"));
    connect(refresh, &QPushButton::clicked, this, &SupplierDetailScreen::load);
    bar_->addAction(refresh);
    editButton_ = new QToolButton;
    editButton_->setObjectName(QStringLiteral("editSupplierButton"));
    editButton_->setAutoRaise(true);
    editButton_->setIcon(MaterialIcon::icon(QStringLiteral("edit"), MaterialIcon::Variant::Outlined, 22,
                                            AppTheme::active().topBarForeground));
    editButton_->setIconSize(QSize(22, 22));
    editButton_->setToolTip(QStringLiteral("Edit Supplier"));
    editButton_->setAccessibleName(QStringLiteral("Edit Supplier"));
    editButton_->hide();
    connect(editButton_, &QToolButton::clicked, this, &SupplierDetailScreen::openEditor);
    bar_->addAction(editButton_);
    layout->addWidget(bar_);
    auto* refreshShortcut = new QShortcut(QKeySequence(Qt::Key_F5), this);
    refreshShortcut->setContext(Qt::WidgetWithChildrenShortcut);
    connect(refreshShortcut, &QShortcut::activated, this, &SupplierDetailScreen::load);

    faces_ = new QStackedWidget(this);
    auto* loadingPage = new QWidget(faces_);
    auto* loadingLayout = new QVBoxLayout(loadingPage);
    loadingLayout->addWidget(new Spinner(loadingPage), 0, Qt::AlignCenter);
    faces_->addWidget(loadingPage);
    statusLabel_ = new QLabel(faces_);
    statusLabel_->setObjectName(QStringLiteral("supplierStatusText"));
    statusLabel_->setAlignment(Qt::AlignCenter);
    statusLabel_->setWordWrap(true);
    faces_->addWidget(statusLabel_);
    faces_->addWidget(buildContent());
    layout->addWidget(faces_, 1);

    load();
}

SupplierDetailScreen::~SupplierDetailScreen() = default;

QWidget* SupplierDetailScreen::buildContent()
{
    auto* content = new QWidget(faces_);
    auto* row = new QHBoxLayout(content);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);

    // Left: the figures, the contact card and the two actions.
    auto* side = new QWidget;
    auto* sideLayout = new QVBoxLayout(side);
    sideLayout->setContentsMargins(16, 16, 8, 16);
    sideLayout->setSpacing(12);
    summary_ = new PartySummaryBox(QStringLiteral("Purchase Summary"), QColor(0x7B, 0x1F, 0xA2), QColor(0x4A, 0x14, 0x8C),
                                   side);
    sideLayout->addWidget(summary_);
    contact_ = new PartyContactCard(side);
    sideLayout->addWidget(contact_);
    auto* buttons = new QHBoxLayout();
    buttons->setSpacing(0);
    purchaseButton_ = new QPushButton(QStringLiteral("Record Purchase"), side);
    purchaseButton_->setObjectName(QStringLiteral("recordPurchaseButton"));
    purchaseButton_->setIcon(MaterialIcon::icon(QStringLiteral("add_shopping_cart"), MaterialIcon::Variant::Outlined,
                                                18, Qt::white));
    purchaseButton_->setStyleSheet(QStringLiteral("QPushButton { background: %1; color: white; }").arg(purchaseRed.name()));
    purchaseButton_->setMinimumHeight(44);
    connect(purchaseButton_, &QPushButton::clicked, this, &SupplierDetailScreen::recordPurchase);
    payButton_ = new QPushButton(QStringLiteral("Pay"), side);
    payButton_->setObjectName(QStringLiteral("payButton"));
    payButton_->setProperty("variant", "outlined");
    payButton_->setIcon(MaterialIcon::icon(QStringLiteral("credit_card"), MaterialIcon::Variant::Outlined, 18,
                                           AppTheme::active().colors.primary));
    payButton_->setMinimumHeight(44);
    connect(payButton_, &QPushButton::clicked, this, &SupplierDetailScreen::showRecordPaymentDialog);
    buttons->addWidget(purchaseButton_, 1);
    buttons->addSpacing(8);
    buttons->addWidget(payButton_, 1);
    sideLayout->addLayout(buttons);
    sideLayout->addStretch(1);
    auto* sideScroll = new QScrollArea(content);
    sideScroll->setObjectName(QStringLiteral("supplierSummaryPane"));
    sideScroll->setAccessibleName(QStringLiteral("Purchase Summary"));
    sideScroll->setWidgetResizable(true);
    sideScroll->setFrameShape(QFrame::NoFrame);
    sideScroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    sideScroll->setWidget(side);
    sideScroll->setFixedWidth(380);
    row->addWidget(sideScroll);

    // Right: the filter chips over the transactions.
    auto* main = new QWidget(content);
    auto* mainLayout = new QVBoxLayout(main);
    mainLayout->setContentsMargins(8, 16, 16, 0);
    mainLayout->setSpacing(8);
    auto* chipRow = new QHBoxLayout();
    chipRow->setSpacing(8);
    auto* group = new QButtonGroup(this);
    group->setExclusive(true);
    const QList<QPair<QString, Filter>> chips{{QStringLiteral("All"), Filter::All},
                                              {QStringLiteral("Purchases"), Filter::Purchases},
                                              {QStringLiteral("Payments"), Filter::Payments}};
    for (const auto& [text, filter] : chips) {
        auto* chip = new Chip(text, QStringLiteral("filter") + text, main);
        chip->setCheckable(true);
        chip->setChecked(filter == filter_);
        group->addButton(chip);
        connect(chip, &Chip::clicked, this, [this, filter = filter] { setFilter(filter); });
        chipRow->addWidget(chip);
        chips_.append(chip);
    }
    chipRow->addStretch(1);
    mainLayout->addLayout(chipRow);

    listFaces_ = new QStackedWidget(main);
    auto* empty = new QLabel(QStringLiteral("No transactions yet"), listFaces_);
    empty->setObjectName(QStringLiteral("noTransactionsLabel"));
    empty->setAlignment(Qt::AlignCenter);
    empty->setStyleSheet(QStringLiteral("QLabel { color: #757575; }"));
    listFaces_->addWidget(empty);
    model_ = new PartyTransactionModel(supplierLook(), this);
    list_ = new PartyTransactionList(model_, listFaces_);
    listFaces_->addWidget(list_);
    mainLayout->addWidget(listFaces_, 1);
    row->addWidget(main, 1);

    connect(list_, &PartyTransactionList::cardTapped, this, &SupplierDetailScreen::cardTapped);
    connect(list_, &PartyTransactionList::itemsRequested, this, &SupplierDetailScreen::openItems);
    return content;
}

void SupplierDetailScreen::load()
{
    struct Results {
        std::optional<Vendor> supplier;
        QList<AppTransaction> transactions;
        CustomerStats stats;
        QString error;
        int pending = 3;
    };
    loading_ = true;
    const int serial = ++loadSerial_;
    if (faces_->currentIndex() != ContentFace)
        faces_->setCurrentIndex(LoadingFace);
    auto results = std::make_shared<Results>();
    auto finishOne = [this, results, serial] {
        if (--results->pending > 0 || serial != loadSerial_)
            return; // a newer load wins
        loading_ = false;
        if (!results->error.isEmpty()) {
            qWarning() << "Loading the supplier page failed:" << results->error;
            statusLabel_->setText(QStringLiteral("Error: ") + results->error);
            editButton_->hide();
            faces_->setCurrentIndex(StatusFace);
        } else {
            apply(results->supplier, std::move(results->transactions), results->stats);
        }
        emit loaded();
    };
    auto failed = [results, finishOne](const QString& error) {
        if (results->error.isEmpty())
            results->error = error;
        finishOne();
    };
    try {
        whenReady(
            this, scope_.vendorRepository().getVendor(id_),
            [results, finishOne](const std::optional<Vendor>& supplier) {
                results->supplier = supplier;
                finishOne();
            },
            failed);
        whenReady(
            this, scope_.transactionRepository().getAllTransactions(std::nullopt, id_),
            [results, finishOne](QList<AppTransaction> transactions) {
                results->transactions = std::move(transactions);
                finishOne();
            },
            failed);
        whenReady(
            this, scope_.transactionRepository().getVendorStats(id_),
            [results, finishOne](const CustomerStats& stats) {
                results->stats = stats;
                finishOne();
            },
            failed);
    } catch (...) {
        results->pending = 1;
        failed(errorMessage(std::current_exception()));
    }
}

void SupplierDetailScreen::apply(const std::optional<Vendor>& supplier, QList<AppTransaction> transactions,
                                 CustomerStats stats)
{
    supplier_ = supplier;
    if (!supplier_) {
        stats_.reset();
        transactions_.clear();
        bar_->setTitle(QString());
        editButton_->hide();
        statusLabel_->setText(QStringLiteral("Supplier not found"));
        faces_->setCurrentIndex(StatusFace);
        return;
    }
    transactions_ = std::move(transactions);
    stats_ = stats;
    bar_->setTitle(supplier_->name);
    editButton_->show();

    const QColor white(255, 255, 255);
    auto faded = [](QColor color, double opacity) {
        color.setAlphaF(opacity);
        return color;
    };
    const QColor green(0x69, 0xF0, 0xAE), amber(0xFF, 0xD7, 0x40), red(0xFF, 0x6E, 0x6E);
    summary_->setPills({{QStringLiteral("Total Paid"), stats.paid, green, faded(green, 0.85)},
                        {QStringLiteral("To Pay"), stats.outstanding, amber, faded(amber, 0.85)},
                        {QStringLiteral("Returned"), stats.returns, red, faded(red, 0.85)}});

    QList<PartyContactCard::Row> rows;
    if (!supplier_->phone.isEmpty())
        rows.append({QStringLiteral("phone"), supplier_->phone});
    if (!supplier_->email.isEmpty())
        rows.append({QStringLiteral("email"), supplier_->email});
    if (!supplier_->address.isEmpty())
        rows.append({QStringLiteral("location_on"), supplier_->address});
    // A GST number alone makes no card.
    const bool hasContact = !rows.isEmpty();
    if (!supplier_->gstNumber.isEmpty())
        rows.append({QStringLiteral("receipt"), QStringLiteral("GST: ") + supplier_->gstNumber});
    contact_->setRows(hasContact ? rows : QList<PartyContactCard::Row>{});
    contact_->setVisible(hasContact);

    payButton_->setVisible(stats.outstanding > 0);
    showTransactions();
    const bool first = faces_->currentIndex() != ContentFace;
    faces_->setCurrentIndex(ContentFace);
    if (first)
        purchaseButton_->setFocus();
}

QList<AppTransaction> SupplierDetailScreen::filteredTransactions() const
{
    QList<AppTransaction> shown;
    for (const AppTransaction& t : transactions_) {
        if (passes(filter_, t))
            shown.append(t);
    }
    return shown;
}

void SupplierDetailScreen::setFilter(Filter filter)
{
    filter_ = filter;
    for (int i = 0; i < chips_.size(); ++i)
        chips_[i]->setChecked(int(filter) == i);
    showTransactions();
}

void SupplierDetailScreen::showTransactions()
{
    QList<AppTransaction> shown = filteredTransactions();
    const bool none = shown.isEmpty();
    model_->setTransactions(std::move(shown));
    listFaces_->setCurrentIndex(none ? EmptyList : ListShown);
}

void SupplierDetailScreen::cardTapped(int row)
{
    // Only a card with lines answers a tap: it shows or folds them.
    if (row >= 0 && row < model_->rowCount() && !model_->transactionAt(row).items.isEmpty())
        list_->toggleExpanded(row);
}

void SupplierDetailScreen::openItems(int row)
{
    if (row < 0 || row >= model_->rowCount())
        return;
    QPointer<SupplierDetailScreen> self(this);
    TransactionItemsRoute::open(scope_, navigator_, model_->transactionAt(row), [self] {
        if (self)
            self->load();
    });
}

void SupplierDetailScreen::openEditor()
{
    if (!supplier_)
        return;
    auto* editor = new AddEditSupplierScreen(scope_, navigator_, supplier_);
    editor->setImagePicker(picker_);
    navigator_.push(editor, this, [this](const QVariant&) { load(); });
}

void SupplierDetailScreen::recordPurchase()
{
    CreatePurchaseScreen::Options options;
    options.supplierId = id_;
    navigator_.push(new CreatePurchaseScreen(scope_, navigator_, options), this, [this](const QVariant&) { load(); });
}

void SupplierDetailScreen::showRecordPaymentDialog()
{
    if (!supplier_ || !stats_)
        return;
    const Vendor supplier = *supplier_;
    QPointer<SupplierDetailScreen> self(this);
    auto* dialog = new PartyPaymentDialog(
        QStringLiteral("Record Payment to Supplier"), QStringLiteral("Amount Due: "), stats_->outstanding,
        [self, supplier](double amount, PaymentMethod method, std::function<void(const QString&)> done) {
            if (!self)
                return;
            const QDateTime now = self->scope_.clock()();
            AppTransaction payment;
            payment.type = TransactionType::payment;
            payment.status = TransactionStatus::completed;
            payment.partyId = supplier.id;
            payment.partyName = supplier.name;
            payment.partyType = QStringLiteral("VENDOR");
            payment.totalAmount = amount;
            payment.paidAmount = amount;
            payment.paymentMethod = method;
            payment.createdAt = now;
            payment.updatedAt = now;
            try {
                whenReady(
                    self.data(), self->scope_.transactionsProvider().add(payment),
                    [self, done](const AppTransaction&) {
                        self->scope_.afterPartyPayment();
                        done(QString());
                        self->load();
                    },
                    [self, done](const QString& error) {
                        qWarning() << "Recording a supplier payment failed:" << error;
                        MessageBar::show(self.data(), QStringLiteral("Payment failed: ") + error);
                        done(error);
                    });
            } catch (...) {
                const QString error = errorMessage(std::current_exception());
                MessageBar::show(self.data(), QStringLiteral("Payment failed: ") + error);
                done(error);
            }
        },
        this);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    paymentDialog_ = dialog;
    dialog->open();
}

PartyPaymentDialog* SupplierDetailScreen::paymentDialog() const
{
    return paymentDialog_;
}

QString SupplierDetailScreen::statusText() const
{
    return faces_->currentIndex() == StatusFace ? statusLabel_->text() : QString();
}
