// The shell and its pages without a mouse: the rail goes into the page it shows, and every
// control of a page is reached by Tab, or by the arrow keys inside its group or tab bar.
#include "ui/theme/app_theme.h"
#include "data/repositories/product_repository.h"
#include "screens/followup/followup_editor_screen.h"
#include "screens/home/desktop_barcode_entry.h"
#include "screens/inventory/add_edit_product_screen.h"
#include "screens/main_shell/main_shell.h"
#include "screens/main_shell/nav_rail_item.h"
#include "support/scope_internals.h"
#include "support/shell_fixture.h"
#include "support/wait_until.h"

#include <QAbstractButton>
#include <QApplication>
#include <QButtonGroup>
#include <QLineEdit>
#include <QTabBar>
#include <QTest>
#include <gtest/gtest.h>

namespace {

class ShellKeyboardTest : public ShellFixture {
protected:
    void SetUp() override
    {
        ShellFixture::SetUp();
        shell = new MainShell(scope(), navigator());
        navigator().push(shell);
        showWindow();
        ASSERT_TRUE(waitUntil([&] { return barcodeField()->isVisible(); }));
    }

    void TearDown() override
    {
        ShellFixture::TearDown();
        AppTheme::apply(AppTheme::lightTheme(), nullptr, 0); // the Settings rows choose a theme
    }

    NavRailItem* rail(const char* objectName) { return shell->findChild<NavRailItem*>(objectName); }
    QLineEdit* barcodeField() { return shell->findChild<DesktopBarcodeEntry*>()->field(); }
    static QWidget* focused() { return QApplication::focusWidget(); }
    static QString focusedName() { return focused() ? focused()->objectName() : QStringLiteral("(none)"); }

    // The keyboard's way to a page: the rail item takes the focus as Tab gives it, then Return.
    void pressOnRail(const char* objectName)
    {
        rail(objectName)->setFocus(Qt::TabFocusReason);
        QTest::keyClick(rail(objectName), Qt::Key_Return);
    }

    // Tab from the focus until target has it; inside target's button group, arrow steps instead,
    // as the group holds one Tab stop.
    bool reachByKeys(QWidget* target, Qt::Key arrow)
    {
        const auto* targetButton = qobject_cast<QAbstractButton*>(target);
        const QButtonGroup* group = targetButton ? targetButton->group() : nullptr;
        for (int step = 0; step < 80; ++step) {
            QWidget* now = focused();
            if (!now)
                return false;
            if (now == target)
                return true;
            const auto* button = qobject_cast<QAbstractButton*>(now);
            const bool inGroup = group && button && button->group() == group;
            QTest::keyClick(now, inGroup ? arrow : Qt::Key_Tab);
        }
        return false;
    }

