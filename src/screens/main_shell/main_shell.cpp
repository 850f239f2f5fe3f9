/*
 * Builds the main window frame: a fixed-width side rail, a one-pixel themed line, and a column
 * that holds the damage banner over a stack of every page. Rail items come from two entry tables.
 * Each item's activated signal goes through setCurrentIndex, which keeps the stack, the rail's
 * selection marks and currentIndexChanged in step, and then moves keyboard focus into the page now
 * shown. All pages are built once in buildPages, in the order of the Page enum, so a stack index
 * and a Page value always name the same screen.
 */
#include "screens/main_shell/main_shell.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QScrollArea>
#include <QStackedWidget>
#include <QVBoxLayout>

#include "core/theme/app_theme.h"
#include "core/ui/entry_focus.h"
#include "core/ui/navigator.h"
#include "data/database/database_error.h"
#include "data/database/database_helper.h"
#include "providers/provider_scope.h"
#include "screens/amc/amc_screen.h"
#include "screens/backup/backup_screen.h"
#include "screens/categories/categories_screen.h"
#include "screens/customers/customers_screen.h"
#include "screens/expenses/expense_screen.h"
#include "screens/followup/followup_screen.h"
#include "screens/home/home_screen.h"
#include "screens/inventory/inventory_screen.h"
#include "screens/invoice_templates/invoice_template_screen.h"
#include "screens/main_shell/nav_rail_item.h"
#include "screens/reports/reports_screen.h"
#include "screens/settings/settings_screen.h"
#include "screens/staff/staff_screen.h"
#include "screens/suppliers/suppliers_screen.h"
#include "services/termination.h"

namespace {

// Fixed width of the rail's scroll area; after the panel's 4 px side margins the items get 64 px,
// the width their size hint asks for.
constexpr int railWidth = 72;

struct RailEntry {
    const char* label;
    int page;
    const char* icon;
    const char* objectName;
};

// Top to bottom; the divider follows the fifth item. "Add Party" shows the Parties page.
constexpr RailEntry mainEntries[] = {
    {"Home", MainShell::HomePage, "home", "railHome"},
    {"Inventory", MainShell::InventoryPage, "inventory_2", "railInventory"},
    {"Vendors", MainShell::SuppliersPage, "local_shipping", "railVendors"},
    {"Parties", MainShell::CustomersPage, "people", "railParties"},
    {"Reports", MainShell::ReportsPage, "bar_chart", "railReports"},
};
constexpr RailEntry furtherEntries[] = {
    {"Staff", MainShell::StaffPage, "badge", "railStaff"},
    {"Add Party", MainShell::CustomersPage, "person_add", "railAddParty"},
    {"Settings", MainShell::SettingsPage, "settings", "railSettings"},
    {"Categories", MainShell::CategoriesPage, "category", "railCategories"},
    {"AMC", MainShell::AmcPage, "assignment", "railAmc"},
    {"Templates", MainShell::InvoiceTemplatesPage, "receipt_long", "railTemplates"},
    {"Follow-ups", MainShell::FollowupPage, "alarm", "railFollowUps"},
    {"Expenses", MainShell::ExpensesPage, "account_balance_wallet", "railExpenses"},
};

// A line in the theme's outline-variant colour, read at paint time so it follows theme changes.
class ThemedLine : public QWidget {
public:
    // Fixed at 1 px across the line and left free along it, so a vertical line stretches to the
    // shell's height and a horizontal one to its row's width.
    ThemedLine(Qt::Orientation orientation, QWidget* parent)
        : QWidget(parent)
    {
        if (orientation == Qt::Vertical)
            setFixedWidth(1);
        else
            setFixedHeight(1);
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter(this).fillRect(rect(), AppTheme::active().colors.outlineVariant);
    }
};

// The rail's background in the theme's surface colour.
class RailPanel : public QWidget {
public:
    using QWidget::QWidget;

protected:
    void paintEvent(QPaintEvent*) override { QPainter(this).fillRect(rect(), AppTheme::active().colors.surface); }
};

// The rail's scroll area. Its items go compact when the window is too low for them at full
// size, and a scroll bar shows only when even compact items do not fit.
class RailScroll : public QScrollArea {
public:
    // items is held by reference, so the items MainShell appends after this scroll area exists are
    // still seen by fitItems.
    RailScroll(const QList<NavRailItem*>& items, QWidget* parent)
        : QScrollArea(parent)
        , items(items)
    {
    }

protected:
    void resizeEvent(QResizeEvent* event) override
    {
        QScrollArea::resizeEvent(event);
        fitItems();
    }

