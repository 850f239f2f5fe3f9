// The contract page, its detail screen and its editor against the stored rows, on a fixed clock.
#include "support/record_screens_fixture.h"
#include "support/control_checks.h"
#include "support/pixel_checks.h"
#include "support/qt_printers.h"
#include "support/pasted_text.h"

#include "ui/kit/bottom_sheet.h"
#include "ui/kit/calendar_date_dialog.h"
#include "ui/kit/comments_section.h"
#include "ui/kit/detail_card.h"
#include "data/repositories/amc_repository.h"
#include "screens/amc/amc_detail_screen.h"
#include "screens/amc/amc_editor_screen.h"
#include "screens/amc/amc_list_model.h"
#include "providers/amc_providers.h"
#include "screens/amc/amc_screen.h"
#include "screens/amc/amc_tabs.h"
#include "screens/amc/amount_filter.h"
#include "ui/kit/customer_pick_list.h"
#include "ui/kit/customer_picker_field.h"
#include "ui/kit/date_field.h"
#include "ui/kit/list_page_frame.h"
#include "support/scope_internals.h"

#include <QCalendarWidget>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSqlQuery>
#include <QTabBar>

namespace {

// Fixture for the contract screens. It writes contracts straight through the repository and opens
// the list page once, keeping it in page so the editor and detail screens are opened from it. It
// reads stored rows back from the database rather than from the screens, so a test can compare
// what a screen shows with what was written.
class AmcScreensTest : public RecordScreensFixture {
protected:
    AmcProviders& amc() { return scope->extension<AmcProviders>(); }

    // Creates a contract for the product AC service that starts one year before its end, applies
    // the optional fields and saves it synchronously. Rows added this way bypass the screens, and
    // tests add them before openPage.
    AmcContract addContract(const QString& customer, const QDateTime& end, int reminderDays = 30,
                            AmcStatus status = AmcStatus::active, const QString& number = {},
                            const QString& notes = {})
    {
        AmcContract c = AmcContract::create(customer, end, "AC service", end.addYears(-1), clock.clock());
        c.reminderDays = reminderDays;
        c.status = status;
        c.contractNumber = number;
        c.notes = notes;
        AmcRepository& repository = internals(*scope).extension<AmcRepository>();
        database.helper().runSync([&](QSqlDatabase& db) { repository.saveOn(db, c); });
        return c;
    }

    AmcScreen* openPage()
    {
        page = push(new AmcScreen(*scope, navigator));
        // Waits for the contracts provider to finish loading. EXPECT rather than ASSERT lets the
        // caller go on and fail on its own checks if loading never finishes.
        EXPECT_TRUE(waitUntil([&] { return amc().amcContractsProvider().state().isLoaded(); }));
        return page;
    }

    QStringList customersUnder(AmcScreen::Tab tab)
    {
        // Selecting a tab changes what the page's model holds. Names are read in model order, and
        // the tab bar is left on that tab.
        page->frame()->tabBar()->setCurrentIndex(tab);
        QStringList names;
        for (int row = 0; row < page->model()->rowCount(); ++row)
            names << page->model()->index(row).data(AmcListModel::CustomerRole).toString();
        return names;
    }

    QString badgeOf(const QString& customer)
    {
        // Badges are looked up under All so a contract is found whatever its state; a name not
        // listed gives an empty string.
        page->frame()->tabBar()->setCurrentIndex(AmcScreen::AllTab);
        for (int row = 0; row < page->model()->rowCount(); ++row) {
            const QModelIndex index = page->model()->index(row);
            if (index.data(AmcListModel::CustomerRole).toString() == customer)
                return index.data(AmcListModel::BadgeTextRole).toString();
        }
        return {};
    }

    QList<AmcContract> stored()
    {
        AmcRepository& repository = internals(*scope).extension<AmcRepository>();
        // Reads every contract through the repository, independent of the provider the screens
        // use.
        return database.helper().runSync([&](QSqlDatabase& db) { return repository.getAllOn(db); });
    }

    AmcEditorScreen* openEditor(std::optional<AmcContract> existing = std::nullopt)
    {
        // The editor is opened from the page, so the page is opened first when needed; nullopt
        // opens the editor for a new contract.
        if (!page)
            openPage();
        page->openEditor(std::move(existing));
        return top<AmcEditorScreen>();
    }

