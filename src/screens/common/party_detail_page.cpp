/*
 * Builds a party's page as a stack of three faces (spinner, status text, content) and switches
 * between them as loads begin and end. The constructor makes the top bar and the faces;
 * buildContent makes the summary pane and one PartyTransactionModel per filter chip, all sharing
 * one set of expanded cards. A load (readAll in the header) calls beginLoad, which bumps
 * loadSerial_ so a late earlier load is ignored, then readLists, and ends in finishLoad.
 * showParty, showNotFound and showError set what the page shows. followStored ties reloads to the
 * FollowedRead through began() and the loaded signal.
 */
#include "screens/common/party_detail_page.h"

#include "ui/theme/app_theme.h"
#include "ui/kit/async_view.h"
#include "ui/kit/chip.h"
#include "ui/kit/message_bar.h"
#include "ui/kit/navigator.h"
#include "ui/kit/tab_order.h"
#include "ui/kit/top_bar.h"
#include "providers/followed_read.h"
#include "providers/provider_scope.h"
#include "ui/kit/material_icon.h"
#include "ui/kit/party_payment_dialog.h"
#include "screens/common/transaction_items_route.h"
#include "ui/kit/transaction_page_scroll.h"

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

// Indices into faces_. They hold only because the constructor adds the spinner page, the status
// label and the content in this order.
enum Face { LoadingFace, StatusFace, ContentFace };
// Indices into listFaces_, which gets the empty label first and the list second.
enum ListFace { EmptyList, ListShown };

} // namespace

PartyDetailPage::PartyDetailPage(ProviderScope& scope, Navigator& navigator, QString partyId, Look look,
                                 QWidget* parent)
    : QWidget(parent)
    , scope_(scope)
    , navigator_(navigator)
    , id_(std::move(partyId))
    , filters_(look.filters)
{
    // A plain QWidget subclass paints its style-sheet background only with this attribute set.
    setAttribute(Qt::WA_StyledBackground);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);

    bar_ = new TopBar(QString(), this);
    auto* refresh = new QPushButton(QStringLiteral("Refresh"));
    refresh->setObjectName(QStringLiteral("refreshButton"));
    refresh->setProperty("variant", "text");
    refresh->setToolTip(QStringLiteral("Refresh (F5)"));
    connect(refresh, &QPushButton::clicked, this, [this] { load(); });
    bar_->addAction(refresh);
    editButton_ = new QToolButton;
    editButton_->setObjectName(QStringLiteral("editButton"));
    editButton_->setAutoRaise(true);
    editButton_->setIcon(MaterialIcon::icon(QStringLiteral("edit"), MaterialIcon::Variant::Outlined, 22, &ThemeData::topBarForeground));
    editButton_->setIconSize(QSize(22, 22));
    editButton_->setToolTip(look.editName);
    editButton_->setAccessibleName(look.editName);
    // Hidden until showParty has a party to edit. showError and showNotFound hide it again.
    editButton_->hide();
    connect(editButton_, &QToolButton::clicked, this, [this] { openEditor(); });
    bar_->addAction(editButton_);
    layout->addWidget(bar_);
    auto* refreshShortcut = new QShortcut(QKeySequence(Qt::Key_F5), this);
    // F5 fires only while focus is inside this page, so another page's F5 does not collide with
    // it.
    refreshShortcut->setContext(Qt::WidgetWithChildrenShortcut);
    connect(refreshShortcut, &QShortcut::activated, this, [this] { load(); });

    faces_ = new QStackedWidget(this);
    auto* loadingPage = new QWidget(faces_);
    auto* loadingLayout = new QVBoxLayout(loadingPage);
    loadingLayout->addWidget(new Spinner(loadingPage), 0, Qt::AlignCenter);
    faces_->addWidget(loadingPage);
    statusLabel_ = new QLabel(faces_);
    statusLabel_->setObjectName(QStringLiteral("partyStatusText"));
    statusLabel_->setAlignment(Qt::AlignCenter);
    statusLabel_->setWordWrap(true);
    faces_->addWidget(statusLabel_);
    // Added last so the content lands at ContentFace. buildContent parents its widget to faces_,
    // so faces_ must exist first.
    faces_->addWidget(buildContent(look));
    layout->addWidget(faces_, 1);
}