    void showEvent(QShowEvent* event) override
    {
        QScrollArea::showEvent(event);
        fitItems();
    }

private:
    // Two passes: every item is first set back to full size and the layout is invalidated, so the
    // column's size hint measures full-size items and not whatever the last fit left; only if that
    // height exceeds the scroll area's height do all items go compact together.
    void fitItems()
    {
        // A resize or show can arrive before setWidget has given the area its panel, and then
        // there is nothing to measure.
        if (!widget() || !widget()->layout())
            return;
        for (NavRailItem* item : items)
            item->setCompact(false);
        QLayout* column = widget()->layout();
        column->invalidate();
        // A compact item has 3 px of padding instead of 6 above and below, so the 13 rail items
        // gain 78 px in all; if that still falls short, the as-needed vertical scroll bar appears.
        const bool compact = column->sizeHint().height() > height();
        for (NavRailItem* item : items)
            item->setCompact(compact);
    }

    const QList<NavRailItem*>& items;
};

}

MainShell::MainShell(ProviderScope& scope, Navigator& navigator, QWidget* parent)
    : QWidget(parent)
    , scope(scope)
    , navigator(navigator)
{
    setObjectName("mainShell");
    buildTabletShell();
    // Must follow buildTabletShell, which creates the stack and the rail items; currentIndex_
    // already equals HomePage, so this call emits nothing but still shows Home and marks its item.
    setCurrentIndex(HomePage);
}

MainShell::~MainShell() = default;

void MainShell::buildTabletShell()
{
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(buildSideNav());
    layout->addWidget(new ThemedLine(Qt::Vertical, this));
    auto* column = new QVBoxLayout;
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    // Sits above the stack in the same column, so it stays in view whichever page is current.
    column->addWidget(buildDamageBanner());
    stack = new QStackedWidget(this);
    stack->setObjectName("pageStack");
    column->addWidget(stack, 1);
    layout->addLayout(column, 1);
    buildPages();
}

QWidget* MainShell::buildDamageBanner()
{
    // Above every page once a read or write finds the file damaged: the pages' own failures
    // (a card that cannot load, a sale refused) do not say what the owner must do.
    auto* banner = new QFrame(this);
    banner->setObjectName("damageBanner");
    const ColorScheme& colors = AppTheme::active().colors;
    banner->setStyleSheet(QStringLiteral("QFrame#damageBanner { background: %1; } QLabel { color: %2; }")
                              .arg(AppTheme::css(colors.errorContainer), AppTheme::css(colors.onErrorContainer)));
    auto* row = new QHBoxLayout(banner);
    row->setContentsMargins(16, 10, 16, 10);
    row->setSpacing(16);
    auto* text = new QLabel(DatabaseError::ownerMessage(DatabaseError::Fault::damaged), banner);
    text->setObjectName("damageBannerText");
    text->setTextFormat(Qt::PlainText);
    text->setWordWrap(true);
    text->setFont(AppTheme::active().font(TextStyle::BodyMedium));
    row->addWidget(text, 1);
    auto* restore = new QPushButton(QStringLiteral("Restore from a backup"), banner);
    restore->setObjectName("damageRestoreButton");
    restore->setAccessibleName(QStringLiteral("Restore from a backup"));
    // Restore alone: a backup made now would copy the damage over a good one.
    connect(restore, &QPushButton::clicked, this, [this] { navigator.push(new BackupScreen(scope, navigator, true)); });
    row->addWidget(restore, 0, Qt::AlignVCenter);
    // Starts from the damage state already known and shows itself on later damage reports; nothing
    // here hides it again.
    banner->setVisible(scope.database().fileDamaged());
    scope.database().onDamaged(banner, [banner] { banner->show(); });
    return banner;
}