    // Opens the editor's customer picker and gives its body once the sheet has risen (null if it
    // never does).
    CustomerPickList* openCustomerPicker(AmcEditorScreen* editor)
    {
        editor->customerField()->button()->click();
        BottomSheet* sheet = editor->customerField()->sheet();
        // The sheet counts as risen once its panel is 60 percent of the sheet's height.
        if (!sheet || !waitUntil([&] { return sheet->panel()->height() == int(sheet->height() * 0.6); }))
            return nullptr;
        return editor->customerField()->picker();
    }

    static void clickRow(CustomerPickList* picker, int row)
    {
        QListView* list = picker->list();
        // Clicks the centre of the row's rectangle on the viewport, so the view handles it as a
        // user's click.
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualRect(list->model()->index(row, 0)).center());
    }

    bool saveAndWait(AmcEditorScreen* editor)
    {
        // A save that succeeds closes the editor, which may delete it. The guard lets the wait end
        // when the editor is gone as well as when saving stops, and false means the wait timed
        // out.
        QPointer<AmcEditorScreen> guard(editor);
        editor->findChild<QPushButton*>("saveButton")->click();
        return waitUntil([&] { return !guard || !guard->isSaving(); });
    }

    AmcDetailScreen* openDetail(const QString& id)
    {
        if (!page)
            openPage();
        page->openDetail(id);
        auto* detail = top<AmcDetailScreen>();
        // Returns the detail only after its load has finished, whether the contract was found or
        // not.
        EXPECT_TRUE(waitUntil([&] { return !detail->isLoading(); }));
        return detail;
    }

    // Null until openPage; openEditor and openDetail open the page on first use.
    AmcScreen* page = nullptr;
};

TEST_F(AmcScreensTest, TabsAndBadgesFollowTheCalendarDay)
{
    const QDateTime now = clock.now();
    // Ends today falls at today's midnight, already past, and Ended yesterday one minute before
    // it. Eight of seven ends in 8 days with a 7-day reminder.
    const QDateTime midnightToday = QDateTime(now.date(), QTime(0, 0));
    addContract("Ends today", midnightToday);
    addContract("Ended yesterday", midnightToday.addSecs(-60));
    addContract("Ten days", now.addDays(10));
    addContract("Hundred days", now.addDays(100));
    addContract("Eight of seven", now.addDays(8), 7);
    addContract("Cancelled soon", now.addDays(5), 30, AmcStatus::cancelled);
    addContract("Stored expired", now.addDays(10), 30, AmcStatus::expired);
    openPage();

    struct Case {
        QString customer;
        bool active, expiring;
        QString badge;
    };
    // Dates are read by calendar day, so a contract ending at today's midnight is still active and
    // expires in 0 days. Expiring takes active contracts whose end is within their reminder days,
    // so 8 days out with a 7-day reminder stays out. Cancelled and stored-expired contracts are
    // listed there as well, while their stored status decides the badge and keeps them out of
    // Active.
    const Case cases[] = {
        {"Ends today", true, true, "Expires in 0 days"},
        {"Ended yesterday", false, false, "Expired"},
        {"Ten days", true, true, "Expires in 10 days"},
        {"Hundred days", true, false, "Active · 100 days left"},
        {"Eight of seven", true, false, "Active · 8 days left"},
        {"Cancelled soon", false, true, "Cancelled"},
        {"Stored expired", false, true, "Expired"},
    };
    const QStringList active = customersUnder(AmcScreen::ActiveTab);
    const QStringList expiring = customersUnder(AmcScreen::ExpiringTab);
    const QStringList all = customersUnder(AmcScreen::AllTab);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.customer.toStdString());
        EXPECT_EQ(active.contains(c.customer), c.active);
        EXPECT_EQ(expiring.contains(c.customer), c.expiring);
        EXPECT_TRUE(all.contains(c.customer));
        EXPECT_EQ(badgeOf(c.customer), c.badge);
    }
    // Soonest end first in every tab.
    EXPECT_EQ(all.first(), "Ended yesterday");
    EXPECT_EQ(all.last(), "Hundred days");
    // The colour AmcTabs::badgeOf gives can be checked on a stored contract without the page.
    EXPECT_EQ(AmcTabs::badgeOf(stored().first(), clock.clock()).colour, QColor(0xFFB00020));

    // The page follows the clock: a day later "Ends today" has run out.
    clock.set(now.addDays(1));
    // The page is hidden and shown again after the clock moves, before its tabs are read.
    page->hide();
    page->show();
    EXPECT_FALSE(customersUnder(AmcScreen::ActiveTab).contains("Ends today"));
    EXPECT_EQ(badgeOf("Ends today"), "Expired");
}

