// The shell in the smallest window the program allows (1024 x 600), over lists long enough to
// scroll.
#include <QAbstractScrollArea>
#include <QComboBox>
#include <QLineEdit>
#include <QListView>
#include <QPushButton>
#include <QScrollArea>
#include <QTest>
#include <QToolButton>
#include <gtest/gtest.h>

#include "ui/theme/app_theme.h"
#include "data/repositories/customer_repository.h"
#include "data/repositories/expense_repository.h"
#include "data/repositories/product_repository.h"
#include "data/repositories/staff_repository.h"
#include "data/repositories/vendor_repository.h"
#include "providers/expense_providers.h"
#include "providers/staff_providers.h"
#include "screens/main_shell/main_shell.h"
#include "screens/main_shell/nav_rail_item.h"
#include "support/control_checks.h"
#include "support/floating_button_checks.h"
#include "support/list_fit_checks.h"
#include "support/scope_internals.h"
#include "support/shell_fixture.h"

namespace {

// Builds a MainShell over seeded rows in a 1024 x 600 window, and finds a page's list or button by
// object name.
class SmallWindowTest : public ShellFixture {
protected:
    void SetUp() override
    {
        // Every test starts from the light theme; the theme test switches to dark and puts light
        // back at the end of each case.
        AppTheme::apply(AppTheme::lightTheme(), nullptr, 0);
        ShellFixture::SetUp();
        // The rows are stored before the shell is constructed, so no page is built over empty
        // tables.
        seed();
        shell = new MainShell(scope(), navigator());
        navigator().push(shell);
        // The window is sized before it is first shown, so the first layout is already the small
        // one.
        window().resize(1024, 600);
        showWindow();
    }

    // Stores one category and twenty each of products, vendors, customers, staff and expenses,
    // enough for each list to need a scroll bar at 600 pixels. The prices run from ₹10 to ₹29 and
    // the expenses from ₹100 to ₹119, all dated today, and every product has stock 5.
    void seed()
    {
        DatabaseHelper& db = database.helper();
        // The staff repository is reached through the StaffProviders extension, and the expense
        // repository as an extension of the scope's internals.
        auto& staffRepository = internals(scope().extension<StaffProviders>()).staffRepository();
        auto& expenseRepository = internals(scope()).extension<ExpenseRepository>();
        db.runSync([&](QSqlDatabase& d) { return internals(scope()).productRepository().insertCategoryOn(d, "Stationery"); });
        for (int i = 0; i < 20; ++i) {
            const QString n = QString::number(i);
            Product p;
            p.name = "Product " + n;
            p.price = Money::fromRupees(10 + i);
            p.stock = 5;
            db.runSync([&](QSqlDatabase& d) { return internals(scope()).productRepository().insertProductOn(d, p); });
            Vendor v;
            v.name = "Vendor " + n;
            db.runSync([&](QSqlDatabase& d) { return internals(scope()).vendorRepository().insertVendorOn(d, v); });
            Customer c;
            c.name = "Customer " + n;
            db.runSync([&](QSqlDatabase& d) { return internals(scope()).customerRepository().insertCustomerOn(d, c); });
            Staff s;
            s.name = "Staff " + n;
            db.runSync([&](QSqlDatabase& d) { return staffRepository.insertStaffOn(d, s); });
            Expense e;
            e.amount = Money::fromRupees(100 + i);
            e.date = QDate::currentDate();
            e.description = "Expense " + n;
            db.runSync([&](QSqlDatabase& d) { return expenseRepository.insertExpenseOn(d, e); });
        }
    }

    // Shows the page and waits until the named list holds rows.
    template <typename List>
    List* listOn(int page, const char* listName)
    {
        // The page is made current first, so its list is laid out and shown before it is searched
        // for and waited on. EXPECT is used rather than ASSERT because GoogleTest's fatal
        // assertions only work in functions returning void; callers ASSERT on the result, which is
        // null when no child has that name.
        shell->setCurrentIndex(page);
        List* list = shell->page(page)->findChild<List*>(listName);
        EXPECT_NE(list, nullptr) << listName;
        if (list) {
            // A scroll bar maximum above zero means the rows are taller than the viewport, so the
            // list has loaded and has something to scroll.
            EXPECT_TRUE(waitUntil([&] { return list->isVisible() && list->verticalScrollBar()->maximum() > 0; }))
                << listName;
        }
        return list;
    }

    // Returns null when the page has no push button of that name; lastRowClearOf is handed the
    // result unchecked.
    QPushButton* button(int page, const char* name) { return shell->page(page)->findChild<QPushButton*>(name); }

