/*
 * Shows the maintenance contracts as a searchable, tabbed card list and opens their detail and
 * editor screens. It builds a ListPageFrame around an AmcListModel and AmcCardDelegate. Every
 * change runs through showContracts: a new provider state, a new query or tab, the minute refresh,
 * and the first fill at construction. showContracts checks the load state, drops unreadable rows,
 * filters by tab and query through AmcTabs and replaces the model's rows. Writes from the pushed
 * screens go through this page's AmcBook, passed in as callbacks.
 */
#include "screens/amc/amc_screen.h"

#include "ui/kit/entry_focus.h"
#include "data/models/unreadable_rows.h"
#include "ui/kit/async_view.h"
#include "ui/kit/card_list.h"
#include "ui/kit/load_state_view.h"
#include "ui/kit/minute_refresh.h"
#include "ui/kit/navigator.h"
#include "providers/provider_scope.h"
#include "screens/amc/amc_detail_screen.h"
#include "screens/amc/amc_editor_screen.h"
#include "screens/amc/amc_list_model.h"
#include "providers/amc_book.h"
#include "providers/amc_providers.h"
#include "screens/amc/amc_tabs.h"
#include "ui/kit/list_page_frame.h"

#include <QListView>
#include <QPromise>
#include <QShortcut>
#include <QTabBar>
#include <QVBoxLayout>

AmcScreen::AmcScreen(ProviderScope& scope, Navigator& navigator, QWidget* parent)
    : QWidget(parent)
    , scope(scope)
    , navigator(navigator)
    , providers(scope.extension<AmcProviders>())
    , book(scope.extension<AmcBook>())
    , clock(scope.clock())
{
    setObjectName(QStringLiteral("amcScreen"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    // The model gets the same clock as the tab filter, so a badge drawn later counts days from the
    // same date that chose the tab.
    model_ = new AmcListModel(clock, this);
    ListPageFrame::Texts texts;
    texts.name = QStringLiteral("amc");
    texts.title = QStringLiteral("AMC Contracts");
    texts.tabs = {QStringLiteral("Active"), QStringLiteral("Expiring"), QStringLiteral("All")};
    texts.addTooltip = QStringLiteral("Add contract");
    texts.addLabel = QStringLiteral("Add Contract");
    texts.addIcon = QStringLiteral("add");
    texts.searchHint = QStringLiteral("Search customer or product…");
    texts.emptyIcon = QStringLiteral("description");
    frame_ = new ListPageFrame(texts, model_, new AmcCardDelegate, this);
    layout->addWidget(frame_);

    connect(frame_, &ListPageFrame::addRequested, this, [this] { openEditor(); });
    connect(frame_, &ListPageFrame::queryChanged, this, &AmcScreen::showContracts);
    connect(frame_, &ListPageFrame::tabChanged, this, &AmcScreen::showContracts);
    // A row with no contract id gives an empty string here, and openDetail ignores that.
    connect(frame_, &ListPageFrame::rowChosen, this, [this](const QModelIndex& index) {
        openDetail(index.data(AmcListModel::ContractIdRole).toString());
    });
    auto* reload = new QShortcut(QKeySequence(Qt::Key_F5), this);
    // The key works while the focus is anywhere inside this page. It only asks the provider to
    // refresh, and the rows change when the observer below fires.
    reload->setContext(Qt::WidgetWithChildrenShortcut);
    connect(reload, &QShortcut::activated, this, [this] { providers.amcContractsProvider().refresh(); });

    // Kept in a member so the observation lasts as long as the screen; each provider change
    // rebuilds the rows.
    contractsObserver = providers.amcContractsProvider().observe(this, [this] { showContracts(); });
    // Badges and tabs follow the date: again on show, each minute while shown.
    refresh = new MinuteRefresh(this, clock, [this] { showContracts(); });
    // The first fill, so the page shows loading, failure or rows before any signal arrives.
    showContracts();
    EntryFocus::forward(this, frame_);
}

void AmcScreen::showContracts()
{
    const auto& state = providers.amcContractsProvider().state();
    // When showLoadState returns false, the model is left untouched and so is the left-out count.
    if (!showLoadState(frame_->view(), state))
        return;
    // currentIndex is -1 when the bar has no current tab; the clamp turns that into 0, the Active
    // tab.
    const auto tab = AmcTabs::Tab(std::max(0, frame_->tabBar()->currentIndex()));
    CardList::keepScrollAcross(frame_->list(), [&] {
        // Rows that survive the split may still carry marked fields such as end_date.
        // AmcTabs::listedUnder and badgeOf handle those.
        const UnreadableRows::Shown<AmcContract> readable = UnreadableRows::split(*state.value);
        frame_->setLeftOut(readable.leftOut);
        model_->setContracts(AmcTabs::contractsOf(tab, readable.rows, frame_->query(), clock));
    });
    // The empty text follows the tab, e.g. "No contracts expiring soon" on Expiring.
    frame_->showRows(AmcTabs::emptyText(tab));
    frame_->view()->showContent();
}

void AmcScreen::openDetail(const QString& contractId)
{
    if (contractId.isEmpty())
        return;
    AmcDetailScreen::Callbacks callbacks;
    // Returning openEditor's future lets the detail screen wait until the editor has closed.
    callbacks.edit = [this](const AmcContract& contract) { return openEditor(contract); };
    callbacks.remove = [this](const QString& id) { return book.remove(id); };
    callbacks.setStatus = [this](const QString& id, AmcStatus status) { return book.setStatus(id, status); };
    navigator.push(new AmcDetailScreen(scope, navigator, contractId, std::move(callbacks)), this);
}

QFuture<void> AmcScreen::openEditor(std::optional<AmcContract> existing)
{
    // The lambda copies existing now, before it is moved into the editor below. With the two lines
    // swapped, save would store against a moved-from contract.
    auto save = [this, existing](const AmcEntry& entry) { return book.store(existing, entry); };
    // Shared so the promise outlives this call until the pop callback finishes it. start() runs
    // first, so the returned future is running, not already finished.
    auto closed = std::make_shared<QPromise<void>>();
    closed->start();
    auto* editor = new AmcEditorScreen(scope, navigator, std::move(existing), std::move(save));
    // The callback ignores the editor's result: the future settles on any close, saved or not.
    navigator.push(editor, this, [closed](const QVariant&) { closed->finish(); });
    return closed->future();
}