TEST_F(AmcScreensTest, SearchMatchesCustomerProductAndNumberAsPlainText)
{
    addContract("Asha Traders", clock.now().addDays(40), 30, AmcStatus::active, "AMC-2027-07");
    addContract("Ravi (Pvt) Ltd", clock.now().addDays(50), 30, AmcStatus::active, {}, "compressor noise");
    openPage();
    struct Case {
        QString query;
        QStringList found;
    };
    // Search ignores case and treats brackets as plain text. It matches the customer, the product
    // AC service that both contracts share, and the contract number, but not the notes.
    const Case cases[] = {
        {"2027-0", {"Asha Traders"}},
        {"ASHA", {"Asha Traders"}},
        {"(pvt)", {"Ravi (Pvt) Ltd"}},
        {"ac serv", {"Asha Traders", "Ravi (Pvt) Ltd"}},
        {"compressor", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.query.toStdString());
        page->frame()->searchField()->setText(c.query);
        EXPECT_EQ(customersUnder(AmcScreen::AllTab), c.found);
    }
    // The last query matched nothing, so the empty label shows, and its text follows the tab
    // selected.
    EXPECT_TRUE(page->frame()->emptyLabel()->isVisible());
    EXPECT_EQ(page->frame()->emptyLabel()->text(), "No contracts yet");
    page->frame()->tabBar()->setCurrentIndex(AmcScreen::ExpiringTab);
    EXPECT_EQ(page->frame()->emptyLabel()->text(), "No contracts expiring soon");
}

TEST(AmcAmountFilter, TakesTheAmountOnlyAsItStands)
{
    // An amount fits with grouping commas, at most two decimals, a trailing point, nothing at all,
    // or the escaped currency sign and a blank before it. A leading point, a third decimal, two
    // points, letters, an exponent, a minus or another prefix are refused.
    const QList<QPair<QString, bool>> cases = {
        {"150", true}, {"150.5", true}, {"150.55", true}, {"1,500", true}, {"7.", true}, {"", true},
        {"\u20B9 1,50,000.50", true}, {"150.555", false}, {".5", false}, {"12.3.4", false}, {"abc", false},
        {"1e9", false}, {"-5", false}, {"Rs. 500", false},
    };
    for (const auto& [text, fits] : cases)
        EXPECT_EQ(AmountFilter::fits(text), fits) << text.toStdString();
}

