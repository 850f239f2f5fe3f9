/*
 * Checks MainShell's side rail and pages: thirteen rail items in a fixed order over a stack of
 * twelve pages, with Parties and Add Party sharing page 3. Selection, mouse and keyboard
 * activation, kept page state, screens pushed over the shell, rail scrolling in small windows, and
 * F5 or the refresh button are driven through a fixture that pushes and shows a fresh shell in
 * SetUp. RailRow and RefreshRow tables list the expectations case by case. A separate test writes
 * a large customers table, overwrites the middle page of the database file, restarts, and expects
 * the shell's damage banner to lead to the restore-only backup screen.
 */
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QSignalSpy>
#include <QStackedWidget>
#include <QTest>
#include <gtest/gtest.h>

#include "ui/kit/navigator.h"
#include "data/database/database_error.h"
#include "data/database/sql.h"
#include "screens/amc/amc_screen.h"
#include "screens/backup/backup_screen.h"
#include "screens/categories/categories_screen.h"
#include "screens/customers/customers_screen.h"
#include "screens/expenses/expense_screen.h"
#include "screens/followup/followup_screen.h"
#include "screens/home/home_screen.h"
#include "screens/inventory/inventory_screen.h"
#include "screens/invoice_templates/invoice_template_screen.h"
#include "screens/main_shell/main_shell.h"
#include "screens/main_shell/nav_rail_item.h"
#include "screens/reports/reports_screen.h"
#include "screens/settings/settings_screen.h"
#include "screens/staff/staff_screen.h"
#include "screens/suppliers/suppliers_screen.h"
#include "support/damaged_file.h"
#include "support/shell_fixture.h"

namespace {

// One expected rail item: its object name, its label (also checked as its accessible name) and the
// index of the stack page it shows.
struct RailRow {
    const char* objectName;
    const char* label;
    int page;
};

// Top to bottom, as the rail shows them.
const RailRow railRows[] = {
    {"railHome", "Home", 0},          {"railInventory", "Inventory", 1}, {"railVendors", "Vendors", 2},
    {"railParties", "Parties", 3},    {"railReports", "Reports", 4},     {"railStaff", "Staff", 5},
    {"railAddParty", "Add Party", 3}, {"railSettings", "Settings", 6},   {"railCategories", "Categories", 7},
    {"railAmc", "AMC", 8},            {"railTemplates", "Templates", 9}, {"railFollowUps", "Follow-ups", 10},
    {"railExpenses", "Expenses", 11},
};

class MainShellTest : public ShellFixture {
protected:
    void SetUp() override
    {
        ShellFixture::SetUp();
        shell = new MainShell(scope(), navigator());
        navigator().push(shell);
        showWindow();
    }

    // findChild returns null for an unknown name, and the tests then click or read through that
    // null.
    NavRailItem* item(const char* objectName) { return shell->findChild<NavRailItem*>(objectName); }
    QStackedWidget* stack() { return shell->findChild<QStackedWidget*>("pageStack"); }

    // Collects the labels of every selected rail item in rail order. Two items share page 3, so
    // this list can hold more than one label.
    QStringList selectedLabels()
    {
        QStringList labels;
        for (NavRailItem* i : shell->railItems())
            if (i->isSelected())
                labels << i->label();
        return labels;
    }

