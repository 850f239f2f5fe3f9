/*
 * Shows the transactions counted by one KPI type with their total, and opens a chosen one in
 * invoice detail. The constructor lays out a page bar, an AsyncView wrapping a two-page stack
 * (empty, content), and a content page with a tinted total box, a left-out note and a card list
 * fed by KpiTransactionModel. The model is reloaded at once and again on every invalidation of the
 * transactions provider. Each time it settles, showTransactions shows the error or fills the total
 * and picks the page. While the model's window moves, the current row is saved by transaction id
 * and restored without scrolling.
 */
#include "screens/home/kpi_detail_screen.h"

#include "core/theme/app_theme.h"
#include "core/ui/async_view.h"
#include "core/ui/card_list.h"
#include "core/ui/navigator.h"
#include "core/ui/left_out_note.h"
#include "core/ui/page_bar.h"
#include "core/utils/formatters.h"
#include "providers/provider_scope.h"
#include "providers/sales_document_reads.h"
#include "screens/home/kpi_row_delegate.h"
#include "screens/home/kpi_transaction_model.h"
#include "screens/home/summary_card.h"
#include "screens/invoices/invoice_detail_screen.h"
#include "core/ui/material_icon.h"
#include "core/ui/transaction_page_scroll.h"

#include <QLabel>
#include <QListView>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace {

// The values match the order the pages are added to pages_: empty 0, content 1.
enum Page { Empty, Content };

// Builds a CSS rgba() colour for style sheets with alpha from 0 to 1; for example, 200, 40, 40 at
// 0.10 gives rgba(200, 40, 40, 0.1).
QString rgba(QColor color, double alpha)
{
    return QStringLiteral("rgba(%1, %2, %3, %4)").arg(color.red()).arg(color.green()).arg(color.blue()).arg(alpha);
}

// The total and its caption on the box (the figure's colour at 10 % over the page), at 4.5:1.
QColor totalInk(const QColor& strong, const ThemeData& theme)
{
    const QColor& page = theme.pageBackground;
    // Each channel is blended the way the sheet's 10 % tint lies over the page: a red of 0.8 over
    // 1.0 gives 0.08 + 0.90 = 0.98.
    const auto mix = [](double figure, double below) { return 0.10 * figure + 0.90 * below; };
    const QColor box = QColor::fromRgbF(mix(strong.redF(), page.redF()), mix(strong.greenF(), page.greenF()),
                                        mix(strong.blueF(), page.blueF()));
    // The summary card's ink for this colour is checked against the blended box, not the bare
    // page.
    return AppTheme::readableOn(SummaryCard::inkColor(strong, theme.dark), box);
}

} // namespace

KpiDetailScreen::KpiDetailScreen(ProviderScope& scope, Navigator& navigator, KpiType type, QWidget* parent)
    : QWidget(parent)
    , scope(scope)
    , navigator_(navigator)
    , type_(type)
{
    setObjectName(QStringLiteral("kpiDetailScreen"));
    const ThemeData& theme = AppTheme::active();
    // The KPI type's colour, from which the box's tint, border and text ink are derived.
    const QColor strong = color(type);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    bar_ = new PageBar(title(type), this);
    // Back pops this screen from the navigator.
    connect(bar_, &PageBar::backRequested, this, [this] { navigator_.pop(); });
    layout->addWidget(bar_);

    view_ = new AsyncView(this);
    view_->setObjectName(QStringLiteral("kpiPages"));
    auto* pages = new QStackedWidget(view_);
    // The AsyncView switches between loading, error and this stack.
    view_->setContent(pages);
    pages_ = pages;

    auto* empty = new QWidget(pages_);
    empty->setObjectName(QStringLiteral("kpiEmpty"));
    auto* emptyLayout = new QVBoxLayout(empty);
    emptyLayout->addStretch(1);
    auto* inbox = new QLabel(empty);
    inbox->setPixmap(MaterialIcon::pixmap(QStringLiteral("inbox"), MaterialIcon::Variant::Outlined, 64,
                                          AppTheme::active().accents.emptyMark, devicePixelRatioF()));
    inbox->setAlignment(Qt::AlignCenter);
    emptyLayout->addWidget(inbox);
    auto* emptyText = new QLabel(QStringLiteral("No transactions found"), empty);
    emptyText->setAlignment(Qt::AlignCenter);
    emptyText->setProperty("role", "secondaryText");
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
                                .arg(rgba(strong, 0.10), rgba(strong, 0.30), totalInk(strong, theme).name()));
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
    leftOut_ = new LeftOutNote(content);
    contentLayout->addWidget(leftOut_);

    model_ = new KpiTransactionModel(type, scope.extension<SalesDocumentReads>(), this);
    list_ = CardList::make(QStringLiteral("kpiTransactionList"), title(type), model_, new KpiRowDelegate(type), content);
    // Row heights differ because sales list their items, so uniform item sizes are off.
    list_->setUniformItemSizes(false);
    contentLayout->addWidget(list_, 1);
    pages_->addWidget(content);
    layout->addWidget(view_, 1);

    CardList::onRowChosen(list_, this,
                          [this](const QModelIndex& index) { openTransaction(model_->transactionAt(index.row())); });

    followTransactionPages(list_, model_);
    // The current row is found again by its transaction after the rows are read again.
    connect(model_, &TransactionPageModel::windowAboutToMove, this, [this] {
        const QModelIndex current = list_->currentIndex();
        currentId_ = current.isValid() ? current.data(KpiTransactionModel::TransactionIdRole).toString() : QString();
    });
    connect(model_, &TransactionPageModel::windowMoved, this, [this] {
        // An empty id (no current row before the move), or one no longer in the window, leaves the
        // current index as it is.
        const int row = currentId_.isEmpty() ? -1 : model_->rowOf(currentId_);
        if (row < 0)
            return;
        // The list keeps its place: the row may be out of sight, and must not scroll it back.
        const bool autoScroll = list_->hasAutoScroll();
        list_->setAutoScroll(false);
        // NoUpdate moves only the current index and leaves the selection as it was.
        list_->selectionModel()->setCurrentIndex(model_->index(row), QItemSelectionModel::NoUpdate);
        list_->setAutoScroll(autoScroll);
    });
    connect(model_, &TransactionPageModel::settled, this, &KpiDetailScreen::showTransactions);
    // Every write of transactions reads the rows shown (and the total) again.
    connect(&scope.transactionsProvider(), &ProviderBase::invalidated, model_, &TransactionPageModel::refresh);

    // Loading shows until the model's first settled signal calls showTransactions.
    view_->showLoading();
    model_->reload();
    // Focus given to the screen goes on to the list.
    setFocusProxy(list_);
}

void KpiDetailScreen::showTransactions()
{
    // On failure only the error shows; the previous total and page are left untouched.
    if (model_->status() == TransactionPageModel::Status::Failed) {
        view_->showError(model_->error());
        return;
    }
    total_->setText(formatCurrency(model_->total()));
    leftOut_->setCount(model_->leftOut());
    // A list of unreadable documents only still says so.
    pages_->setCurrentIndex(model_->rowCount() == 0 && model_->leftOut() == 0 ? Empty : Content);
    view_->showContent();
}

void KpiDetailScreen::openTransaction(const AppTransaction& transaction)
{
    // The detail screen is given only the transaction's id.
    navigator_.push(new InvoiceDetailScreen(scope, navigator_, transaction.id));
}
