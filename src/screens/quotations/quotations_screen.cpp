/*
 * Lists the stored quotations and opens detail or a new quotation from them. The constructor
 * builds a page bar with a "New Quotation" action and an AsyncView around a stack holding an
 * empty-state label and the card list, wires the paging model to the list, then shows loading and
 * reloads. When the model settles, showQuotations shows its error, the empty page or the list. F5
 * asks the quotations provider to refresh, and its invalidated signal refreshes the model.
 */
#include "screens/quotations/quotations_screen.h"

#include "ui/theme/app_theme.h"
#include "ui/kit/async_view.h"
#include "ui/kit/card_list.h"
#include "ui/kit/navigator.h"
#include "ui/kit/page_bar.h"
#include "providers/provider_scope.h"
#include "providers/sales_documents_reads.h"
#include "screens/invoices/create_invoice_screen.h"
#include "ui/kit/invoice_style.h"
#include "screens/quotations/quotation_detail_screen.h"
#include "screens/quotations/quotation_list_model.h"
#include "ui/kit/transaction_page_scroll.h"

#include <QLabel>
#include <QListView>
#include <QPushButton>
#include <QShortcut>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace {

// Indexes into pages_, in the order the pages are added: the empty label first, the list second.
enum Page { Empty, Content };

} // namespace

QuotationsScreen::QuotationsScreen(ProviderScope& scope, Navigator& navigator, QWidget* parent)
    : QWidget(parent)
    , scope(scope)
    , navigator_(navigator)
{
    setObjectName(QStringLiteral("quotationsScreen"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    auto* bar = new PageBar(QStringLiteral("Quotations"), this);
    connect(bar, &PageBar::backRequested, this, [this] { navigator_.pop(); });
    auto* add = new QPushButton(QStringLiteral("New Quotation"));
    add->setObjectName(QStringLiteral("newQuotationButton"));
    add->setIcon(InvoiceStyle::icon(QStringLiteral("add"), AppTheme::active().accents.onAccent, 18));
    add->setFixedHeight(40);
    bar->addAction(add);
    connect(add, &QPushButton::clicked, this, &QuotationsScreen::newQuotation);
    layout->addWidget(bar);

    view_ = new AsyncView(this);
    view_->setObjectName(QStringLiteral("quotationsView"));
    pages_ = new QStackedWidget(view_);
    view_->setContent(pages_);
    auto* empty = new QLabel(QStringLiteral("No quotations yet"), pages_);
    empty->setObjectName(QStringLiteral("quotationsEmpty"));
    empty->setAlignment(Qt::AlignCenter);
    empty->setProperty("role", "secondaryText");
    pages_->addWidget(empty);

    auto* content = new QWidget(pages_);
    auto* contentLayout = new QVBoxLayout(content);
    contentLayout->setContentsMargins(16, 16, 16, 0);
    model_ = new QuotationListModel(scope.extension<SalesDocuments::Reads>(), this);
    list_ = CardList::make(QStringLiteral("quotationList"), QStringLiteral("Quotations"), model_,
                           new QuotationRowDelegate(), content);
    list_->setUniformItemSizes(true);
    contentLayout->addWidget(list_);
    pages_->addWidget(content);
    layout->addWidget(view_, 1);

    // A chosen row gives its quotation id to openQuotation.
    CardList::onRowChosen(list_, this, [this](const QModelIndex& index) {
        openQuotation(index.data(QuotationListModel::QuotationIdRole).toString());
    });
    auto* refresh = new QShortcut(QKeySequence(Qt::Key_F5), this);
    // F5 works only while focus is in this screen or its children.
    refresh->setContext(Qt::WidgetWithChildrenShortcut);
    connect(refresh, &QShortcut::activated, this, [&scope] { scope.quotationsProvider().refresh(); });

    followTransactionPages(list_, model_);
    // The current row is saved before the model's window moves and set again afterwards when the
    // rows were replaced and that row still exists; NoUpdate moves the current index without
    // changing the selection.
    connect(model_, &TransactionPageModel::windowAboutToMove, this, [this] { currentRow_ = list_->currentIndex().row(); });
    connect(model_, &TransactionPageModel::windowMoved, this, [this](bool replaced) {
        if (replaced && currentRow_ >= 0 && currentRow_ < model_->rowCount())
            list_->selectionModel()->setCurrentIndex(model_->index(currentRow_), QItemSelectionModel::NoUpdate);
    });
    connect(model_, &TransactionPageModel::settled, this, &QuotationsScreen::showQuotations);
    // A stored, converted or refreshed quotation reads the rows shown again.
    connect(&scope.quotationsProvider(), &ProviderBase::invalidated, model_, &TransactionPageModel::refresh);

    view_->showLoading();
    model_->reload();
    setFocusProxy(list_);
}

void QuotationsScreen::showQuotations()
{
    if (model_->status() == TransactionPageModel::Status::Failed) {
        view_->showError(model_->error());
        return;
    }
    // Zero rows shows the empty page, any rows the list.
    pages_->setCurrentIndex(model_->rowCount() == 0 ? Empty : Content);
    view_->showContent();
}

void QuotationsScreen::openQuotation(const QString& id)
{
    // A row without an id opens nothing.
    if (!id.isEmpty())
        navigator_.push(new QuotationDetailScreen(scope, navigator_, id));
}

void QuotationsScreen::newQuotation()
{
    CreateInvoiceScreen::Options options;
    // The invoice editor opens in quotation mode.
    options.quotation = true;
    navigator_.push(new CreateInvoiceScreen(scope, navigator_, options));
}