    MainShell* shell = nullptr;
};

// For each list page, lastRowClearOf checks the list against the floating add button that page
// shows over it.
TEST_F(SmallWindowTest, TheLastRowOfEveryListScrollsClearOfItsFloatingAddButton)
{
    struct Case {
        int page;
        const char* list;
        const char* button;
    };
    const Case cases[] = {
        {MainShell::InventoryPage, "productListView", "addProductButton"},
        {MainShell::SuppliersPage, "supplierList", "addSupplierFab"},
        {MainShell::CustomersPage, "customerList", "addCustomerFab"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.list);
        QListView* list = listOn<QListView>(c.page, c.list);
        ASSERT_NE(list, nullptr);
        EXPECT_TRUE(lastRowClearOf(list, button(c.page, c.button)));
    }

    // The toggle switches the inventory page from its list to its grid, which is then checked
    // against the same add button.
    QTest::mouseClick(shell->page(MainShell::InventoryPage)->findChild<QToolButton*>("viewToggleButton"),
                      Qt::LeftButton);
    QListView* grid = listOn<QListView>(MainShell::InventoryPage, "productGridView");
    ASSERT_NE(grid, nullptr);
    EXPECT_TRUE(lastRowClearOf(grid, button(MainShell::InventoryPage, "addProductButton")));

    // The staff list is a scroll area rather than a list view; listOn still works because both
    // have a vertical scroll bar.
    auto* staff = listOn<QScrollArea>(MainShell::StaffPage, "staffList");
    ASSERT_NE(staff, nullptr);
    EXPECT_TRUE(lastRowClearOf(staff, button(MainShell::StaffPage, "addStaffFab")));
}

// A change of theme made while another page was shown laid the cards out again at the list's whole
// width, its vertical scroll bar included: back on the page they stuck out under the bar and the
// list scrolled sideways.
TEST_F(SmallWindowTest, CardListsFitTheirWidthAfterAChangeOfTheme)
{
    struct Case {
        int page;
        const char* list;
    };
    const Case cases[] = {
        {MainShell::ExpensesPage, "expenseList"},
    };
    // Each case measures the list, hides it behind Settings, changes the theme, comes back and
    // measures it again, then puts the light theme back.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.list);
        QListView* list = listOn<QListView>(c.page, c.list);
        ASSERT_NE(list, nullptr);
        EXPECT_TRUE(fitsItsWidth(list));
        // Events are processed so the Settings page is really showing before the theme changes,
        // since the fault arose only while the list was hidden.
        shell->setCurrentIndex(MainShell::SettingsPage);
        QCoreApplication::processEvents();
        AppTheme::apply(AppTheme::darkTheme(), nullptr, 0);
        QCoreApplication::processEvents();
        // Called only to show the page again and wait for the list to have a scroll range; the
        // list pointer is the one already held.
        listOn<QListView>(c.page, c.list);
        EXPECT_TRUE(fitsItsWidth(list));
        AppTheme::apply(AppTheme::lightTheme(), nullptr, 0);
    }
}

// At 600 pixels the rail's last items fell below the window with no scroll bar to reach them.
TEST_F(SmallWindowTest, EveryRailItemShowsAndAnswersAClick)
{
    auto* rail = shell->findChild<QScrollArea*>("sideRail");
    // Checked at the smallest window and a large one, where the rail items are compact below 700
    // pixels and full size otherwise.
    for (const QSize size : {QSize(1024, 600), QSize(2560, 1440)}) {
        SCOPED_TRACE(size.height());
        window().resize(size);
        // The rail's height within 50 pixels below the window's shows that the layout has followed
        // the resize.
        ASSERT_TRUE(waitUntil([&] { return rail->height() <= size.height() && rail->height() > size.height() - 50; }));
        QCoreApplication::processEvents();
        // A scroll bar maximum of zero means every rail item fits without scrolling at both sizes.
        EXPECT_EQ(rail->verticalScrollBar()->maximum(), 0);
        for (NavRailItem* item : shell->railItems()) {
            // The item's rectangle in viewport coordinates must lie wholly inside the viewport for
            // the item to be seen.
            const QRect shown(item->mapTo(rail->viewport(), QPoint()), item->size());
            EXPECT_TRUE(rail->viewport()->rect().contains(shown)) << item->label().toStdString();
            EXPECT_EQ(item->isCompact(), size.height() < 700) << item->label().toStdString();
        }
        // Starting from Home makes the click on the last rail item, which leads to Expenses, an
        // actual change of page.
        shell->setCurrentIndex(MainShell::HomePage);
        QTest::mouseClick(shell->railItems().last(), Qt::LeftButton);
        EXPECT_EQ(shell->currentIndex(), MainShell::ExpensesPage);
    }
}

// Beside the rail, with the category drop-down shown, the counter's search hint was cut to "Search pro…".
TEST_F(SmallWindowTest, TheCounterSearchShowsItsWholeHint)
{
    shell->setCurrentIndex(MainShell::HomePage);
    QWidget* home = shell->page(MainShell::HomePage);
    auto* box = home->findChild<QComboBox*>("categoryFilterBox");
    // The combo box's being shown means the row is laid out with the drop-down taking its room
    // beside the search field.
    ASSERT_TRUE(waitUntil([&] { return box->isVisible(); }));
    QCoreApplication::processEvents();
    auto* search = home->findChild<QLineEdit*>("productSearchField");
    EXPECT_EQ(search->placeholderText(), "Search products...");
    // The hint's width in the field's font must not exceed the room lineEditTextRoom reports for
    // text inside the field.
    EXPECT_LE(search->fontMetrics().horizontalAdvance(search->placeholderText()), lineEditTextRoom(search));
    // On failure the message lists every control crushedControls reports, one per line.
    EXPECT_TRUE(crushedControls(home).isEmpty()) << crushedControls(home).join("\n").toStdString();
}

} // namespace