TEST_F(AmcScreensTest, NewContractRunsAYearAndStoresWhatWasEntered)
{
    AmcEditorScreen* editor = openEditor();
    // The fixture clock stands at 10 Mar 2027 11:00, so a new contract starts then and ends at the
    // same time a year later, with 30 days before as its reminder.
    EXPECT_EQ(editor->startDate(), clock.now());
    EXPECT_EQ(editor->endDate(), QDateTime(QDate(2028, 3, 10), QTime(11, 0)));
    EXPECT_EQ(editor->findChild<QComboBox*>("reminderDaysBox")->currentText(), "30 days before");

    // Blank customer and product are refused.
    QTest::keyClicks(editor->findChild<QLineEdit*>("productField"), "   ");
    ASSERT_TRUE(saveAndWait(editor));
    EXPECT_EQ(editor->findChild<QLabel*>("customerError")->text(), "Required");
    EXPECT_EQ(editor->findChild<QLabel*>("productError")->text(), "Required");
    EXPECT_TRUE(stored().isEmpty());

    editor->customerField()->setValue("  Asha Traders ");
    editor->findChild<QLineEdit*>("productField")->setText(" Water purifier ");
    // A pasted text that is no amount as it stands stays as pasted and is refused whole.
    auto* amount = editor->findChild<QLineEdit*>("amountField");
    // A save follows each paste, so each of these texts is refused on its own.
    for (const char* pasted : { "1e9", "-5", "Rs. 500", ".", "150.555" }) {
        pasteInto(amount, pasted);
        EXPECT_EQ(amount->text(), pasted);
        ASSERT_TRUE(saveAndWait(editor));
        EXPECT_EQ(editor->findChild<QLabel*>("amountError")->text(), "Enter a valid amount") << pasted;
        EXPECT_TRUE(stored().isEmpty()) << pasted;
    }
    // Clearing the amount lets the contract save with an amount of 0.
    amount->clear();

    // An end picked on the start's own day is accepted.
    editor->endField()->button()->click();
    auto* calendar = modal<CalendarDateDialog>();
    ASSERT_NE(calendar, nullptr);
    calendar->calendar()->setSelectedDate(QDate(2027, 3, 10));
    calendar->okButton()->click();
    // The calendar sets the end at midnight of the picked day, earlier than the 11:00 start, yet
    // the save goes through.
    EXPECT_EQ(editor->endDate(), QDateTime(QDate(2027, 3, 10), QTime(0, 0)));
    ASSERT_TRUE(saveAndWait(editor));
    ASSERT_EQ(stored().size(), 1);
    // The stored row has both names trimmed and no customer id for a typed name. Its dates are in
    // ISO form with milliseconds, and its id has 36 characters.
    const QVariantMap row = rows("SELECT * FROM amc_contracts").first();
    EXPECT_EQ(row["customer_name"].toString(), "Asha Traders");
    EXPECT_EQ(row["product_name"].toString(), "Water purifier");
    EXPECT_EQ(row["amount"].toDouble(), 0.0);
    EXPECT_EQ(row["status"].toString(), "active");
    EXPECT_EQ(row["customer_id"].toString(), "");
    EXPECT_EQ(row["reminder_days"].toInt(), 30);
    EXPECT_EQ(row["start_date"].toString(), "2027-03-10T11:00:00.000");
    EXPECT_EQ(row["end_date"].toString(), "2027-03-10T00:00:00.000");
    EXPECT_EQ(row["id"].toString().size(), 36);
    EXPECT_EQ(navigator.currentRoute(), page) << "the editor closes once stored";
}

TEST_F(AmcScreensTest, EndBeforeStartIsRefusedWithTheValuesKept)
{
    AmcEditorScreen* editor = openEditor();
    editor->customerField()->setValue("Asha");
    editor->findChild<QLineEdit*>("productField")->setText("UPS");
    editor->endField()->button()->click();
    auto* calendar = modal<CalendarDateDialog>();
    ASSERT_NE(calendar, nullptr);
    calendar->calendar()->setSelectedDate(QDate(2027, 3, 9));
    calendar->okButton()->click();
    ASSERT_TRUE(saveAndWait(editor));
    EXPECT_EQ(messageText(editor), "End date must be after start date");
    // The refusal is shown for 4000 ms, and the editor stays open with what was typed.
    EXPECT_EQ(MessageBar::current(editor)->durationMs(), 4000);
    EXPECT_TRUE(stored().isEmpty());
    EXPECT_EQ(editor->findChild<QLineEdit*>("productField")->text(), "UPS");
    EXPECT_EQ(navigator.currentRoute(), editor);
}

TEST_F(AmcScreensTest, EditKeepsIdentityStatusAndStoredReminderDays)
{
    AmcContract original = addContract("Asha", clock.now().addDays(20), 45, AmcStatus::cancelled, "N-1");
    // Sets a customer id and an amount straight in the table, then rereads the contract so the
    // editor starts from those values.
    database.helper().runSync([&](QSqlDatabase& db) {
        QSqlQuery q(db);
        q.prepare("UPDATE amc_contracts SET customer_id = 'cust-9', amount = 150 WHERE id = ?");
        q.addBindValue(original.id);
        ASSERT_TRUE(q.exec());
    });
    original = stored().first();
    // An hour later, so updatedAt can be told apart from createdAt.
    clock.advance(3600 * 1000);
    AmcEditorScreen* editor = openEditor(original);
    auto* days = editor->findChild<QComboBox*>("reminderDaysBox");
    EXPECT_EQ(days->currentText(), "45 days before");
    // The stored 45 is selected among six entries.
    EXPECT_EQ(days->count(), 6);
    EXPECT_EQ(editor->findChild<QLineEdit*>("amountField")->text(), "150.00");
    editor->findChild<QLineEdit*>("productField")->setText("Inverter");
    days->setCurrentIndex(days->findData(60));
    ASSERT_TRUE(saveAndWait(editor));

    // Only the product, reminder and updatedAt change. The id, customer id, cancelled status,
    // createdAt, amount and end date carry over.
    const AmcContract saved = stored().first();
    EXPECT_EQ(saved.id, original.id);
    EXPECT_EQ(saved.customerId, "cust-9");
    EXPECT_EQ(saved.status, AmcStatus::cancelled);
    EXPECT_EQ(saved.createdAt, original.createdAt);
    EXPECT_EQ(saved.updatedAt, clock.now());
    EXPECT_EQ(saved.productName, "Inverter");
    EXPECT_EQ(saved.reminderDays, 60);
    EXPECT_EQ(saved.amount.rupees(), 150.0);
    EXPECT_EQ(saved.endDate, original.endDate);
}

