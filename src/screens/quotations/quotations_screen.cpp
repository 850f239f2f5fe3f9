#include "screens/quotations/quotations_screen.h"

#include "core/theme/app_theme.h"
#include "core/ui/async_view.h"
#include "core/ui/card_list.h"
#include "core/ui/load_state_view.h"
#include "core/ui/navigator.h"
#include "core/ui/page_bar.h"
#include "providers/provider_scope.h"
#include "screens/invoices/create_invoice_screen.h"
#include "screens/invoices/invoice_style.h"
#include "screens/quotations/quotation_detail_screen.h"
#include "screens/quotations/quotation_list_model.h"

#include <QLabel>
#include <QListView>
#include <QPushButton>
#include <QShortcut>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace {

enum Page { Empty, Content };

} // namespace

QuotationsScreen::QuotationsScreen(ProviderScope& scope, Navigator& navigator, QWidget* parent)
    : QWidget(parent)
    , scope_(scope)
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
    add->setIcon(InvoiceStyle::icon(QStringLiteral("add"), Qt::white, 18));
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
    model_ = new QuotationListModel(this);
    list_ = CardList::make(QStringLiteral("quotationList"), QStringLiteral("Quotations"), model_,
                           new QuotationRowDelegate(), content);
    list_->setUniformItemSizes(true);
    contentLayout->addWidget(list_);
    pages_->addWidget(content);
    layout->addWidget(view_, 1);

    CardList::onRowChosen(list_, this, [this](const QModelIndex& index) {
        openQuotation(index.data(QuotationListModel::QuotationIdRole).toString());
    });
    auto* refresh = new QShortcut(QKeySequence(Qt::Key_F5), this);
    refresh->setContext(Qt::WidgetWithChildrenShortcut);
    connect(refresh, &QShortcut::activated, this, [this] { scope_.quotationsProvider().invalidate(); });

    quotationsObserver_ = scope_.quotationsProvider().observe(this, [this] { showQuotations(); });
    showQuotations();
    setFocusProxy(list_);
}

void QuotationsScreen::showQuotations()
{
    const auto& state = scope_.quotationsProvider().state();
    if (!showLoadState(view_, state))
        return;
    const int currentRow = list_->currentIndex().row();
    CardList::keepScrollAcross(list_, [&] { model_->setQuotations(*state.value); });
    pages_->setCurrentIndex(model_->rowCount() == 0 ? Empty : Content);
    view_->showContent();
    if (currentRow >= 0 && currentRow < model_->rowCount())
        list_->selectionModel()->setCurrentIndex(model_->index(currentRow), QItemSelectionModel::NoUpdate);
}

void QuotationsScreen::openQuotation(const QString& id)
{
    if (!id.isEmpty())
        navigator_.push(new QuotationDetailScreen(scope_, navigator_, id));
}

void QuotationsScreen::newQuotation()
{
    CreateInvoiceScreen::Options options;
    options.quotation = true;
    navigator_.push(new CreateInvoiceScreen(scope_, navigator_, options));
}