    MainShell* shell = nullptr;
};

TEST_F(MainShellTest, RailHoldsThirteenItemsInOrderWithTheDividerAfterReports)
{
    const QList<NavRailItem*>& items = shell->railItems();
    ASSERT_EQ(items.size(), int(std::size(railRows)));
    for (int i = 0; i < items.size(); ++i) {
        SCOPED_TRACE(railRows[i].label);
        EXPECT_EQ(items[i]->objectName(), railRows[i].objectName);
        EXPECT_EQ(items[i]->label(), railRows[i].label);
        EXPECT_EQ(items[i]->accessibleName(), railRows[i].label);
        EXPECT_EQ(items[i]->pageIndex(), railRows[i].page);
        if (i > 0) {
            // Each item lies below the one before, so the rail shows them in table order.
            EXPECT_GT(items[i]->y(), items[i - 1]->y());
        }
    }
    QWidget* divider = shell->findChild<QWidget*>("railDivider");
    ASSERT_NE(divider, nullptr);
    // Positions are mapped into the shell so the divider and the items are compared in one
    // coordinate system. The divider must fall between item 4 (Reports) and item 5 (Staff).
    EXPECT_GT(divider->mapTo(shell, QPoint()).y(), items[4]->mapTo(shell, QPoint()).y());
    EXPECT_LT(divider->mapTo(shell, QPoint()).y(), items[5]->mapTo(shell, QPoint()).y());
    EXPECT_EQ(shell->findChild<QWidget*>("sideRail")->width(), 72);
}

TEST_F(MainShellTest, StartsOnHomeWithEveryPageBuiltInItsPlace)
{
    EXPECT_EQ(shell->currentIndex(), 0);
    EXPECT_EQ(selectedLabels(), QStringList{"Home"});
    // Twelve pages for thirteen items, because Add Party opens the same page 3 as Parties.
    ASSERT_EQ(stack()->count(), 12);
    EXPECT_NE(qobject_cast<HomeScreen*>(shell->page(0)), nullptr);
    EXPECT_NE(qobject_cast<InventoryScreen*>(shell->page(1)), nullptr);
    EXPECT_NE(qobject_cast<SuppliersScreen*>(shell->page(2)), nullptr);
    auto* customers = qobject_cast<CustomersScreen*>(shell->page(3));
    ASSERT_NE(customers, nullptr);
    // The Parties page is the plain customer list, not the list used for picking a customer.
    EXPECT_FALSE(customers->selectionMode());
    EXPECT_NE(qobject_cast<ReportsScreen*>(shell->page(4)), nullptr);
    EXPECT_NE(qobject_cast<StaffScreen*>(shell->page(5)), nullptr);
    EXPECT_NE(qobject_cast<SettingsScreen*>(shell->page(6)), nullptr);
    EXPECT_NE(qobject_cast<CategoriesScreen*>(shell->page(7)), nullptr);
    EXPECT_NE(qobject_cast<AmcScreen*>(shell->page(8)), nullptr);
    EXPECT_NE(qobject_cast<InvoiceTemplateScreen*>(shell->page(9)), nullptr);
    EXPECT_NE(qobject_cast<FollowupScreen*>(shell->page(10)), nullptr);
    EXPECT_NE(qobject_cast<ExpenseScreen*>(shell->page(11)), nullptr);
}

TEST_F(MainShellTest, EachItemShowsItsPageAndLightsUpEveryItemOfThatPage)
{
    for (const RailRow& row : railRows) {
        SCOPED_TRACE(row.label);
        QTest::mouseClick(item(row.objectName), Qt::LeftButton);
        EXPECT_EQ(shell->currentIndex(), row.page);
        EXPECT_EQ(stack()->currentWidget(), shell->page(row.page));
        // Page 3 is shared, so clicking either Parties or Add Party must light up both items.
        // Every other page lights only its own item.
        const QStringList expected = row.page == 3 ? QStringList{"Parties", "Add Party"} : QStringList{row.label};
        EXPECT_EQ(selectedLabels(), expected);
    }
}

TEST_F(MainShellTest, KeyboardActivatesAFocusedItem)
{
    NavRailItem* reports = item("railReports");
    reports->setFocus();
    QTest::keyClick(reports, Qt::Key_Space);
    EXPECT_EQ(shell->currentIndex(), 4);
}

TEST_F(MainShellTest, PagesKeepTheirStateAcrossSwitches)
{
    QWidget* inventory = shell->page(1);
    // Text typed into a child of the inventory page must survive the switches below. That shows
    // the page widget is kept, not rebuilt.
    auto* search = new QLineEdit(inventory);
    QTest::mouseClick(item("railInventory"), Qt::LeftButton);
    QTest::keyClicks(search, "rice");
    // Visits page 3 through both of its items before going back to Inventory.
    QTest::mouseClick(item("railAddParty"), Qt::LeftButton);
    QTest::mouseClick(item("railParties"), Qt::LeftButton);
    EXPECT_EQ(shell->currentIndex(), 3);
    QTest::mouseClick(item("railInventory"), Qt::LeftButton);
    EXPECT_EQ(shell->page(1), inventory);
    EXPECT_EQ(search->text(), "rice");
}

TEST_F(MainShellTest, PushedScreensCoverTheWholeShellAndReturnToThePageShown)
{
    QTest::mouseClick(item("railSettings"), Qt::LeftButton);
    auto* pushed = new QWidget;
    navigator().push(pushed);
    EXPECT_TRUE(pushed->isVisible());
    EXPECT_FALSE(shell->isVisible());
    // A pushed screen takes the navigator's full size, covering the rail as well as the page.
    EXPECT_EQ(pushed->size(), navigator().size());
    navigator().pop();
    EXPECT_TRUE(shell->isVisible());
    EXPECT_EQ(shell->currentIndex(), 6);
}

TEST_F(MainShellTest, SmallWindowsKeepTheRailAndScrollItToTheFocusedItem)
{
    // As small as the pages allow: shorter than the rail's thirteen items.
    window().resize(300, 300);
    auto* rail = shell->findChild<QScrollArea*>("sideRail");
    // Waits, for up to 2000 ms, until the rail's viewport is shorter than its content, which means
    // the rail must scroll to show every item.
    ASSERT_TRUE(QTest::qWaitFor([&] { return rail->height() < rail->widget()->height(); }, 2000))
        << rail->height() << " " << rail->widget()->height();
    EXPECT_EQ(rail->width(), 72);

    NavRailItem* expenses = item("railExpenses");
    item("railHome")->setFocus();
    // At most twelve Tabs from Home reach Expenses, the thirteenth item, with each Tab moving one
    // item down the rail.
    for (int i = 0; i < 12 && QApplication::focusWidget() != expenses; ++i)
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    ASSERT_EQ(QApplication::focusWidget(), expenses);
    const QRect shown(expenses->mapTo(rail->viewport(), QPoint()), expenses->size());
    // Moving the focus to Expenses must have scrolled the rail so the whole item lies inside the
    // viewport.
    EXPECT_TRUE(rail->viewport()->rect().contains(shown));
    QTest::keyClick(expenses, Qt::Key_Space);
    EXPECT_EQ(shell->currentIndex(), 11);
}

TEST_F(MainShellTest, APlainPageOpenedOverTheShellOffersBackButAsAPageItDoesNot)
{
    QTest::mouseClick(item("railSettings"), Qt::LeftButton);
    // The Settings page inside the shell hides its Back button. The same screen pushed on its own
    // shows it, and Back returns to the shell still on page 6.
    EXPECT_FALSE(shell->page(6)->findChild<QPushButton*>("backButton")->isVisible());
    auto* pushed = new SettingsScreen(scope(), navigator());
    navigator().push(pushed);
    auto* back = pushed->findChild<QPushButton*>("backButton");
    ASSERT_TRUE(back->isVisible());
    QTest::mouseClick(back, Qt::LeftButton);
    EXPECT_EQ(navigator().currentRoute(), shell);
    EXPECT_EQ(shell->currentIndex(), 6);
}

// The rail item that shows a list page, the provider's name for the trace, and the getter for the
// provider that refreshing that page must invalidate.
struct RefreshRow {
    const char* railItem;
    const char* provider;
    std::function<ProviderBase&(ProviderScope&)> get;
};

TEST_F(MainShellTest, RefreshOnAListPageInvalidatesItsProvider)
{
    const RefreshRow rows[] = {
        {"railInventory", "products", [](ProviderScope& s) -> ProviderBase& { return s.productsProvider(); }},
        {"railVendors", "vendors", [](ProviderScope& s) -> ProviderBase& { return s.vendorsProvider(); }},
        {"railParties", "customers", [](ProviderScope& s) -> ProviderBase& { return s.customersProvider(); }},
    };
    for (const RefreshRow& row : rows) {
        SCOPED_TRACE(row.provider);
        QTest::mouseClick(item(row.railItem), Qt::LeftButton);
        // The spy is made after the page switch, so that any invalidation caused by the switch
        // itself is not counted.
        QSignalSpy invalidations(&row.get(scope()), &ProviderBase::invalidated);
        QTest::keyClick(&window(), Qt::Key_F5);
        // F5 goes to the window, not to the page, so the shell must route it to the page shown.
        EXPECT_EQ(invalidations.count(), 1);
        auto* button = shell->page(shell->currentIndex())->findChild<QPushButton*>("refreshButton");
        ASSERT_NE(button, nullptr);
        QTest::mouseClick(button, Qt::LeftButton);
        // The refresh button adds one more invalidation on top of F5's, giving 2.
        EXPECT_EQ(invalidations.count(), 2);
    }
    // Hidden pages do not answer F5: only the page shown reloads.
    QSignalSpy products(&scope().productsProvider(), &ProviderBase::invalidated);
    QTest::keyClick(&window(), Qt::Key_F5);
    EXPECT_EQ(products.count(), 0);
}

}

