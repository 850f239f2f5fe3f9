// The categories page: add, rename and delete against the stored rows.
#include "screens_inventory/inventory_fixture.h"

#include "ui/kit/async_view.h"
#include "ui/kit/confirm_dialog.h"
#include "screens/categories/categories_screen.h"
#include "screens/categories/category_dialog.h"
#include "ui/theme/app_theme.h"
#include "support/pixel_checks.h"
#include "support/queued_work.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSqlQuery>
#include <QStackedWidget>
#include <QToolButton>

namespace {

// Each test opens the screen through open(), drives its dialogs, and then checks the outcome
// twice: in the labels the screen shows and in the stored rows read through rows().
class CategoriesScreenTest : public InventoryFixture {
protected:
    // Pushes a fresh screen and waits until its "categoriesArea" view reaches Content, so the
    // category rows are loaded before a test acts. A wait that runs out is recorded as a failure,
    // but the screen is still returned.
    CategoriesScreen* open()
    {
        screen = push(new CategoriesScreen(*scope, navigator));
        EXPECT_TRUE(waitUntil([&] { return screen->findChild<AsyncView*>("categoriesArea")->state() == AsyncView::State::Content; }));
        return screen;
    }

    template <typename Dialog>
    Dialog* modal()
    {
        Dialog* dialog = nullptr;
        // The cast is assigned inside the lambda, so the dialog found by the last poll is what
        // gets returned; if none appears before the wait ends, nullptr comes back, and callers
        // guard against that with ASSERT_NE.
        waitUntil([&] { return (dialog = qobject_cast<Dialog*>(QApplication::activeModalWidget())) != nullptr; });
        return dialog;
    }

    // Collects the text of every "categoryName" label under the screen, in findChildren order, so
    // tests check membership rather than position.
    QStringList shownNames()
    {
        QStringList names;
        for (QLabel* label : screen->findChildren<QLabel*>("categoryName"))
            names << label->text();
        return names;
    }

    // Sorted by name, so first() in the rename test is the alphabetically first stored category.
    QList<QVariantMap> categories() { return rows("SELECT id, name FROM categories ORDER BY name"); }

    // A QPointer, so it is cleared if the screen widget is destroyed after being popped.
    QPointer<CategoriesScreen> screen;
};

} // namespace

TEST_F(CategoriesScreenTest, EmptyTableShowsTheInvitation)
{
    // Every category row is removed before the screen opens, so it loads to its empty state
    // instead of a list.
    database.helper().runSync([](QSqlDatabase& db) { return QSqlQuery(db).exec("DELETE FROM categories"); });
    open();
    EXPECT_TRUE(screen->findChild<QWidget*>("categoriesEmpty")->isVisible());
    EXPECT_EQ(screen->findChild<QLabel*>("categoriesEmptyTitle")->text(), "No categories yet");
    EXPECT_EQ(screen->findChild<QLabel*>("categoriesEmptyHint")->text(), "Tap + to add a category");
}

TEST_F(CategoriesScreenTest, AddTrimsAndRefusesBlankNames)
{
    open();
    // The count is taken from the stored rows, so the check after adding holds whatever categories
    // the fixture seeded.
    const int before = int(categories().size());
    QTest::mouseClick(screen->findChild<QPushButton*>("addCategoryButton"), Qt::LeftButton);
    auto* dialog = modal<CategoryDialog>();
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->windowTitle(), "New Category");
    EXPECT_TRUE(waitUntil([&] { return dialog->field()->hasFocus(); }));
    QTest::keyClicks(dialog->field(), "   ");
    QTest::mouseClick(dialog->saveButton(), Qt::LeftButton);
    // Three spaces trim to nothing, so Save is refused and the dialog stays up for the next
    // attempt.
    EXPECT_TRUE(dialog->isVisible());  // a blank name keeps the dialog open
    dialog->field()->setText("  Stationery  ");
    // Return saves just as the button does; the LIKE query would also match padded text, and the
    // exact comparison after it proves the name was trimmed.
    QTest::keyClick(dialog->field(), Qt::Key_Return);
    ASSERT_TRUE(waitUntil([&] { return shownNames().contains("Stationery"); }));
    EXPECT_EQ(categories().size(), before + 1);
    EXPECT_EQ(rows("SELECT name FROM categories WHERE name LIKE '%Stationery%'").value(0)["name"].toString(), "Stationery");
}

