/*
 * Runs the follow-ups list page: it shows the follow-ups provider's state in a ListPageFrame,
 * filtered by tab and search, and opens the detail and editor screens with callbacks that write
 * through FollowupBook using the current reminders object. showFollowups is the only path that
 * refills the model; it runs on provider changes, on query and tab changes, on each MinuteRefresh
 * tick and once at construction. The card's control, Ctrl+Enter and the detail screen all complete
 * through book.markComplete; the list paths skip an id whose completion is still running.
 */
#include "screens/followup/followup_screen.h"

#include "ui/kit/entry_focus.h"
#include "data/models/unreadable_rows.h"
#include "core/state/when_ready.h"
#include "ui/kit/async_view.h"
#include "ui/kit/card_list.h"
#include "ui/kit/load_state_view.h"
#include "ui/kit/message_bar.h"
#include "ui/kit/minute_refresh.h"
#include "ui/kit/navigator.h"
#include "services/followup_reminders.h"
#include "services/notification_service.h"
#include "providers/provider_scope.h"
#include "screens/followup/followup_detail_screen.h"
#include "screens/followup/followup_editor_screen.h"
#include "screens/followup/followup_list_model.h"
#include "providers/followup_book.h"
#include "providers/followup_providers.h"
#include "screens/followup/followup_tabs.h"
#include "ui/kit/list_page_frame.h"

#include <QListView>
#include <QPointer>
#include <QPromise>
#include <QShortcut>
#include <QTabBar>
#include <QVBoxLayout>

// reminders starts at the owned NotificationReminders, so every callback below has one to use.
FollowupScreen::FollowupScreen(ProviderScope& scope, Navigator& navigator, QWidget* parent)
    : QWidget(parent)
    , scope(scope)
    , navigator(navigator)
    , providers(scope.extension<FollowupProviders>())
    , book(scope.extension<FollowupBook>())
    , clock(scope.clock())
    , ownReminders(std::make_unique<NotificationReminders>())
    , reminders(ownReminders.get())
{
    setObjectName(QStringLiteral("followupScreen"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    model_ = new FollowupListModel(clock, this);
    auto* delegate = new FollowupCardDelegate;
    ListPageFrame::Texts texts;
    texts.name = QStringLiteral("followup");
    texts.title = QStringLiteral("Follow-ups & Reminders");
    texts.tabs = {QStringLiteral("Pending"), QStringLiteral("Today"), QStringLiteral("All")};
    texts.addTooltip = QStringLiteral("Add reminder");
    texts.addLabel = QStringLiteral("Add Reminder");
    texts.addIcon = QStringLiteral("alarm");
    texts.searchHint = QStringLiteral("Search title or customer…");
    texts.emptyIcon = QStringLiteral("alarm");
    frame_ = new ListPageFrame(texts, model_, delegate, this);
    layout->addWidget(frame_);

    connect(frame_, &ListPageFrame::addRequested, this, [this] { openEditor(); });
    connect(frame_, &ListPageFrame::queryChanged, this, &FollowupScreen::showFollowups);
    connect(frame_, &ListPageFrame::tabChanged, this, &FollowupScreen::showFollowups);
    connect(frame_, &ListPageFrame::rowChosen, this, [this, delegate](const QModelIndex& index) {
        // A click that went to the complete control must not also open the detail.
        if (delegate->takeControlClick())
            return;
        openDetail(index.data(FollowupListModel::FollowupIdRole).toString());
    });
    connect(delegate, &FollowupCardDelegate::completeRequested, this, [this](const QModelIndex& index) {
        // The delegate hands a row index; the follow-up comes from the model at that row.
        markComplete(model_->followupAt(index.row()));
    });
    // The card's check button from the keyboard.
    auto* complete = new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_Return), frame_->list());
    // Ctrl+Enter answers only while the list itself has focus.
    complete->setContext(Qt::WidgetShortcut);
    connect(complete, &QShortcut::activated, this, [this] {
        const QModelIndex current = frame_->list()->currentIndex();
        // Only a pending row completes, the same rule the delegate uses for its control.
        if (current.isValid() && model_->followupAt(current.row()).status == FollowupStatus::pending)
            markComplete(model_->followupAt(current.row()));
    });
    frame_->list()->setToolTip(QStringLiteral("Enter opens a follow-up; Ctrl+Enter marks it complete"));
    // Window context, as on the other list pages: only the page shown answers.
    auto* add = new QShortcut(QKeySequence::New, this);
    add->setContext(Qt::WindowShortcut);
    connect(add, &QShortcut::activated, this, [this] { openEditor(); });
    auto* reload = new QShortcut(QKeySequence(Qt::Key_F5), this);
    // F5 reloads both the list and the pending count while focus is anywhere in this page.
    reload->setContext(Qt::WidgetWithChildrenShortcut);
    connect(reload, &QShortcut::activated, this, [this] {
        providers.followupsProvider().refresh();
        providers.pendingFollowupCountProvider().refresh();
    });

    // The observer is kept as a member; each provider change refills the list.
    followupsObserver = providers.followupsProvider().observe(this, [this] { showFollowups(); });
    // A refresh every minute keeps overdue marks and tab contents in step with the clock.
    refresh = new MinuteRefresh(this, clock, [this] { showFollowups(); });
    showFollowups();
    EntryFocus::forward(this, frame_);

    // A clicked reminder opens its follow-up over whatever is shown.
    QPointer<FollowupScreen> self(this);
    NotificationService::setFollowupOpener([self](Navigator&, const QString& id) {
        if (self)
            self->openDetail(id);
    });
}