namespace {

using DamagedShellTest = ShellFixture;

// A page whose read meets a damaged page says no more than its own failure: the shell says the
// file is damaged, above every page, and leads to the restore.
TEST_F(DamagedShellTest, ADamagedFileIsSaidAboveEveryPageAndLeadsToTheRestore)
{
    // Writes 3000 customers with 400-character names in one transaction. This makes the file large
    // enough that its middle page holds customer rows.
    database.helper().runSync([](QSqlDatabase& db) {
        Sql::exec(db, "BEGIN");
        // Long names: the customers' pages are most of the file, so its middle page is one of them.
        for (int i = 0; i < 3000; ++i)
            Sql::exec(db, "INSERT INTO customers (id, name, created_at, updated_at) VALUES (?, ?, ?, ?)",
                      {QString("c%1").arg(i), QString(400, QChar('a' + i % 26)), "2025-01-10T10:00:00.000",
                       "2025-01-10T10:00:00.000"});
        Sql::exec(db, "COMMIT");
    });
    // The database is shut down first, so the file can be overwritten and then reopened by the
    // restart.
    database.helper().shutdown();
    ASSERT_TRUE(overwriteMiddlePage(database.filePath()));
    restartProgram();
    auto* shell = new MainShell(scope(), navigator());
    navigator().push(shell);
    showWindow();
    auto* banner = shell->findChild<QWidget*>("damageBanner");
    ASSERT_TRUE(banner);
    // Whichever read meets the damage first (the counter's customers, the Parties page).
    shell->setCurrentIndex(MainShell::CustomersPage);
    // The damage is found by an asynchronous read, so the test waits up to 10 s for the banner.
    ASSERT_TRUE(QTest::qWaitFor([&] { return banner->isVisible(); }, 10000));
    // The banner shows the owner message for the damaged fault, not the failing page's own error.
    EXPECT_EQ(shell->findChild<QLabel*>("damageBannerText")->text(),
              DatabaseError::ownerMessage(DatabaseError::Fault::damaged));
    QTest::mouseClick(shell->findChild<QPushButton*>("damageRestoreButton"), Qt::LeftButton);
    auto* backup = qobject_cast<BackupScreen*>(navigator().currentRoute());
    ASSERT_TRUE(backup);
    // The restore button must open the backup screen limited to restoring.
    EXPECT_TRUE(backup->restoreOnly());
}

} // namespace
