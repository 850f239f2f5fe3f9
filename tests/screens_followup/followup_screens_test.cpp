// The follow-up page, its detail screen and its editor against the stored rows and the
// reminder calls, on a fixed clock.
#include "support/record_screens_fixture.h"
#include "support/control_checks.h"
#include "support/qt_printers.h"
#include "support/recording_reminders.h"

#include "ui/kit/calendar_date_dialog.h"
#include "ui/kit/comments_section.h"
#include "ui/kit/detail_card.h"
#include "data/repositories/followup_repository.h"
#include "screens/followup/followup_detail_screen.h"
#include "screens/followup/followup_editor_screen.h"
#include "screens/followup/followup_list_model.h"
#include "providers/followup_providers.h"
#include "screens/followup/followup_screen.h"
#include "screens/followup/followup_tabs.h"
#include "screens/followup/time_pick_dialog.h"
#include "ui/kit/customer_pick_list.h"
#include "ui/kit/customer_picker_field.h"
#include "ui/kit/date_field.h"
#include "ui/kit/list_page_frame.h"
#include "support/scope_internals.h"

#include <QCalendarWidget>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabBar>
#include <QTimeEdit>

namespace {

// Fixture for the follow-up page, editor and detail screen; follow-ups are written straight
// through the repository, and reminder calls are logged as "cancel <id>" and "schedule <id>"
// strings for comparison.
class FollowupScreensTest : public RecordScreensFixture {
protected:
    FollowupProviders& followups() { return scope->extension<FollowupProviders>(); }

    // Builds a follow-up on the fixture clock and saves it synchronously through the repository,
    // bypassing the screens, so no reminder call is logged; completed ones get their due time as
    // completedAt.
    Followup addFollowup(const QString& title, const QDateTime& when, FollowupStatus status = FollowupStatus::pending,
                         const QString& customer = {}, bool reminder = false)
    {
        Followup f = Followup::create(customer, when, title, clock.clock());
        f.status = status;
        f.reminderEnabled = reminder;
        if (status == FollowupStatus::completed)
            f.completedAt = when;
        FollowupRepository& repository = internals(*scope).extension<FollowupRepository>();
        database.helper().runSync([&](QSqlDatabase& db) { repository.saveOn(db, f); });
        return f;
    }

    // Pushes the page, attaches the recording reminders and waits for the follow-up list to load,
    // so later row lookups see the stored follow-ups.
    FollowupScreen* openPage()
    {
        page = push(new FollowupScreen(*scope, navigator));
        page->setReminders(&reminders);
        EXPECT_TRUE(waitUntil([&] { return followups().followupsProvider().state().isLoaded(); }));
        return page;
    }

    // Switches the tab bar first because the model holds only the current tab's rows, then reads
    // the titles in model order.
    QStringList titlesUnder(FollowupScreen::Tab tab)
    {
        page->frame()->tabBar()->setCurrentIndex(tab);
        QStringList titles;
        for (int row = 0; row < page->model()->rowCount(); ++row)
            titles << page->model()->index(row).data(FollowupListModel::TitleRole).toString();
        return titles;
    }

    // Searches under the All tab so any status is found, leaving that tab current; returns an
    // invalid index when no title matches.
    QModelIndex rowOf(const QString& title)
    {
        page->frame()->tabBar()->setCurrentIndex(FollowupScreen::AllTab);
        for (int row = 0; row < page->model()->rowCount(); ++row)
            if (page->model()->index(row).data(FollowupListModel::TitleRole).toString() == title)
                return page->model()->index(row);
        return {};
    }

    // Reads the rows straight from the repository rather than from the provider, so the result
    // reflects what was written.
    QList<Followup> stored()
    {
        FollowupRepository& repository = internals(*scope).extension<FollowupRepository>();
        return database.helper().runSync([&](QSqlDatabase& db) { return repository.getAllOn(db); });
    }