FollowupScreen::~FollowupScreen() = default;

void FollowupScreen::setReminders(FollowupReminders* replacement)
{
    // Passing null returns to the screen's own reminders.
    reminders = replacement ? replacement : ownReminders.get();
}

void FollowupScreen::showFollowups()
{
    const auto& state = providers.followupsProvider().state();
    // Rows are built only when showLoadState returns true; the *state.value below relies on that.
    if (!showLoadState(frame_->view(), state))
        return;
    // currentIndex is −1 when no tab is current; clamping falls back to the first tab.
    const auto tab = FollowupTabs::Tab(std::max(0, frame_->tabBar()->currentIndex()));
    // The model reset would lose the scroll position; keepScrollAcross wraps it to keep it.
    CardList::keepScrollAcross(frame_->list(), [&] {
        // Rows that cannot be read at all are split off and counted by the frame rather than
        // listed.
        const UnreadableRows::Shown<Followup> readable = UnreadableRows::split(*state.value);
        frame_->setLeftOut(readable.leftOut);
        model_->setFollowups(FollowupTabs::followupsOf(tab, readable.rows, frame_->query(), clock));
    });
    frame_->showRows(FollowupTabs::emptyText(tab));
    frame_->view()->showContent();
}

void FollowupScreen::openDetail(const QString& followupId)
{
    // An empty id opens nothing.
    if (followupId.isEmpty())
        return;
    FollowupDetailScreen::Callbacks callbacks;
    callbacks.edit = [this](const Followup& followup) { return openEditor(followup); };
    // The callbacks read reminders when they run, so a later setReminders applies to them too.
    callbacks.remove = [this](const QString& id) { return book.remove(this, *reminders, id); };
    callbacks.complete = [this](const QString& id) { return book.markComplete(this, *reminders, id); };
    navigator.push(new FollowupDetailScreen(scope, navigator, followupId, std::move(callbacks)), this);
}

QFuture<void> FollowupScreen::openEditor(std::optional<Followup> existing)
{
    // existing is captured by value so the save knows whether it updates a stored follow-up.
    auto save = [this, existing](const FollowupEntry& entry) { return book.store(this, *reminders, existing, entry); };
    FollowupEditorScreen::Remove remove;
    if (existing) {
        const QString id = existing->id;
        remove = [this, id] { return book.remove(this, *reminders, id); };
    }
    // Shared because the pop callback outlives this function; the future settles when the editor
    // closes, as Callbacks.edit expects.
    auto closed = std::make_shared<QPromise<void>>();
    closed->start();
    auto* editor = new FollowupEditorScreen(scope, navigator, std::move(existing), std::move(save), std::move(remove));
    // finish runs on close whatever the editor returned.
    navigator.push(editor, this, [closed](const QVariant&) { closed->finish(); });
    return closed->future();
}

void FollowupScreen::markComplete(const Followup& followup)
{
    // A second request for the same id while one is running is ignored.
    if (completing.contains(followup.id))
        return;
    completing.insert(followup.id);
    // id and title are copied because the follow-up comes from the model, which may be reset
    // before the future settles.
    const QString id = followup.id;
    const QString title = followup.title;
    whenReady(
        this, book.markComplete(this, *reminders, id),
        [this, id, title] {
            completing.remove(id);
            MessageBar* bar = MessageBar::show(this, QStringLiteral("\"") + title + QStringLiteral("\" marked as done"));
            bar->setAction(QStringLiteral("OK"), [] {});
        },
        [this, id](const QString& error) {
            // The id is released on failure too, so the user can try again.
            completing.remove(id);
            MessageBar::show(this, QStringLiteral("Mark complete failed: ") + error);
        });
}