PartyDetailPage::~PartyDetailPage() = default;

QWidget* PartyDetailPage::buildContent(const Look& look)
{
    auto* content = new QWidget(faces_);
    auto* row = new QHBoxLayout(content);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);

    // Left: the figures, the contact card and the page's buttons.
    auto* side = new QWidget;
    auto* sideLayout = new QVBoxLayout(side);
    sideLayout->setContentsMargins(16, 16, 8, 16);
    sideLayout->setSpacing(12);
    summary_ = new PartySummaryBox(look.summaryCaption, look.gradientFrom, look.gradientTo, side);
    sideLayout->addWidget(summary_);
    contact_ = new PartyContactCard(side);
    sideLayout->addWidget(contact_);
    // Subclasses fill this row through buttonRow(). showParty focuses its first visible, enabled
    // button.
    buttons_ = new QHBoxLayout();
    buttons_->setSpacing(0);
    sideLayout->addLayout(buttons_);
    sideLayout->addStretch(1);
    auto* sideScroll = new QScrollArea(content);
    sideScroll->setObjectName(QStringLiteral("partySummaryPane"));
    sideScroll->setAccessibleName(look.summaryCaption);
    sideScroll->setWidgetResizable(true);
    sideScroll->setFrameShape(QFrame::NoFrame);
    sideScroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    sideScroll->setWidget(side);
    // A fixed width with no horizontal scroll bar: the pane scrolls only vertically, and the list
    // on the right takes the rest of the row.
    sideScroll->setFixedWidth(380);
    row->addWidget(sideScroll);

    // Right: the filter chips over the transactions.
    auto* main = new QWidget(content);
    auto* mainLayout = new QVBoxLayout(main);
    mainLayout->setContentsMargins(8, 16, 16, 0);
    mainLayout->setSpacing(8);
    auto* chipRow = new QHBoxLayout();
    chipRow->setSpacing(8);
    // Chip i, filters_[i] and models_[i] share an index. filter_ is still 0 here, so the first
    // chip starts checked.
    for (int i = 0; i < filters_.size(); ++i) {
        const QString& text = filters_[i].label;
        auto* chip = new Chip(text, QStringLiteral("filter") + text, main);
        chip->setChecked(i == filter_);
        chipRow->addWidget(chip);
        chips_.append(chip);
    }
    // A chip's choice reaches setFilterIndex with its index, which rechecks every chip and
    // switches the list's model.
    exclusiveChips(this, { chips_.begin(), chips_.end() }, [this](int i) { setFilterIndex(i); });
    chipRow->addStretch(1);
    mainLayout->addLayout(chipRow);

    listFaces_ = new QStackedWidget(main);
    auto* empty = new QLabel(look.emptyText, listFaces_);
    empty->setObjectName(QStringLiteral("noTransactionsLabel"));
    empty->setAlignment(Qt::AlignCenter);
    empty->setProperty("role", "secondaryText");
    listFaces_->addWidget(empty);
    // Each chip's list reads the party's transactions of its kind; the cards folded out stay so
    // from one chip to another.
    auto expanded = std::make_shared<QSet<QString>>();
    // Each model's fetcher asks for one page of the party's documents of its chip's type, where an
    // empty type means all. It passes the request's from, side and limit through unchanged.
    PartyAccounts& accounts = scope_.extension<PartyAccounts>();
    for (const Filter& filter : filters_) {
        auto* model = new PartyTransactionModel(
            look.cards,
            [&accounts, partyId = id_, type = filter.type](const TransactionPageModel::Request& request) {
                return accounts.documentsPage(partyId, type, request.from, request.side, request.limit);
            },
            expanded, this);
        // Every settle of a model reports to listRead_ with the model's error, or "" when it did
        // not fail. readAll counts these reports among its pending reads.
        connect(model, &TransactionPageModel::settled, this, [this, model] {
            if (listRead_)
                listRead_(model->status() == TransactionPageModel::Status::Failed ? model->error() : QString());
        });
        models_.append(model);
    }
    // The list starts on the first chip's model. value() gives null when there are no filters.
    list_ = new PartyTransactionList(models_.value(filter_), listFaces_);
    for (PartyTransactionModel* model : std::as_const(models_))
        followTransactionPages(list_, model);
    listFaces_->addWidget(list_);
    mainLayout->addWidget(listFaces_, 1);
    row->addWidget(main, 1);

    // Goes through the virtual cardTapped, so a subclass's override decides what a tap does.
    connect(list_, &PartyTransactionList::cardTapped, this, [this](int row) { cardTapped(row); });
    connect(list_, &PartyTransactionList::itemsRequested, this, &PartyDetailPage::openItems);
    return content;
}

