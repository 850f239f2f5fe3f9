// The inventory page over a real database: empty states, filters and chips, both views, and
// opening the editor.
#include "inventory_fixture.h"

#include "ui/kit/async_view.h"
#include "ui/kit/chip.h"
#include "screens/inventory/add_edit_product_screen.h"
#include "screens/inventory/inventory_list_model.h"
#include "screens/inventory/inventory_screen.h"
#include "support/altered_products.h"
#include "support/drawn_texts.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPushButton>
#include <QSqlQuery>
#include <QToolButton>

namespace {

class InventoryScreenTest : public InventoryFixture {
protected:
    InventoryScreen* open()
    {
        // The platform services are set right after the push and before the wait, so the screen
        // has them when the first load settles.
        screen = push(new InventoryScreen(*scope, navigator));
        screen->setBarcodeScanner(&scanner);
        screen->setShareService(&share);
        screen->setImagePicker(&picker);
        // EXPECT rather than ASSERT: gtest's ASSERT macros can only be used in functions returning
        // void, so a timeout is reported and the screen is still returned.
        EXPECT_TRUE(waitUntil([&] { return area()->state() != AsyncView::State::Loading; }));
        return screen;
    }

    // Each lookup goes by object name, so it returns null if the screen names its child
    // differently.
    AsyncView* area() { return screen->findChild<AsyncView*>("productArea"); }
    QString emptyText() { return screen->findChild<QLabel*>("inventoryEmptyText")->text(); }
    // Reads the rows the model currently exposes after the page's filters, in row order.
    // totalCount counts every loaded product: with one active and one disabled product it is 2
    // while this list holds one name.
    QStringList listed()
    {
        QStringList names;
        for (int row = 0; row < screen->model().rowCount(); ++row)
            names << screen->model().productAt(row).name;
        return names;
    }

    // A QPointer reads as null once the screen is destroyed, which the unreadable-value test
    // relies on to open the screen only once.
    QPointer<InventoryScreen> screen;
};

} // namespace

TEST_F(InventoryScreenTest, EmptyStatesAndTheActiveOnlyChip)
{
    // Opened over an empty products table, so the placeholder uses the no-data wording.
    open();
    EXPECT_EQ(emptyText(), "No products yet");

    Product disabled;
    disabled.name = "Old Kettle";
    disabled.isActive = false;
    // Both products are stored after the first load, so the provider must be invalidated to reload
    // them. The page starts active-only, so after reloading two rows only the active one is
    // listed.
    addProduct(disabled);
    addProduct("Green Tea");
    scope->productsProvider().invalidate();
    ASSERT_TRUE(waitUntil([&] { return screen->model().totalCount() == 2; }));
    EXPECT_EQ(listed(), QStringList{"Green Tea"});

    auto* search = screen->findChild<QLineEdit*>("productSearch");
    // "kettle" matches only the disabled product, which the active-only filter hides, so the list
    // is empty and the text switches to the no-results wording.
    QTest::keyClicks(search, "kettle");
    EXPECT_TRUE(listed().isEmpty());
    EXPECT_EQ(emptyText(), "No results found");

    auto* showAll = screen->findChild<Chip*>("showAllChip");
    // The chip label names the current mode. After the click every product is eligible, but the
    // typed search still applies, so only "Old Kettle" is left.
    EXPECT_EQ(showAll->text(), "Active Only");
    QTest::mouseClick(showAll, Qt::LeftButton);
    EXPECT_EQ(showAll->text(), "Show All");
    EXPECT_EQ(listed(), QStringList{"Old Kettle"});
}

TEST_F(InventoryScreenTest, LowStockChipCountsInactiveProductsAndFilters)
{
    Product low;
    low.name = "Low Pen";
    low.stock = 1;
    low.minStock = 3;
    // Both low products have stock 1 under a minimum of 3. The second reuses the same values but
    // is disabled.
    addProduct(low);
    low.name = "Hidden Low";
    low.isActive = false;
    addProduct(low);
    addProduct("Plenty", 10, 100);
    open();
    auto* chip = screen->findChild<Chip*>("lowStockChip");
    ASSERT_TRUE(waitUntil([&] { return chip->isVisible(); }));
    // The count is 2 because it includes the disabled product even though the list is active-only.
    // The click then keeps the one product that is both low and active.
    EXPECT_EQ(chip->text(), "Low Stock (2)");
    QTest::mouseClick(chip, Qt::LeftButton);
    EXPECT_EQ(listed(), QStringList{"Low Pen"});

    // When the count drops to 0 the chip goes and the filter stays on.
    database.helper().runSync([](QSqlDatabase& db) {
        QSqlQuery q(db);
        // With every minimum at 0, no product is low any more.
        return q.exec("UPDATE products SET min_stock = 0");
    });
    scope->productsProvider().invalidate();
    // The chip hides, but the filter stays on, so the list is empty rather than showing every
    // product.
    ASSERT_TRUE(waitUntil([&] { return !chip->isVisible() && listed().isEmpty(); }));
    EXPECT_TRUE(screen->filter().lowStockOnly);
}