    // Opens the page on first use; passing a follow-up edits it, nullopt starts a new one.
    FollowupEditorScreen* openEditor(std::optional<Followup> existing = std::nullopt)
    {
        if (!page)
            openPage();
        page->openEditor(std::move(existing));
        return top<FollowupEditorScreen>();
    }

    // The QPointer covers an editor that closes and is deleted after a save; the wait ends when it
    // is gone or no longer saving, so the result is false only on timeout.
    bool saveAndWait(FollowupEditorScreen* editor)
    {
        QPointer<FollowupEditorScreen> guard(editor);
        editor->findChild<QPushButton*>("saveButton")->click();
        return waitUntil([&] { return !guard || !guard->isSaving(); });
    }

    // Waits for loading to finish so callers see the detail card or the not-found state.
    FollowupDetailScreen* openDetail(const QString& id)
    {
        if (!page)
            openPage();
        page->openDetail(id);
        auto* detail = top<FollowupDetailScreen>();
        EXPECT_TRUE(waitUntil([&] { return !detail->isLoading(); }));
        return detail;
    }

    RecordingReminders reminders;
    // Null until openPage runs; openEditor and openDetail test it to open the page lazily.
    FollowupScreen* page = nullptr;
};

TEST_F(FollowupScreensTest, TabsAndOverdueMarksFollowTheClock)
{
    const QDateTime now = clock.now(); // 10 Mar 2027, 11:00
    addFollowup("Earlier today", now.addSecs(-2 * 3600));
    addFollowup("Later today", now.addSecs(3 * 3600));
    addFollowup("Yesterday", now.addDays(-1));
    addFollowup("Done long ago", now.addDays(-20), FollowupStatus::completed);
    addFollowup("Called off", now.addDays(2), FollowupStatus::cancelled);
    addFollowup("Next week", now.addDays(7));
    openPage();

    struct Case {
        QString title;
        bool pending, today, overdue;
        QColor bar;
    };
    // Pending ones two hours past or a day past are overdue and share one bar colour; pending ones
    // still ahead share another; completed and cancelled ones are neither pending, due today nor
    // overdue, and share a third.
    const Case cases[] = {
        {"Earlier today", true, true, true, QColor(0xFFB00020)},
        {"Later today", true, true, false, QColor(0xFFFF9800)},
        {"Yesterday", true, false, true, QColor(0xFFB00020)},
        {"Done long ago", false, false, false, QColor(0xFF9E9E9E)},
        {"Called off", false, false, false, QColor(0xFF9E9E9E)},
        {"Next week", true, false, false, QColor(0xFFFF9800)},
    };
    const QStringList pending = titlesUnder(FollowupScreen::PendingTab);
    const QStringList today = titlesUnder(FollowupScreen::TodayTab);
    const QStringList all = titlesUnder(FollowupScreen::AllTab);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.title.toStdString());
        EXPECT_EQ(pending.contains(c.title), c.pending);
        EXPECT_EQ(today.contains(c.title), c.today);
        EXPECT_TRUE(all.contains(c.title));
        const QModelIndex row = rowOf(c.title);
        EXPECT_EQ(row.data(FollowupListModel::OverdueRole).toBool(), c.overdue);
        EXPECT_EQ(row.data(FollowupListModel::BarColourRole).value<QColor>(), c.bar);
    }
    // The All tab sorts by due time ascending, so the one twenty days back comes first.
    EXPECT_EQ(all.first(), "Done long ago") << "earliest first";
    // 11:00 minus two hours gives 09:00, shown in 24-hour form in the list.
    EXPECT_EQ(rowOf("Earlier today").data(FollowupListModel::DateTextRole).toString(), "10 Mar 2027, 09:00");

    // Past midnight "Later today" is yesterday's, and overdue.
    clock.set(QDateTime(now.date().addDays(1), QTime(0, 1)));
    // Hiding and showing the page makes it re-read the moved clock.
    page->hide();
    page->show();
    // At one minute past midnight nothing is due today, and the follow-up due at 14:00 the day
    // before is now overdue.
    EXPECT_TRUE(titlesUnder(FollowupScreen::TodayTab).isEmpty());
    EXPECT_TRUE(rowOf("Later today").data(FollowupListModel::OverdueRole).toBool());
    page->frame()->tabBar()->setCurrentIndex(FollowupScreen::TodayTab);
    // The Today tab shows its own empty text when no row is left.
    EXPECT_EQ(page->frame()->emptyLabel()->text(), "Nothing due today");
}