void PartyDetailPage::followStored(PartyKind kind)
{
    // Collects the ids of every row of every chip's model, not only the shown chip. The follow
    // then covers every document any list holds.
    auto shownDocuments = [this] {
        QStringList ids;
        for (const PartyTransactionModel* model : std::as_const(models_)) {
            for (int row = 0; row < model->rowCount(); ++row)
                ids.append(model->transactionAt(row).id);
        }
        return ids;
    };
    reads_ = scope_.extension<PartyAccounts>().followParty(this, kind, id_, shownDocuments, [this] { load(); });
    // Pairs with reads_->began() in beginLoad, so the follow sees each load start and end.
    connect(this, &PartyDetailPage::loaded, reads_, &FollowedRead::arrived);
}

// Runs at the start of every load, including reloads from Refresh, F5 or a followed commit.
void PartyDetailPage::beginLoad()
{
    if (reads_)
        reads_->began();
    loading_ = true;
    // Any readAll started earlier now fails isLatest and drops its results.
    ++loadSerial_;
    // A page already showing content keeps its old figures during a reload. From the spinner or
    // the status text (for example after an error) it shows the spinner.
    if (faces_->currentIndex() != ContentFace)
        faces_->setCurrentIndex(LoadingFace);
}

void PartyDetailPage::finishLoad(const QString& error)
{
    loading_ = false;
    if (!error.isEmpty())
        showError(error);
    // Emitted on failure as well, so anything waiting on the page is released either way.
    emit loaded();
}

// Leaves the title and stats_ as they were. Only the edit action and the face change.
void PartyDetailPage::showError(const QString& error)
{
    qWarning() << "Loading a party's page failed:" << error;
    statusLabel_->setText(QStringLiteral("Error: ") + error);
    editButton_->hide();
    faces_->setCurrentIndex(StatusFace);
}

void PartyDetailPage::showNotFound(const QString& text)
{
    // stats() returns nullopt afterwards, so callers can tell there is no party.
    stats_.reset();
    bar_->setTitle(QString());
    editButton_->hide();
    statusLabel_->setText(text);
    faces_->setCurrentIndex(StatusFace);
}

void PartyDetailPage::showParty(const QString& name, const QList<PartySummaryBox::Pill>& pills,
                                const QList<PartyContactCard::Row>& contact, CustomerStats stats)
{
    stats_ = stats;
    bar_->setTitle(name);
    editButton_->show();
    summary_->setPills(pills);
    contact_->setRows(contact);
    contact_->setVisible(!contact.isEmpty());
    // Rechooses the empty or the list face from the shown model's new row count.
    showTransactions();
    // True when coming from the spinner or the status text. Focus moves only then, so a reload
    // does not pull focus away from the user.
    const bool first = faces_->currentIndex() != ContentFace;
    faces_->setCurrentIndex(ContentFace);
    if (!first)
        return;
    // The first shown button, which may sit in a column of the row.
    for (QWidget* button : TabOrder::inLayout(buttons_)) {
        if (button->isVisible() && button->isEnabled()) {
            button->setFocus();
            return;
        }
    }
}