TEST_F(InventoryScreenTest, CategoryDropdownAndViews)
{
    const auto categories = rows("SELECT id, name FROM categories ORDER BY name");
    // Depends on the fixture's database already holding at least two categories.
    ASSERT_GE(categories.size(), 2);
    Product a;
    a.name = "Alpha";
    a.categoryId = categories[0]["id"].toString();
    addProduct(a);
    a.name = "Beta";
    a.categoryId = categories[1]["id"].toString();
    addProduct(a);
    open();
    auto* box = screen->findChild<QComboBox*>("categoryFilter");
    ASSERT_TRUE(waitUntil([&] { return box->isVisible(); }));
    EXPECT_EQ(box->itemText(0), "All Categories");
    // There is one entry per category plus "All Categories" at index 0, so two categories give
    // three items.
    EXPECT_EQ(box->count(), categories.size() + 1);
    // The item is found by the category id stored as its data, not by its label.
    const int second = box->findData(categories[1]["id"]);
    box->setCurrentIndex(second);
    // QComboBox emits activated only on user interaction, not on setCurrentIndex. The test emits
    // it itself to reach the screen's handler.
    emit box->activated(second);
    EXPECT_EQ(listed(), QStringList{"Beta"});

    // Both views show the one model; the toggle names the other view.
    auto* toggle = screen->findChild<QToolButton*>("viewToggleButton");
    // The tooltip names the view the button switches to, so it flips after each click.
    EXPECT_EQ(toggle->toolTip(), "Grid View");
    QTest::mouseClick(toggle, Qt::LeftButton);
    EXPECT_TRUE(screen->isGridView());
    EXPECT_EQ(toggle->toolTip(), "List View");
    auto* grid = screen->findChild<QListView*>("productGridView");
    EXPECT_TRUE(grid->isVisible());
    // A single model serves both views, so filters and row positions hold whichever view is shown.
    EXPECT_EQ(grid->model(), &screen->model());
    EXPECT_EQ(screen->findChild<QListView*>("productListView")->model(), &screen->model());
}

TEST_F(InventoryScreenTest, KeyboardOpensTheEditorOfTheChosenRow)
{
    addProduct("Alpha");
    addProduct("Beta");
    open();
    ASSERT_TRUE(waitUntil([&] { return screen->model().rowCount() == 2; }));
    auto* search = screen->findChild<QLineEdit*>("productSearch");
    search->setFocus();
    // Typing "bet" leaves only Beta. Down from the search field moves focus into the list, and
    // Return there opens the editor of the current row as the navigator's top route.
    QTest::keyClicks(search, "bet");
    QTest::keyClick(search, Qt::Key_Down);
    auto* list = screen->findChild<QListView*>("productListView");
    EXPECT_TRUE(list->hasFocus());
    QTest::keyClick(list, Qt::Key_Return);
    // qobject_cast yields null if the top route is not an editor, which the ASSERT turns into a
    // failure.
    auto* editor = qobject_cast<AddEditProductScreen*>(navigator.currentRoute());
    ASSERT_NE(editor, nullptr);
    EXPECT_EQ(editor->form().name, "Beta");
}

TEST_F(InventoryScreenTest, AnEditShowsInTheListWithoutAReload)
{
    addProduct("Alpha");
    addProduct("Beta", 10);
    addProduct("Gamma");
    open();
    ASSERT_TRUE(waitUntil([&] { return screen->model().rowCount() == 3; }));
    auto* list = screen->findChild<QListView*>("productListView");
    list->setFocus();
    // Row 1 is "Beta": rows are in name order, as the final list check shows.
    list->setCurrentIndex(screen->model().index(1));

    bool reloaded = false;
    // Records whether the provider ever enters a loading or reloading state from here on. The
    // `watch` object keeps the subscription alive for the rest of the test.
    Observer watch = scope->productsProvider().observe(screen, [&] {
        const auto& state = scope->productsProvider().state();
        reloaded = reloaded || state.isLoading() || state.reloading;
    });
    int resets = 0;
    // An in-place row update emits no reset, so any count above 0 means the model was rebuilt.
    QObject::connect(&screen->model(), &QAbstractItemModel::modelAboutToBeReset, screen, [&] { ++resets; });

    QTest::keyClick(list, Qt::Key_Return);
    auto* editor = qobject_cast<AddEditProductScreen*>(navigator.currentRoute());
    ASSERT_NE(editor, nullptr);
    auto* price = editor->findChild<QLineEdit*>("priceField");
    price->clear();
    QTest::keyClicks(price, "99");
    QTest::mouseClick(editor->findChild<QPushButton*>("saveProductButton"), Qt::LeftButton);
    ASSERT_TRUE(waitUntil([&] { return navigator.currentRoute() == screen.data(); }));
    // The new price appears in the same row without its position moving.
    ASSERT_TRUE(waitUntil([&] { return screen->model().productAt(1).price.rupees() == 99; }));

    // A reload would have started as the editor closed.
    EXPECT_FALSE(reloaded);
    EXPECT_EQ(resets, 0);
    EXPECT_EQ(listed(), (QStringList{"Alpha", "Beta", "Gamma"}));
    // The current row survives the edit; a model reset would have cleared it.
    EXPECT_EQ(list->currentIndex().row(), 1);
}

