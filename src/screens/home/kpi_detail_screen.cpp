#include "screens/home/kpi_detail_screen.h"

#include "core/theme/app_theme.h"
#include "core/ui/async_view.h"
#include "core/ui/navigator.h"
#include "core/ui/page_bar.h"
#include "core/utils/formatters.h"
#include "providers/provider_scope.h"
#include "screens/home/kpi_row_delegate.h"
#include "screens/home/kpi_transaction_model.h"
#include "screens/invoices/invoice_detail_screen.h"
#include "screens/main_shell/material_icon.h"

#include <QLabel>
#include <QListView>
#include <QScrollBar>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace {

enum Page { Loading, Failed, Empty, Content };

QString rgba(QColor color, double alpha)
{
    return QStringLiteral("rgba(%1, %2, %3, %4)").arg(color.red()).arg(color.green()).arg(color.blue()).arg(alpha);
}

} // namespace

KpiDetailScreen::KpiDetailScreen(ProviderScope& scope, Navigator& navigator, KpiType type, QWidget* parent)
    : QWidget(parent)
    , scope_(scope)
    , navigator_(navigator)
    , type_(type)
{
    setObjectName(QStringLiteral("kpiDetailScreen"));
    const ThemeData& theme = AppTheme::active();
    const QColor strong = color(type);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    bar_ = new PageBar(title(type), this);
    connect(bar_, &PageBar::backRequested, this, [this] { navigator_.pop(); });
    layout->addWidget(bar_);

    pages_ = new QStackedWidget(this);
    pages_->setObjectName(QStringLiteral("kpiPages"));
    auto* loading = new QWidget(pages_);
    auto* loadingLayout = new QVBoxLayout(loading);
    loadingLayout->addWidget(new Spinner(loading), 0, Qt::AlignCenter);
    pages_->addWidget(loading);

    error_ = new QLabel(pages_);
    error_->setObjectName(QStringLiteral("kpiError"));
    error_->setAlignment(Qt::AlignCenter);
    error_->setWordWrap(true);
    pages_->addWidget(error_);

    auto* empty = new QWidget(pages_);
    empty->setObjectName(QStringLiteral("kpiEmpty"));
    auto* emptyLayout = new QVBoxLayout(empty);
    emptyLayout->addStretch(1);
    auto* inbox = new QLabel(empty);
    inbox->setPixmap(MaterialIcon::pixmap(QStringLiteral("inbox"), MaterialIcon::Variant::Outlined, 64,
                                          QColor(0xBD, 0xBD, 0xBD), devicePixelRatioF()));
    inbox->setAlignment(Qt::AlignCenter);
    emptyLayout->addWidget(inbox);
    auto* emptyText = new QLabel(QStringLiteral("No transactions found"), empty);
    emptyText->setAlignment(Qt::AlignCenter);
    emptyText->setStyleSheet(QStringLiteral("color: #757575;"));
    emptyLayout->addWidget(emptyText);
    emptyLayout->addStretch(1);
    pages_->addWidget(empty);

    auto* content = new QWidget(pages_);
    auto* contentLayout = new QVBoxLayout(content);
    contentLayout->setContentsMargins(16, 16, 16, 0);
    contentLayout->setSpacing(16);
    auto* totalBox = new QFrame(content);
    totalBox->setObjectName(QStringLiteral("kpiTotalBox"));
    totalBox->setStyleSheet(QStringLiteral("QFrame#kpiTotalBox { background: %1; border: 1px solid %2;"
                                           " border-radius: 16px; } QLabel { background: transparent; color: %3; }")
                                .arg(rgba(strong, 0.10), rgba(strong, 0.30), strong.name()));
    auto* totalLayout = new QVBoxLayout(totalBox);
    totalLayout->setContentsMargins(20, 16, 20, 16);
    totalLayout->setSpacing(4);
    auto* caption = new QLabel(QStringLiteral("Total ") + title(type), totalBox);
    QFont captionFont = theme.font(TextStyle::TitleSmall);
    captionFont.setWeight(QFont::DemiBold);
    caption->setFont(captionFont);
    totalLayout->addWidget(caption);
    total_ = new QLabel(totalBox);
    total_->setObjectName(QStringLiteral("kpiTotal"));
    QFont totalFont = theme.font(TextStyle::HeadlineMedium);
    totalFont.setWeight(QFont::ExtraBold);
    total_->setFont(totalFont);
    totalLayout->addWidget(total_);
    contentLayout->addWidget(totalBox);

    model_ = new KpiTransactionModel(type, this);
    list_ = new QListView(content);
    list_->setObjectName(QStringLiteral("kpiTransactionList"));
    list_->setAccessibleName(title(type));
    list_->setFrameShape(QFrame::NoFrame);
    list_->setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    list_->setUniformItemSizes(false);
    list_->setMouseTracking(true);
    list_->setSelectionMode(QAbstractItemView::SingleSelection);
    list_->viewport()->setAutoFillBackground(false);
    list_->setStyleSheet(QStringLiteral("QListView#kpiTransactionList { background: transparent; }"));
    list_->setItemDelegate(new KpiRowDelegate(type, list_));
    list_->setModel(model_);
    contentLayout->addWidget(list_, 1);
    pages_->addWidget(content);
    layout->addWidget(pages_, 1);

    connect(list_, &QListView::activated, this,
            [this](const QModelIndex& index) { openTransaction(model_->transactionAt(index.row())); });
    connect(list_, &QListView::clicked, this, [this](const QModelIndex& index) {
        // A click activates only on platforms with single-click activation; open on every click.
        if (!style()->styleHint(QStyle::SH_ItemView_ActivateItemOnSingleClick, nullptr, list_))
            openTransaction(model_->transactionAt(index.row()));
    });

    transactionsObserver_ = scope_.transactionsProvider().observe(this, [this] { showTransactions(); });
    showTransactions();
    setFocusProxy(list_);
}

void KpiDetailScreen::showTransactions()
{
    const auto& state = scope_.transactionsProvider().state();
    if (state.isFailed()) {
        error_->setText(QStringLiteral("Error: ") + state.error);
        pages_->setCurrentIndex(Failed);
        return;
    }
    if (!state.value) {
        pages_->setCurrentIndex(Loading);
        return;
    }
    const int scrolled = list_->verticalScrollBar()->value();
    const QModelIndex current = list_->currentIndex();
    const QString currentId = current.isValid() ? current.data(KpiTransactionModel::TransactionIdRole).toString() : QString();
    model_->setTransactions(*state.value);
    total_->setText(formatCurrency(model_->total()));
    pages_->setCurrentIndex(model_->rowCount() == 0 ? Empty : Content);
    if (!currentId.isEmpty()) {
        for (int row = 0; row < model_->rowCount(); ++row) {
            if (model_->transactionAt(row).id == currentId) {
                list_->selectionModel()->setCurrentIndex(model_->index(row), QItemSelectionModel::NoUpdate);
                break;
            }
        }
    }
    if (scrolled > 0) {
        // The reset drops the layout; lay the rows out now so the old position exists again.
        list_->doItemsLayout();
        list_->verticalScrollBar()->setValue(scrolled);
    }
}

void KpiDetailScreen::openTransaction(const AppTransaction& transaction)
{
    navigator_.push(new InvoiceDetailScreen(scope_, navigator_, transaction.id));
}