void PartyDetailPage::readLists(std::function<void(const QString&)> done)
{
    // Replaces any earlier callback, so reports from an older load's models reach the newest
    // readAll's counter.
    listRead_ = std::move(done);
    for (PartyTransactionModel* model : std::as_const(models_))
        model->refresh();
}

void PartyDetailPage::setFilterIndex(int index)
{
    // An index outside the filters, for example 3 with three chips, leaves everything unchanged.
    if (index < 0 || index >= filters_.size())
        return;
    filter_ = index;
    for (int i = 0; i < chips_.size(); ++i)
        chips_[i]->setChecked(i == index);
    showTransactions();
    // A chip's list scrolled far down before holds a window without its newest rows: read them
    // back, as scrolling to its top would.
    if (shownModel()->hasNewer())
        shownModel()->fetchNewer();
}

void PartyDetailPage::showTransactions()
{
    // Null only when the page has no filters. Then there is nothing to show.
    PartyTransactionModel* shown = shownModel();
    if (!shown)
        return;
    list_->setTransactionModel(shown);
    // Zero rows shows the look's emptyText instead of a blank list.
    listFaces_->setCurrentIndex(shown->rowCount() == 0 ? EmptyList : ListShown);
}

void PartyDetailPage::cardTapped(int row)
{
    PartyTransactionModel* shown = shownModel();
    // A card without lines has nothing to fold out, so a tap on it does nothing.
    if (row >= 0 && row < shown->rowCount() && !shown->transactionAt(row).items.isEmpty())
        list_->toggleExpanded(row);
}

void PartyDetailPage::openItems(int row)
{
    PartyTransactionModel* shown = shownModel();
    // A row outside the shown model is ignored.
    if (row < 0 || row >= shown->rowCount())
        return;
    TransactionItemsRoute::open(scope_, navigator_, shown->transactionAt(row));
}

void PartyDetailPage::openPaymentDialog(const QString& title, const QString& dueLabel, Money due,
                                        const QString& partyName, PartyKind kind)
{
    // The dialog can outlive the page. The callback checks self first and does nothing once the
    // page is gone.
    QPointer<PartyDetailPage> self(this);
    // Copied so the callback never reads id_ through the page.
    const QString partyId = id_;
    auto* dialog = new PartyPaymentDialog(
        title, dueLabel, due,
        [self, partyId, partyName, kind](const PaymentValues& values, std::function<void(const QString&)> done) {
            if (!self)
                return;
            // Logs, shows the error under the page and reports it to the dialog through done.
            auto failed = [self, done](const QString& error) {
                qWarning() << "Recording a party payment failed:" << error;
                MessageBar::show(self.data(), QStringLiteral("Payment failed: ") + error);
                done(error);
            };
            // A throw before whenReady takes over, from the extension lookup or from
            // recordPayment, ends in the same failure path.
            try {
                PartyAccounts& accounts = self->scope_.extension<PartyAccounts>();
                whenReady(
                    self.data(), accounts.recordPayment(kind, partyId, partyName, values.amount, values.method),
                    [done](const AppTransaction&) { done(QString()); },
                    failed);
            } catch (...) {
                failed(errorMessage(std::current_exception()));
            }
        },
        this);
    // Closing deletes the dialog, and paymentDialog_ (a QPointer) then reads null, so
    // paymentDialog() returns null after a close.
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    paymentDialog_ = dialog;
    dialog->open();
}

PartyPaymentDialog* PartyDetailPage::paymentDialog() const
{
    return paymentDialog_;
}

QString PartyDetailPage::statusText() const
{
    // Returns "" unless the status face is shown, even though the label keeps its last text.
    return faces_->currentIndex() == StatusFace ? statusLabel_->text() : QString();
}