TEST_F(AmcScreensTest, FailedStoreIsReportedAndARetryStoresOneRow)
{
    AmcEditorScreen* editor = openEditor();
    editor->customerField()->setValue("Asha");
    editor->findChild<QLineEdit*>("productField")->setText("UPS");
    // The trigger makes every insert into the table fail with the given message, which the editor
    // reports after "Save failed: ".
    rows("CREATE TRIGGER refuse BEFORE INSERT ON amc_contracts BEGIN SELECT RAISE(ABORT, 'disk is full'); END");
    ASSERT_TRUE(saveAndWait(editor));
    EXPECT_EQ(messageText(editor), "Save failed: disk is full");
    EXPECT_FALSE(editor->isSaving());
    EXPECT_EQ(editor->findChild<QLineEdit*>("productField")->text(), "UPS");
    rows("DROP TRIGGER refuse");
    // With the trigger dropped, the same editor saves again. Exactly one row shows that the failed
    // try left nothing behind.
    ASSERT_TRUE(saveAndWait(editor));
    EXPECT_EQ(stored().size(), 1);
}

// The contract's picker lists the customers under an add row that offers the typed name "as new
// customer"; either hands back a name only, and no customer is written.
TEST_F(AmcScreensTest, PickerHandsBackANameOnly)
{
    addCustomer("Asha Traders", "98450 11111");
    addCustomer("Ravi Stores", "98450 22222");
    // Waits until both customers reach the provider the picker lists from.
    ASSERT_TRUE(waitUntil([&] { return scope->customersProvider().valueOr({}).size() == 2; }));
    AmcEditorScreen* editor = openEditor();
    CustomerPickList* picker = openCustomerPicker(editor);
    ASSERT_NE(picker, nullptr);
    EXPECT_TRUE(picker->searchField()->hasFocus());
    EXPECT_EQ(picker->model()->rowCount(), 2);
    clickRow(picker, 1);
    EXPECT_EQ(editor->customerField()->value(), "Ravi Stores");
    EXPECT_EQ(editor->customerField()->button()->text(), "Ravi Stores");

    picker = openCustomerPicker(editor);
    ASSERT_NE(picker, nullptr);
    BottomSheet* sheet = editor->customerField()->sheet();
    QTest::keyClicks(picker->searchField(), "  New Shop ");
    // The add row echoes the search text untouched, blanks included, while the value it hands back
    // is trimmed.
    EXPECT_EQ(picker->model()->index(0, 0).data().toString(), "Add \"  New Shop \" as new customer");
    clickRow(picker, 0);
    EXPECT_EQ(editor->customerField()->value(), "New Shop");
    EXPECT_FALSE(sheet && sheet->isOpen());
    // The customers table still holds only the two added earlier.
    EXPECT_EQ(rows("SELECT COUNT(*) AS n FROM customers").first()["n"].toInt(), 2);

    // A name made of spaces hands back nothing: Save refuses it.
    picker = openCustomerPicker(editor);
    ASSERT_NE(picker, nullptr);
    QTest::keyClicks(picker->searchField(), "   ");
    clickRow(picker, 0);
    EXPECT_EQ(editor->customerField()->button()->text(), "Select customer");
    EXPECT_TRUE(saveAndWait(editor));
    EXPECT_EQ(editor->findChild<QLabel*>("customerError")->text(), "Required");
}