TEST_F(CategoriesScreenTest, NamesAreCapitalisedAsExpenseCategoriesAre)
{
    open();
    QTest::mouseClick(screen->findChild<QPushButton*>("addCategoryButton"), Qt::LeftButton);
    auto* dialog = modal<CategoryDialog>();
    ASSERT_NE(dialog, nullptr);
    QTest::keyClicks(dialog->field(), "kitchen items");
    // Capitalisation happens as the keys are typed, before anything is saved.
    EXPECT_EQ(dialog->field()->text(), "Kitchen Items");
    QTest::keyClick(dialog->field(), Qt::Key_Return);
    ASSERT_TRUE(waitUntil([&] { return shownNames().contains("Kitchen Items"); }));

    // A name set whole (pasted) is capitalised when saved; capitals typed stay.
    const QString id = rows("SELECT id FROM categories WHERE name = 'Kitchen Items'").value(0)["id"].toString();
    ASSERT_FALSE(id.isEmpty());
    // Passing an existing id opens the dialog for editing that row rather than adding a new one.
    screen->showCategoryDialog(Category{id, "Kitchen Items", {}, {}});
    dialog = modal<CategoryDialog>();
    ASSERT_NE(dialog, nullptr);
    dialog->field()->setText("  GST fees and dues ");
    QTest::mouseClick(dialog->saveButton(), Qt::LeftButton);
    ASSERT_TRUE(waitUntil([&] { return shownNames().contains("GST Fees And Dues"); }));
    EXPECT_EQ(rows("SELECT name FROM categories WHERE id = ?", {id}).value(0)["name"].toString(), "GST Fees And Dues");
}

TEST_F(CategoriesScreenTest, RenameKeepsTheIdAndDeleteClearsProducts)
{
    // The product is tied to this category before the screen opens, so the later delete has a
    // product to uncategorise.
    const QVariantMap first = categories().first();
    const QString id = first["id"].toString();
    Product p;
    p.name = "Notebook";
    p.categoryId = id;
    const Product stored = addProduct(p);
    open();

    screen->showCategoryDialog(Category{id, first["name"].toString(), {}, {}});
    auto* dialog = modal<CategoryDialog>();
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->windowTitle(), "Edit Category");
    EXPECT_EQ(dialog->saveButton()->text(), "Update");
    EXPECT_EQ(dialog->field()->text(), first["name"].toString());
    dialog->field()->setText("Aaa Renamed");
    QTest::mouseClick(dialog->saveButton(), Qt::LeftButton);
    ASSERT_TRUE(waitUntil([&] { return shownNames().contains("Aaa Renamed"); }));
    EXPECT_EQ(rows("SELECT name FROM categories WHERE id = ?", {id}).value(0)["name"].toString(), "Aaa Renamed");

    // Cancel keeps it; Delete removes it and leaves its products uncategorised.
    screen->confirmDelete(Category{id, "Aaa Renamed", {}, {}});
    auto* confirm = modal<ConfirmDialog>();
    ASSERT_NE(confirm, nullptr);
    EXPECT_EQ(confirm->text(), "Delete \"Aaa Renamed\"? Products in this category will become uncategorized.");
    QTest::mouseClick(confirm->cancelButton(), Qt::LeftButton);
    // Any queued database work is let finish first, so a delete still in flight could not land
    // after the check that the row survived Cancel.
    ASSERT_TRUE(settleQueuedWork(database.helper()));
    EXPECT_EQ(rows("SELECT id FROM categories WHERE id = ?", {id}).size(), 1);
    screen->confirmDelete(Category{id, "Aaa Renamed", {}, {}});
    confirm = modal<ConfirmDialog>();
    ASSERT_NE(confirm, nullptr);
    QTest::mouseClick(confirm->confirmButton(), Qt::LeftButton);
    ASSERT_TRUE(waitUntil([&] { return !shownNames().contains("Aaa Renamed"); }));
    EXPECT_TRUE(rows("SELECT id FROM categories WHERE id = ?", {id}).isEmpty());
    EXPECT_EQ(rows("SELECT category_id FROM products WHERE id = ?", {stored.id}).value(0)["category_id"].toString(), "");
    // The products provider refreshes on its own schedule, so its cached value is polled rather
    // than read once.
    EXPECT_TRUE(waitUntil([&] { return scope->productsProvider().valueOr({}).value(0).categoryId.isEmpty(); }));
}

TEST_F(CategoriesScreenTest, TheAddButtonDrawsItsFocusInTheThemesRing)
{
    for (const ThemeData& theme : {AppTheme::lightTheme(), AppTheme::darkTheme()}) {
        SCOPED_TRACE(theme.dark ? "dark" : "light");
        AppTheme::apply(theme, nullptr, 0);
        // Each pass opens a new screen under the theme just applied and pops it at the end of the
        // loop.
        open();
        navigator.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&navigator));
        auto* add = screen->findChild<QPushButton*>("addCategoryButton");
        add->setFocus();
        ASSERT_TRUE(waitUntil([&] { return add->hasFocus(); }));
        // The rendered button must contain the theme's focus-ring colour.
        EXPECT_TRUE(holdsColour(rendered(add), theme.focusRing));
        navigator.pop();
    }
    // Light is restored so tests that run afterwards start in the light theme.
    AppTheme::apply(AppTheme::lightTheme(), nullptr, 0);
}