QWidget* MainShell::buildSideNav()
{
    // The rail scrolls when the window is shorter than its items, so every item stays reachable.
    auto* scroll = new RailScroll(items, this);
    scroll->setObjectName("sideRail");
    scroll->setFixedWidth(railWidth);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    scroll->setWidgetResizable(true);

    auto* panel = new RailPanel(scroll);
    auto* column = new QVBoxLayout(panel);
    column->setContentsMargins(4, 8, 4, 0);
    column->setSpacing(1);

    const auto addItem = [&](const RailEntry& entry) {
        // The same icon name is passed for both states; NavRailItem tells them apart by drawing
        // the outlined or the filled variant.
        NavRailItem* item = buildNavItem(entry.icon, entry.icon, entry.page, entry.label, panel);
        item->setObjectName(entry.objectName);
        column->addWidget(item);
    };
    for (const RailEntry& entry : mainEntries)
        addItem(entry);
    auto* divider = new ThemedLine(Qt::Horizontal, panel);
    divider->setObjectName("railDivider");
    // Subtracting the column's spacing keeps the gap on each side of the divider at 6 px and not 6
    // plus the spacing.
    column->addSpacing(6 - column->spacing());
    auto* dividerRow = new QHBoxLayout;
    // The column already has 4 px side margins, so 8 more inset the divider 12 px from each rail
    // edge.
    dividerRow->setContentsMargins(12 - 4, 0, 12 - 4, 0);
    dividerRow->addWidget(divider);
    column->addLayout(dividerRow);
    column->addSpacing(6 - column->spacing());
    for (const RailEntry& entry : furtherEntries)
        addItem(entry);
    // Takes the spare height in a tall window, so the items pack at the top instead of spreading
    // out.
    column->addStretch(1);

    scroll->setWidget(panel);
    return scroll;
}

NavRailItem* MainShell::buildNavItem(const QString& icon, const QString& selectedIcon, int pageIndex,
                                     const QString& label, QWidget* parent)
{
    auto* item = new NavRailItem(icon, selectedIcon, pageIndex, label, parent);
    // From the rail the keyboard goes on into the page, so the next key or scan lands there.
    connect(item, &NavRailItem::activated, this, [this](int index) {
        setCurrentIndex(index);
        EntryFocus::enter(stack->currentWidget());
    });
    // setCurrentIndex walks this list to mark selection, and RailScroll walks it to fit the items.
    items.append(item);
    return item;
}

void MainShell::setPageBuiltHook(std::function<void()> hook)
{
    // The hook is a function-local static shared by every MainShell; it must be set before a shell
    // is built to run during that shell's buildPages, and an empty function is skipped.
    pageBuiltHook() = std::move(hook);
}

std::function<void()>& MainShell::pageBuiltHook()
{
    static std::function<void()> hook;
    return hook;
}

void MainShell::buildPages()
{
    using Build = std::function<QWidget*()>;
    // Each build's position becomes its stack index, so this order must match the Page enum; the
    // assert checks only the count, and only in builds where asserts are compiled in.
    const QList<Build> builds = {
        [this] { return new HomeScreen(scope, navigator, stack); },
        [this] { return new InventoryScreen(scope, navigator, stack); },
        [this] { return new SuppliersScreen(scope, navigator, stack); },
        [this] { return new CustomersScreen(scope, navigator, false, stack); },
        [this] { return new ReportsScreen(scope, navigator, stack); },
        [this] { return new StaffScreen(scope, navigator, stack); },
        [this] { return new SettingsScreen(scope, navigator, stack); },
        [this] { return new CategoriesScreen(scope, navigator, stack); },
        [this] { return new AmcScreen(scope, navigator, stack); },
        [this] { return new InvoiceTemplateScreen(scope, navigator, stack); },
        [this] { return new FollowupScreen(scope, navigator, stack); },
        [this] { return new ExpenseScreen(scope, navigator, stack); },
    };
    Q_ASSERT(builds.size() == PageCount);
    for (const Build& build : builds) {
        // A stop asked for meanwhile ends the program before the rest are built (seconds on a
        // busy machine); the stack keeps its count with empty pages until the window goes.
        if (Termination::requested()) {
            // An empty widget holds the slot, so later indexes and page() stay aligned with Page
            // values; the hook does not run for it.
            stack->addWidget(new QWidget(stack));
            continue;
        }
        stack->addWidget(build());
        if (pageBuiltHook())
            pageBuiltHook()();
    }
}

void MainShell::setCurrentIndex(int index)
{
    // Indexes out of range, PageCount included, change nothing.
    if (index < 0 || index >= PageCount)
        return;
    const bool changed = index != currentIndex_;
    currentIndex_ = index;
    stack->setCurrentIndex(index);
    // Selection goes by page index, so every item that points at the page is marked; for
    // CustomersPage that means both Parties and Add Party.
    for (NavRailItem* item : items)
        item->setSelected(item->pageIndex() == index);
    // The stack and the rail are updated even when the index is unchanged, but the signal fires
    // only on a real change.
    if (changed)
        emit currentIndexChanged(index);
}

QWidget* MainShell::page(int index) const
{
    return stack->widget(index);
}