// The customer field's text, hint or name, takes the colour of the theme in force: kept from the
// light theme, the name read at 1.2:1 on the dark page and the hint at 3.9:1.
TEST_F(AmcScreensTest, CustomerFieldTextReadsAfterAThemeSwitch)
{
    AmcEditorScreen* editor = openEditor();
    QPushButton* button = editor->customerField()->button();
    for (const QString& value : {QString(), QStringLiteral("Asha Traders")}) {
        SCOPED_TRACE(value.toStdString());
        AppTheme::apply(AppTheme::lightTheme());
        editor->customerField()->setValue(value);
        AppTheme::apply(AppTheme::darkTheme());
        QCoreApplication::processEvents();
        const QImage image = rendered(button);
        // The text area starts 12 pixels in and 4 down and spans half the width. Its commonest
        // colour is taken as the background, and the strongest contrast against it must reach
        // 4.5:1.
        const QRect text(12, 4, button->width() / 2, button->height() - 8);
        EXPECT_GE(strongestContrast(image, text, commonestColour(image, text)), 4.5);
    }
    // Puts the light theme back so the tests that follow start from it.
    AppTheme::apply(AppTheme::lightTheme());
}

TEST_F(AmcScreensTest, DetailShowsTheContractAndChangesItsStatus)
{
    const AmcContract c = addContract("Asha", clock.now().addDays(20), 14, AmcStatus::active, {}, {});
    AmcDetailScreen* detail = openDetail(c.id);
    DetailCard* card = detail->detailCard();
    ASSERT_NE(card, nullptr);
    EXPECT_EQ(card->labels(), QStringList({"Customer", "Product / Service", "Start Date", "End Date", "Amount",
                                           "Status", "Expiry Reminder"}));
    // A contract from addContract has no amount, and its end, 20 days after 10 Mar 2027, reads 30
    // Mar 2027.
    EXPECT_EQ(card->valueOf("Amount"), "₹0.00");
    EXPECT_EQ(card->valueOf("Status"), "ACTIVE");
    EXPECT_EQ(card->valueOf("Expiry Reminder"), "14 days before");
    EXPECT_EQ(card->valueOf("End Date"), "30 Mar 2027");

    ASSERT_EQ(detail->statusButton()->text(), "Mark as Cancelled");
    // Each click stores the new status, and the test waits for the card to be rebuilt with it
    // before reading the button.
    detail->statusButton()->click();
    ASSERT_TRUE(waitUntil([&] { return detail->detailCard() && detail->detailCard()->valueOf("Status") == "CANCELLED"; }));
    EXPECT_EQ(detail->statusButton()->text(), "Reactivate");
    EXPECT_EQ(stored().first().status, AmcStatus::cancelled);
    detail->statusButton()->click();
    ASSERT_TRUE(waitUntil([&] { return detail->detailCard() && detail->detailCard()->valueOf("Status") == "ACTIVE"; }));

    // Past its end an active contract offers neither action.
    clock.advance(qint64(30) * 24 * 3600 * 1000);
    detail->reload();
    ASSERT_TRUE(waitUntil([&] { return !detail->isLoading(); }));
    EXPECT_EQ(detail->statusButton(), nullptr);
}

TEST_F(AmcScreensTest, CommentsAreNewestFirstAndAFailedStoreKeepsTheText)
{
    const AmcContract c = addContract("Asha", clock.now().addDays(20));
    AmcDetailScreen* detail = openDetail(c.id);
    auto add = [&](const QString& text) {
        CommentsSection* section = detail->comments();
        section->field()->setPlainText(text);
        section->addButton()->click();
    };
    // A blank comment is dropped without being stored and without the section going busy.
    add("   ");
    EXPECT_FALSE(detail->comments()->isBusy());
    EXPECT_EQ(rows("SELECT * FROM amc_comments").size(), 0);
    add("Filter changed");
    ASSERT_TRUE(waitUntil([&] { return detail->comments() && detail->comments()->shownComments().size() == 1; }));
    // A minute passes, so the second comment is stored later and listed first.
    clock.advance(60 * 1000);
    add("Visit due in June");
    ASSERT_TRUE(waitUntil([&] { return detail->comments() && detail->comments()->shownComments().size() == 2; }));
    EXPECT_EQ(detail->comments()->shownComments(), QStringList({"Visit due in June", "Filter changed"}));
    EXPECT_EQ(detail->comments()->field()->placeholderText(), "Add a note for this AMC contract");
    // Times are written as day, month and year with a 12-hour clock.
    EXPECT_EQ(CommentsSection::timeText(QDateTime(QDate(2027, 3, 10), QTime(15, 5))), "10 Mar 2027, 03:05 PM");

    // With inserts refused, the failed comment's text stays in the field and the add button comes
    // back for a retry.
    rows("CREATE TRIGGER refuse BEFORE INSERT ON amc_comments BEGIN SELECT RAISE(ABORT, 'disk is full'); END");
    add("Lost?");
    ASSERT_TRUE(waitUntil([&] { return !detail->comments()->isBusy(); }));
    EXPECT_EQ(messageText(detail), "Add comment failed: disk is full");
    EXPECT_TRUE(detail->comments()->addButton()->isVisible());
    EXPECT_EQ(detail->comments()->field()->toPlainText(), "Lost?");
}