TEST_F(FollowupScreensTest, SearchMatchesTitleOrCustomerAsPlainText)
{
    const QDateTime later = clock.now().addDays(1);
    addFollowup("Call about AMC", later, FollowupStatus::pending, "RAVI Stores");
    addFollowup("Visit Ravi's [site]", later, FollowupStatus::pending, "");
    addFollowup("Quote", later, FollowupStatus::pending, "Asha");
    openPage();
    // Matching ignores case and takes brackets literally, in either the title or the customer; an
    // empty query shows every follow-up.
    const QList<QPair<QString, QStringList>> cases = {
        {"ravi", {"Call about AMC", "Visit Ravi's [site]"}},
        {"[site]", {"Visit Ravi's [site]"}},
        {"asha", {"Quote"}},
        {"", {"Call about AMC", "Visit Ravi's [site]", "Quote"}},
    };
    for (const auto& [query, found] : cases) {
        page->frame()->searchField()->setText(query);
        EXPECT_EQ(titlesUnder(FollowupScreen::AllTab), found) << query.toStdString();
    }
}

TEST_F(FollowupScreensTest, NewFollowupOpensAnHourAheadWithMediumAndNoReminder)
{
    // 23:30:15 plus an hour is 00:30:15 on the next day; seconds are dropped, giving 00:30, shown
    // as 12:30 AM.
    clock.set(QDateTime(QDate(2027, 3, 10), QTime(23, 30, 15)));
    FollowupEditorScreen* editor = openEditor();
    EXPECT_EQ(editor->date(), QDate(2027, 3, 11));
    EXPECT_EQ(editor->time(), QTime(0, 30));
    EXPECT_EQ(editor->timeButton()->text(), "12:30 AM");
    EXPECT_EQ(editor->priority(), FollowupPriority::medium);
    EXPECT_TRUE(editor->findChild<QPushButton*>("mediumPriorityChip")->isChecked());
    EXPECT_FALSE(editor->findChild<QCheckBox*>("reminderSwitch")->isChecked());

    // A title of spaces fails as "Required" after trimming, and nothing is stored or scheduled.
    QTest::keyClicks(editor->findChild<QLineEdit*>("titleField"), "   ");
    ASSERT_TRUE(saveAndWait(editor));
    EXPECT_EQ(editor->findChild<QLabel*>("titleError")->text(), "Required");
    EXPECT_TRUE(stored().isEmpty());
    EXPECT_TRUE(reminders.calls.isEmpty());

    // Another date keeps the time; another time keeps the date.
    editor->dateField()->button()->click();
    // A date picked in the calendar keeps the time, and a time picked afterwards keeps that date.
    auto* calendar = modal<CalendarDateDialog>();
    ASSERT_NE(calendar, nullptr);
    calendar->calendar()->setSelectedDate(QDate(2027, 4, 2));
    calendar->okButton()->click();
    editor->pickTime();
    auto* timeDialog = modal<TimePickDialog>();
    ASSERT_NE(timeDialog, nullptr);
    timeDialog->field()->setTime(QTime(16, 45));
    timeDialog->findChild<QPushButton*>("okButton")->click();
    EXPECT_EQ(editor->date(), QDate(2027, 4, 2));
    EXPECT_EQ(editor->time(), QTime(16, 45));
    editor->findChild<QPushButton*>("highPriorityChip")->click();
    // Surrounding spaces are trimmed, so the stored title is "Call back".
    editor->findChild<QLineEdit*>("titleField")->setText(" Call back ");
    editor->findChild<QCheckBox*>("reminderSwitch")->setChecked(true);
    ASSERT_TRUE(saveAndWait(editor));

    const QList<Followup> all = stored();
    ASSERT_EQ(all.size(), 1);
    const Followup& f = all.first();
    EXPECT_EQ(f.title, "Call back");
    EXPECT_EQ(f.customerName, "");
    EXPECT_EQ(f.customerId, "");
    EXPECT_EQ(f.followUpDate, QDateTime(QDate(2027, 4, 2), QTime(16, 45)));
    EXPECT_EQ(f.priority, FollowupPriority::high);
    EXPECT_EQ(f.status, FollowupStatus::pending);
    EXPECT_TRUE(f.reminderEnabled);
    // A save with the reminder on logs a cancel before the schedule, for the new follow-up's id.
    EXPECT_EQ(reminders.calls, QStringList({"cancel " + f.id, "schedule " + f.id}));
    EXPECT_EQ(navigator.currentRoute(), page);
}