// A product whose stored value cannot be read is listed with "Unreadable" in that value's place,
// opens in its editor with the field empty and marked, and is mended by typing the value and
// saving. A product without a readable id is left out, and the page says so.
TEST_F(InventoryScreenTest, AnUnreadableValueIsShownMarkedAndMendedInTheEditor)
{
    // Each case gives the column to damage, the raw SQL value written into it, the editor's field
    // and error label for that column, the text to type, and what the column must hold after
    // saving.
    const struct {
        const char* column;
        const char* value;
        const char* field;
        const char* errorLine;
        const char* typed;
        QVariant stored;
    } cases[] = {
        { "price", "'abc'", "priceField", "priceError", "25", 25.0 },
        { "stock", "'12,5'", "stockField", "stockError", "12.5", 12.5 },
        { "name", "NULL", "nameField", "nameError", "Beta", QStringLiteral("Beta") },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.column);
        // rows() runs a DELETE here, so every case starts from an empty products table.
        rows("DELETE FROM products");
        addProduct("Delta");
        // Beta gets one unreadable column. Gamma's id is set to NULL so that it is the product
        // left out.
        const Product beta = addProduct("Beta", 10, 4);
        const Product gone = addProduct("Gamma");
        alterStoredProduct(database.helper(), beta.id, c.column, c.value);
        alterStoredProduct(database.helper(), gone.id, "id", "NULL");
        // The screen is opened only on the first case. Later cases reuse it, since each save
        // returns the navigator to it.
        if (!screen)
            open();
        scope->productsProvider().invalidate();
        // By name: the marked "Beta" (or its NULL name) before "Delta".
        ASSERT_TRUE(waitUntil([&] {
            // The count of 2 is Delta and Beta, without Gamma. The wait also holds until row 0
            // carries its unreadable marks.
            return screen->model().totalCount() == 2 && !screen->model().productAt(0).unreadableColumns.isEmpty();
        }));

        auto* note = screen->findChild<QLabel*>("leftOutProductsNote");
        ASSERT_TRUE(waitUntil([&] { return note->isVisibleTo(screen); }));
        // The note uses singular wording because exactly one product was left out.
        EXPECT_EQ(note->text(), "1 product could not be read and is not shown");

        auto* list = screen->findChild<QListView*>("productListView");
        const QModelIndex marked = screen->model().index(0);
        QStringList painted;
        // drawnTexts collects the text runs the list's delegate paints for this row at its
        // on-screen size, so the "Unreadable" label can be checked without a screenshot.
        for (const DrawnText& run : drawnTexts(*list->itemDelegate(), marked, list->visualRect(marked).size()))
            painted << run.text;
        EXPECT_TRUE(painted.join(' ').contains("Unreadable")) << painted.join('|').toStdString();

        // A click on the row's centre opens its editor, the same as Return does.
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualRect(marked).center());
        auto* editor = qobject_cast<AddEditProductScreen*>(navigator.currentRoute());
        ASSERT_NE(editor, nullptr);
        auto* field = editor->findChild<QLineEdit*>(c.field);
        auto* error = editor->findChild<QLabel*>(c.errorLine);
        EXPECT_TRUE(field->text().isEmpty());
        EXPECT_TRUE(error->isVisibleTo(editor));
        EXPECT_EQ(error->text(), "Unreadable");
        // The name field shows "Beta" except in the name case, where the name itself is the
        // unreadable value and so is left empty.
        EXPECT_EQ(editor->findChild<QLineEdit*>("nameField")->text(), QLatin1String(c.column) == "name" ? "" : "Beta");

        QTest::keyClicks(field, c.typed);
        EXPECT_FALSE(error->isVisibleTo(editor)) << "typing the value clears the mark";
        QTest::mouseClick(editor->findChild<QPushButton*>("saveProductButton"), Qt::LeftButton);
        ASSERT_TRUE(waitUntil([&] { return navigator.currentRoute() == screen.data(); }));
        const QVariantMap stored = rows("SELECT * FROM products WHERE id = ?", { beta.id }).value(0);
        // For example, the stored '12,5' text could not be read, and after typing "12.5" the
        // column holds the number 12.5.
        EXPECT_EQ(stored[c.column], c.stored);
        // Waits until the reload clears the marks, so the next case starts from a clean model.
        ASSERT_TRUE(waitUntil([&] { return screen->model().productAt(0).unreadableColumns.isEmpty(); }));
    }
}