    MainShell* shell = nullptr;
};

struct EntryRow {
    const char* rail;
    const char* focus;
};

TEST_F(ShellKeyboardTest, TheRailGoesIntoThePageByReturnOrClick)
{
    // Home first: the page already shown is entered too.
    const EntryRow rows[] = {
        {"railHome", "barcodeField"},
        {"railInventory", "productSearch"},
        {"railVendors", "supplierSearchField"},
        {"railParties", "customerSearchField"},
        {"railReports", "reportTabs"},
        {"railSettings", "businessNameField"},
        {"railAmc", "amcSearchField"},
        {"railFollowUps", "followupSearchField"},
        {"railExpenses", "expenseTabs"},
        {"railHome", "barcodeField"},
    };
    for (const bool byKeyboard : {true, false}) {
        for (const EntryRow& row : rows) {
            SCOPED_TRACE(std::string(row.rail) + (byKeyboard ? " by Return" : " by click"));
            if (byKeyboard)
                pressOnRail(row.rail);
            else
                QTest::mouseClick(rail(row.rail), Qt::LeftButton);
            EXPECT_EQ(shell->currentIndex(), rail(row.rail)->pageIndex());
            // Settings reads its stored profile each time it shows, and its form takes the focus then.
            waitUntil([&] { return focusedName() == row.focus; });
            EXPECT_EQ(focusedName(), row.focus);
            EXPECT_TRUE(focused() && shell->page(shell->currentIndex())->isAncestorOf(focused()));
        }
    }
}

struct ReachRow {
    const char* rail;
    const char* control;
    Qt::Key arrow;          // steps inside the control's button group
    const char* tab;        // for a tab bar: the tab Right brings up
};

TEST_F(ShellKeyboardTest, EveryControlOfAPageIsReachedByKeys)
{
    const ReachRow rows[] = {
        {"railVendors", "refreshButton", Qt::Key_Tab, nullptr},
        {"railParties", "refreshButton", Qt::Key_Tab, nullptr},
        {"railAmc", "amcAddAction", Qt::Key_Tab, nullptr},
        {"railAmc", "amcTabs", Qt::Key_Tab, "Expiring"},
        {"railAmc", "amcAddButton", Qt::Key_Tab, nullptr},
        {"railFollowUps", "followupAddAction", Qt::Key_Tab, nullptr},
        {"railFollowUps", "followupTabs", Qt::Key_Tab, "Today"},
        {"railFollowUps", "followupAddButton", Qt::Key_Tab, nullptr},
        {"railReports", "reportTabs", Qt::Key_Tab, "Sales"},
        {"railReports", "reportTabs", Qt::Key_Tab, "Profit && Loss"},
        {"railReports", "reportTabs", Qt::Key_Tab, "Inventory"},
        {"railReports", "thisMonthChip", Qt::Key_Tab, nullptr},
        {"railReports", "allCategoriesChip", Qt::Key_Tab, nullptr},
        {"railExpenses", "monthSelectorPrevious", Qt::Key_Tab, nullptr},
        {"railExpenses", "expenseTabs", Qt::Key_Tab, "Categories"},
        {"railExpenses", "expenseTabs", Qt::Key_Tab, "Report"},
        {"railHome", "periodChipThisMonth", Qt::Key_Right, nullptr},
        {"railHome", "periodChipAllTime", Qt::Key_Right, nullptr},
        {"railSettings", "themeDarkRadio", Qt::Key_Down, nullptr},
        {"railSettings", "themeLightRadio", Qt::Key_Up, nullptr},
        {"railInventory", "addProductButton", Qt::Key_Tab, nullptr},
    };
    for (const ReachRow& row : rows) {
        SCOPED_TRACE(std::string(row.rail) + " " + row.control + (row.tab ? std::string(" ") + row.tab : ""));
        pressOnRail(row.rail);
        QWidget* page = shell->page(shell->currentIndex());
        // A page builds some controls once its rows have loaded (the report filters, the settings
        // form), which on a busy machine comes after the press.
        waitUntil([&] {
            auto* shown = page->findChild<QWidget*>(row.control);
            return shown && shown->isVisible();
        });
        auto* control = page->findChild<QWidget*>(row.control);
        ASSERT_NE(control, nullptr);
        ASSERT_TRUE(control->isVisible());
        if (!reachByKeys(control, row.arrow)) {
            ADD_FAILURE() << "Tab and the arrows go round without it, the focus now on " << focusedName().toStdString();
            continue;
        }
        if (!row.tab)
            continue;
        auto* bar = qobject_cast<QTabBar*>(control);
        ASSERT_NE(bar, nullptr);
        for (int i = 0; i < bar->count() && bar->tabText(bar->currentIndex()) != row.tab; ++i)
            QTest::keyClick(bar, Qt::Key_Right);
        EXPECT_EQ(bar->tabText(bar->currentIndex()), row.tab);
        EXPECT_EQ(focused(), bar);
        QTest::keyClick(bar, Qt::Key_Home); // the next row starts on the first tab
    }
}

TEST_F(ShellKeyboardTest, TabStopsOnTheReportChipsNotOnTheirStrips)
{
    pressOnRail("railReports");
    QStringList stops;
    for (int step = 0; step < 12; ++step) {
        QTest::keyClick(focused(), Qt::Key_Tab);
        stops << focusedName();
    }
    EXPECT_TRUE(stops.contains("todayChip")) << stops.join(' ').toStdString();
    EXPECT_FALSE(stops.contains("periodChips")) << stops.join(' ').toStdString();
    EXPECT_FALSE(stops.contains("categoryChips")) << stops.join(' ').toStdString();
}

TEST_F(ShellKeyboardTest, CtrlNOnFollowUpsOpensANewReminder)
{
    pressOnRail("railFollowUps");
    QTest::keyClick(focused(), Qt::Key_N, Qt::ControlModifier);
    EXPECT_NE(qobject_cast<FollowupEditorScreen*>(navigator().currentRoute()), nullptr);
}

// A scanner types the code and Return; a code that found nothing stays in the field, selected.
// After a look at another page the next scan must still replace it, whichever way the owner
// came back.
TEST_F(ShellKeyboardTest, AFailedScanIsReplacedByTheNextAfterAVisitToAnotherPage)
{
    Product known;
    known.name = "Tea 250 g";
    known.price = Money::fromRupees(120);
    known.stock = 10;
    known.barcode = "8904000000042";
    database.helper().runSync([&](QSqlDatabase& d) { return internals(scope()).productRepository().insertProductOn(d, known); });
    scope().productsProvider().refresh();
    ASSERT_TRUE(waitUntil([&] {
        const auto& state = scope().productsProvider().state();
        return state.isLoaded() && state.value && state.value->size() == 1;
    }));
    auto* entry = shell->findChild<DesktopBarcodeEntry*>();

    for (const bool byKeyboard : {false, true}) {
        SCOPED_TRACE(byKeyboard ? "by Return" : "by click");
        barcodeField()->setFocus();
        QTest::keyClicks(barcodeField(), "8900009999994");
        QTest::keyClick(barcodeField(), Qt::Key_Return);
        ASSERT_FALSE(entry->errorText().isEmpty());

        for (const char* item : {"railInventory", "railHome"}) {
            if (byKeyboard)
                pressOnRail(item);
            else
                QTest::mouseClick(rail(item), Qt::LeftButton);
        }
        EXPECT_EQ(focused(), barcodeField());
        EXPECT_EQ(barcodeField()->selectedText(), "8900009999994");

        QTest::keyClicks(focused(), "8904000000042");
        QTest::keyClick(focused(), Qt::Key_Return);
        EXPECT_EQ(entry->errorText(), "");
        EXPECT_EQ(barcodeField()->text(), "");
    }
}

} // namespace