// The follow-up's picker offers a typed name with no suffix; Enter takes it, and the follow-up
// stores the name alone.
TEST_F(FollowupScreensTest, CustomerPickerHandsBackATypedName)
{
    addCustomer("Asha Traders", "98450 11111");
    // The picker lists loaded customers, so the wait makes sure the one stored customer is known
    // before searching.
    ASSERT_TRUE(waitUntil([&] { return scope->customersProvider().valueOr({}).size() == 1; }));
    FollowupEditorScreen* editor = openEditor();
    editor->customerField()->button()->click();
    CustomerPickList* picker = editor->customerField()->picker();
    ASSERT_NE(picker, nullptr);
    // A name matching no customer yields a single row offering to add it.
    QTest::keyClicks(picker->searchField(), "Meena");
    ASSERT_EQ(picker->model()->rowCount(), 1);
    EXPECT_EQ(picker->model()->index(0, 0).data().toString(), "Add \"Meena\"");
    // Enter takes that row, closes the picker and leaves the bare typed name as the value.
    QTest::keyClick(picker->searchField(), Qt::Key_Return);
    EXPECT_EQ(editor->customerField()->value(), "Meena");
    EXPECT_EQ(editor->customerField()->picker(), nullptr);

    editor->findChild<QLineEdit*>("titleField")->setText("Call back");
    ASSERT_TRUE(saveAndWait(editor));
    const QList<Followup> all = stored();
    ASSERT_EQ(all.size(), 1);
    EXPECT_EQ(all.first().customerName, "Meena");
    EXPECT_EQ(all.first().customerId, "");
    // The typed name is stored with no customer id, and no customer row is created: the count
    // stays at one.
    EXPECT_EQ(rows("SELECT COUNT(*) AS n FROM customers").first()["n"].toInt(), 1);
}

TEST_F(FollowupScreensTest, FailedStoreSchedulesNothingAndARetryKeepsTheId)
{
    FollowupEditorScreen* editor = openEditor();
    editor->findChild<QLineEdit*>("titleField")->setText("Call back");
    editor->findChild<QCheckBox*>("reminderSwitch")->setChecked(true);
    // The trigger aborts every insert with the given message, which the editor shows after its own
    // prefix.
    rows("CREATE TRIGGER refuse BEFORE INSERT ON followups BEGIN SELECT RAISE(ABORT, 'disk is full'); END");
    ASSERT_TRUE(saveAndWait(editor));
    EXPECT_EQ(messageText(editor), "Failed to save reminder: disk is full");
    // Nothing is scheduled when the write fails.
    EXPECT_TRUE(reminders.calls.isEmpty());
    EXPECT_TRUE(stored().isEmpty());
    // The editor keeps its entry after a failure, so the retry stores under the same id captured
    // here.
    const QString id = editor->entry().id;

    rows("DROP TRIGGER refuse");
    ASSERT_TRUE(saveAndWait(editor));
    const QList<Followup> all = stored();
    ASSERT_EQ(all.size(), 1);
    EXPECT_EQ(all.first().id, id);
    EXPECT_EQ(reminders.calls, QStringList({"cancel " + id, "schedule " + id}));
}