TEST_F(AmcScreensTest, DeleteReturnsToTheListAndKeepsTheComments)
{
    const AmcContract c = addContract("Asha", clock.now().addDays(20));
    // A comment stored for the contract, to show that deleting the contract leaves it in place.
    database.helper().runSync([&](QSqlDatabase& db) { internals(*scope).extension<AmcRepository>().addCommentOn(db, c.id, "kept"); });
    AmcDetailScreen* detail = openDetail(c.id);
    detail->deleteAction()->click();
    auto* confirm = modal<ConfirmDialog>();
    ASSERT_NE(confirm, nullptr);
    // Cancelling the confirmation deletes nothing.
    confirm->cancelButton()->click();
    EXPECT_EQ(stored().size(), 1);
    detail->deleteAction()->click();
    confirm = modal<ConfirmDialog>();
    ASSERT_NE(confirm, nullptr);
    EXPECT_EQ(confirm->text(), "This action cannot be undone.");
    confirm->confirmButton()->click();
    // Confirming deletes the contract and returns to the list, whose model empties once it has
    // reloaded.
    ASSERT_TRUE(waitUntil([&] { return navigator.currentRoute() == page; }));
    EXPECT_TRUE(stored().isEmpty());
    EXPECT_EQ(rows("SELECT * FROM amc_comments").size(), 1);
    ASSERT_TRUE(waitUntil([&] { return page->model()->rowCount() == 0; }));
}

TEST_F(AmcScreensTest, UnknownContractIsNotFoundAndEditDoesNothing)
{
    AmcDetailScreen* detail = openDetail("no-such-id");
    EXPECT_TRUE(detail->isNotFound());
    EXPECT_EQ(detail->findChild<QLabel*>("notFoundText")->text(), "Contract not found");
    // Edit on a contract that was not found goes busy briefly, then stays on the detail without
    // opening an editor.
    detail->editAction()->click();
    EXPECT_TRUE(detail->isBusy());
    ASSERT_TRUE(waitUntil([&] { return !detail->isBusy(); }));
    EXPECT_EQ(navigator.currentRoute(), detail);
}

} // namespace

namespace {

TEST_F(AmcScreensTest, EveryControlIsNamed)
{
    const AmcContract c = addContract("Asha", clock.now().addDays(20));
    openPage();
    EXPECT_EQ(controlsWithoutAccessibleName(page), QStringList());
    AmcDetailScreen* detail = openDetail(c.id);
    EXPECT_EQ(controlsWithoutAccessibleName(detail), QStringList());
    // Goes back to the page before the editor is opened from it.
    navigator.pop();
    AmcEditorScreen* editor = openEditor();
    EXPECT_EQ(controlsWithoutAccessibleName(editor), QStringList());
    // "Remind before expiry: 30 days before", once, and after a change the new entry.
    EXPECT_EQ(dropDownsNotNamedByLabelAndEntry(editor), QStringList());
    // Each drop-down is set to its last entry and the names are checked again, so each name must
    // follow the entry chosen.
    for (QComboBox* box : editor->findChildren<QComboBox*>()) {
        box->setCurrentIndex(box->count() - 1);
        EXPECT_EQ(dropDownsNotNamedByLabelAndEntry(editor), QStringList()) << box->objectName().toStdString();
    }
    editor->customerField()->button()->click();
    // The customer sheet opened from the editor is checked too.
    EXPECT_EQ(controlsWithoutAccessibleName(editor->customerField()->sheet()), QStringList());
}

} // namespace