TEST_F(FollowupScreensTest, EditsWithdrawTheReminderAndKeepOneOnlyWhenDue)
{
    const Followup on = addFollowup("Switched off", clock.now().addDays(1), FollowupStatus::pending, "", true);
    const Followup past = addFollowup("In the past", clock.now().addDays(-1));
    Followup done = addFollowup("Done", clock.now().addDays(-2), FollowupStatus::completed);
    struct Case {
        Followup followup;
        bool reminderOn;
        QStringList calls;
    };
    // Switching the reminder off only cancels; a due time already past, or a completed follow-up,
    // also gets only a cancel even with the switch on.
    const Case cases[] = {
        {on, false, {"cancel " + on.id}},
        {past, true, {"cancel " + past.id}},
        {done, true, {"cancel " + done.id}},
    };
    openPage();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.followup.title.toStdString());
        reminders.calls.clear();
        FollowupEditorScreen* editor = openEditor(c.followup);
        editor->findChild<QCheckBox*>("reminderSwitch")->setChecked(c.reminderOn);
        // The completed follow-up gets a future date, confirmed through the calendar dialog, to
        // show that a future time alone does not bring a reminder back.
        if (c.followup.id == done.id) {
            // A future time for the completed one: still no reminder.
            editor->dateField()->setDate(QDate(2027, 6, 1));
            editor->dateField()->button()->click();
            auto* calendar = modal<CalendarDateDialog>();
            ASSERT_NE(calendar, nullptr);
            calendar->okButton()->click();
        }
        ASSERT_TRUE(saveAndWait(editor));
        EXPECT_EQ(reminders.calls, c.calls);
        // No error message may appear on the page after any of these saves.
        EXPECT_EQ(messageText(page), "");
    }
    // The completed one keeps its status and completedAt while its date changes; the past one
    // keeps reminderEnabled stored even though nothing was scheduled.
    const QList<Followup> all = stored();
    for (const Followup& f : all) {
        if (f.id == done.id) {
            EXPECT_EQ(f.status, FollowupStatus::completed);
            EXPECT_EQ(f.completedAt, done.completedAt);
            EXPECT_EQ(f.followUpDate.date(), QDate(2027, 6, 1));
        }
        if (f.id == past.id) {
            EXPECT_TRUE(f.reminderEnabled);
        }
    }
}

TEST_F(FollowupScreensTest, MarkCompleteFromTheCardWritesFirstAndIgnoresASecondPress)
{
    const Followup f = addFollowup("Call Asha", clock.now().addDays(1), FollowupStatus::pending, "", true);
    openPage();
    LoadedProvider<int>& pendingCount = followups().pendingFollowupCountProvider();
    // Held for the whole test so the pending count stays observed and follows the writes below.
    const Observer watching = pendingCount.observe(&navigator);
    ASSERT_TRUE(waitUntil([&] { return pendingCount.valueOr(-1) == 1; }));
    // The window is sized so the list lays out its cards and the first row has a valid rectangle
    // to click.
    navigator.resize(900, 700);
    page->frame()->tabBar()->setCurrentIndex(FollowupScreen::PendingTab);
    QListView* list = page->frame()->list();
    ASSERT_TRUE(waitUntil([&] { return list->isVisible() && list->visualRect(page->model()->index(0)).isValid(); }));
    // The card's check control, not the card: the detail screen does not open.
    const QRect button = FollowupCardDelegate::completeButtonRect(list->visualRect(page->model()->index(0)));
    // The click lands at the centre of the check control's rectangle as the delegate computes it
    // from the row's rectangle.
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, button.center());
    EXPECT_EQ(navigator.currentRoute(), page);
    EXPECT_TRUE(page->isCompleting(f.id)) << "the control marks it";
    // A second press while the write is in flight is ignored: the follow-up stays marked, and only
    // one cancel is logged in the end.
    page->markComplete(f);
    EXPECT_TRUE(page->isCompleting(f.id));
    ASSERT_TRUE(waitUntil([&] { return !page->isCompleting(f.id); }));
    // Once the write is done the reminder is cancelled once, the row is stored completed and a
    // message with an OK action appears.
    EXPECT_EQ(reminders.calls, QStringList({"cancel " + f.id}));
    EXPECT_EQ(stored().first().status, FollowupStatus::completed);
    EXPECT_EQ(messageText(page), "\"Call Asha\" marked as done");
    EXPECT_EQ(MessageBar::current(page)->actionText(), "OK");
    ASSERT_TRUE(waitUntil([&] { return titlesUnder(FollowupScreen::PendingTab).isEmpty(); }));
    ASSERT_TRUE(waitUntil([&] { return pendingCount.valueOr(-1) == 0; })) << "the pending count follows the write";

    // A failed write keeps the reminder.
    const Followup other = addFollowup("Visit", clock.now().addDays(2), FollowupStatus::pending, "", true);
    reminders.calls.clear();
    // The trigger makes the update fail, so no cancel is logged and the failure message is shown
    // instead.
    rows("CREATE TRIGGER refuse BEFORE UPDATE ON followups BEGIN SELECT RAISE(ABORT, 'disk is full'); END");
    page->markComplete(other);
    ASSERT_TRUE(waitUntil([&] { return !page->isCompleting(other.id); }));
    EXPECT_TRUE(reminders.calls.isEmpty());
    EXPECT_EQ(messageText(page), "Mark complete failed: disk is full");
}

TEST_F(FollowupScreensTest, DetailShowsTheFollowupAndMarksItCompleted)
{
    // The due time 15:05 shows on the detail card in 12-hour form as 03:05 PM.
    const Followup f = addFollowup("Call back", QDateTime(QDate(2027, 3, 12), QTime(15, 5)));
    FollowupDetailScreen* detail = openDetail(f.id);
    DetailCard* card = detail->detailCard();
    ASSERT_NE(card, nullptr);
    EXPECT_EQ(card->labels(), QStringList({"Title", "Customer", "Date & Time", "Priority", "Status"}));
    // A follow-up with no customer shows a fixed placeholder, and the default medium priority
    // shows in upper case.
    EXPECT_EQ(card->valueOf("Customer"), "Walk-in / Not specified");
    EXPECT_EQ(card->valueOf("Date & Time"), "12 Mar 2027, 03:05 PM");
    EXPECT_EQ(card->valueOf("Priority"), "MEDIUM");
    EXPECT_EQ(detail->comments()->field()->placeholderText(), "Add a note for this follow-up");
    ASSERT_NE(detail->completeButton(), nullptr);
    detail->completeButton()->click();
    // After completing, the status reads COMPLETED, the complete button is gone and the reminder
    // is cancelled once.
    ASSERT_TRUE(waitUntil([&] { return detail->detailCard() && detail->detailCard()->valueOf("Status") == "COMPLETED"; }));
    EXPECT_EQ(detail->completeButton(), nullptr);
    EXPECT_EQ(reminders.calls, QStringList({"cancel " + f.id}));
}

TEST_F(FollowupScreensTest, DeletingFromTheEditorLeavesTheDetailNotFoundAndTheCommentsStored)
{
    const Followup f = addFollowup("Call back", clock.now().addDays(1), FollowupStatus::pending, "Asha", true);
    // A comment written directly, to check that it outlives the follow-up.
    database.helper().runSync([&](QSqlDatabase& db) { internals(*scope).extension<FollowupRepository>().addCommentOn(db, f.id, "kept"); });
    FollowupDetailScreen* detail = openDetail(f.id);
    detail->editAction()->click();
    auto* editor = top<FollowupEditorScreen>();
    ASSERT_NE(editor, nullptr);
    EXPECT_EQ(editor->customerField()->value(), "Asha");
    editor->findChild<QPushButton*>("deleteAction")->click();
    auto* confirm = modal<ConfirmDialog>();
    ASSERT_NE(confirm, nullptr);
    // The editor's confirm dialog words the warning differently from the detail screen's.
    EXPECT_EQ(confirm->text(), "This cannot be undone.");
    confirm->confirmButton()->click();
    // After the delete the editor closes back onto the detail screen, which shows its not-found
    // state; the comment stays stored.
    ASSERT_TRUE(waitUntil([&] { return navigator.currentRoute() == detail && detail->isNotFound(); }));
    EXPECT_EQ(detail->findChild<QLabel*>("notFoundText")->text(), "Follow-up not found");
    EXPECT_TRUE(stored().isEmpty());
    EXPECT_EQ(rows("SELECT * FROM followup_comments").size(), 1);
    EXPECT_EQ(reminders.calls, QStringList({"cancel " + f.id}));

    // Edit does nothing now.
    detail->editAction()->click();
    // On a follow-up that no longer exists, Edit opens nothing.
    ASSERT_TRUE(waitUntil([&] { return !detail->isBusy(); }));
    EXPECT_EQ(navigator.currentRoute(), detail);
}

TEST_F(FollowupScreensTest, DeleteFromTheDetailWithdrawsTheReminderAfterTheRow)
{
    const Followup f = addFollowup("Call back", clock.now().addDays(1), FollowupStatus::pending, "", true);
    FollowupDetailScreen* detail = openDetail(f.id);
    detail->deleteAction()->click();
    auto* confirm = modal<ConfirmDialog>();
    ASSERT_NE(confirm, nullptr);
    EXPECT_EQ(confirm->text(), "This action cannot be undone.");
    // The trigger is added while the dialog is open, so this confirm fails: the message is shown
    // and the reminder is not cancelled.
    rows("CREATE TRIGGER refuse BEFORE DELETE ON followups BEGIN SELECT RAISE(ABORT, 'disk is full'); END");
    confirm->confirmButton()->click();
    ASSERT_TRUE(waitUntil([&] { return !detail->isBusy(); }));
    EXPECT_TRUE(reminders.calls.isEmpty()) << "a failed delete keeps the reminder";
    EXPECT_EQ(messageText(detail), "Delete failed: disk is full");
    // With the trigger gone the retry succeeds: the screen returns to the page, and the cancel
    // comes only after the row is deleted.
    rows("DROP TRIGGER refuse");
    detail->deleteAction()->click();
    modal<ConfirmDialog>()->confirmButton()->click();
    ASSERT_TRUE(waitUntil([&] { return navigator.currentRoute() == page; }));
    EXPECT_EQ(reminders.calls, QStringList({"cancel " + f.id}));
    EXPECT_TRUE(stored().isEmpty());
}

} // namespace

namespace {

// Each screen is checked for controls without an accessible name; the detail is popped first so
// the editor opens over the page.
TEST_F(FollowupScreensTest, EveryControlIsNamed)
{
    const Followup f = addFollowup("Call back", clock.now().addDays(1));
    openPage();
    EXPECT_EQ(controlsWithoutAccessibleName(page), QStringList());
    FollowupDetailScreen* detail = openDetail(f.id);
    EXPECT_EQ(controlsWithoutAccessibleName(detail), QStringList());
    navigator.pop();
    FollowupEditorScreen* editor = openEditor(f);
    EXPECT_EQ(controlsWithoutAccessibleName(editor), QStringList());
}

} // namespace
