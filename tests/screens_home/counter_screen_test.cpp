// The counter as a person uses it, over a real database: products into the cart by tile and by
// code entry, the sale stored with its lines and stock, and a failed sale that stores nothing.
#include "counter_fixture.h"

#include "ui/theme/app_theme.h"
#include "ui/kit/message_bar.h"
#include "screens/home/dashboard_cart_row.h"
#include "ui/kit/customer_pick_dialog.h"
#include "screens/home/product_grid_model.h"
#include "screens/home/product_grid_view.h"
#include "screens/settings/settings_screen.h"
#include "support/altered_products.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QStackedWidget>
#include <algorithm>
#include <map>
#include <optional>

namespace {

// Fixture over a real database: four products, each with a code and a barcode (pen stock 5 at
// 10.00, cable 3 at 250.00, notebook 0 at 45.50, pencil box 10 at 120.00), and two customers, the
// second with no phone or email.
class CounterScreenTest : public CounterTest {
protected:
    void SetUp() override
    {
        insert(product("pen", "Blue Pen", 5, 10.0, "PEN-BLU", "8901234"));
        insert(product("cable", "Cable 12345", 3, 250.0, "CBL-1", "555000"));
        insert(product("note", "Notebook", 0, 45.5, "NB-A5", "777"));
        insert(product("box", "Pencil Box", 10, 120.0, "PBX", "1234"));
        insert(customer("c1", "Asha Rao", "98450 12345", "asha@example.com"));
        insert(customer("c2", "Vikram", "", ""));
    }

    QLineEdit* barcodeField() { return find<QLineEdit>("barcodeField"); }
    QPushButton* createButton() { return find<QPushButton>("createInvoiceButton"); }

    // Acts like a scanner: focus the entry, type the code, press Return.
    void scan(const QString& code)
    {
        QLineEdit* field = barcodeField();
        field->setFocus();
        QTest::keyClicks(field, code);
        QTest::keyClick(field, Qt::Key_Return);
    }

    // 0 when the product has no cart line.
    double quantityOf(const QString& productId)
    {
        const int index = home->cart().indexOf(productId);
        return index < 0 ? 0.0 : home->cart().entries()[index].quantity;
    }

    // Searches the cart row widgets under the home screen by product id; null when no row shows
    // that product.
    DashboardCartRow* rowOf(const QString& productId)
    {
        for (DashboardCartRow* row : home->findChildren<DashboardCartRow*>()) {
            if (row->productId() == productId)
                return row;
        }
        return nullptr;
    }

    // Finds the tile by its display text, scrolls it into view so its rectangle is on screen, and
    // clicks its center; a name with no tile fails the test.
    void clickTile(const QString& name)
    {
        auto* grid = find<ProductGridView>("productGrid");
        for (int row = 0; row < grid->model()->rowCount(); ++row) {
            const QModelIndex index = grid->model()->index(row, 0);
            if (index.data().toString() == name) {
                grid->scrollTo(index);
                QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, grid->visualRect(index).center());
                return;
            }
        }
        ADD_FAILURE() << "no tile " << name.toStdString();
    }

    QString messageText()
    {
        // Empty text when no message bar is shown.
        MessageBar* bar = MessageBar::current(home);
        return bar ? bar->text() : QString();
    }

    // Clicks the row with the given text and waits for the dialog to close; an ASSERT here ends
    // only this helper, not the calling test.
    void pickCustomer(const QString& name)
    {
        CustomerPickDialog* dialog = openCustomerDialog();
        ASSERT_NE(dialog, nullptr);
        auto* list = dialog->findChild<QListView*>("customerList");
        for (int row = 0; row < list->model()->rowCount(); ++row) {
            const QModelIndex index = list->model()->index(row, 0);
            if (index.data().toString() == name) {
                QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualRect(index).center());
                break;
            }
        }
        ASSERT_TRUE(waitFor([&] { return !home->findChild<CustomerPickDialog*>("customerDialog"); }));
    }

    void createInvoice()
    {
        // Asserting first keeps a click on a disabled button from passing silently.
        ASSERT_TRUE(createButton()->isEnabled());
        QTest::mouseClick(createButton(), Qt::LeftButton);
    }
};

TEST_F(CounterScreenTest, ScannedCodePlusEnterAddsThatProduct)
{
    open();
    // "1234" is inside "Cable 12345"'s name, but it is the Pencil Box's barcode.
    scan("1234");
    // The barcode match wins over the cable's name, and a successful scan clears the entry.
    EXPECT_EQ(quantityOf("box"), 1.0);
    EXPECT_EQ(quantityOf("cable"), 0.0);
    EXPECT_TRUE(barcodeField()->text().isEmpty());

    // An unknown code leaves the text in the entry and shows it, quoted, on the error line.
    scan("nothing-like-this");
    EXPECT_EQ(home->cart().size(), 1);
    EXPECT_EQ(barcodeField()->text(), "nothing-like-this");
    EXPECT_EQ(find<QLabel>("barcodeErrorLine")->text(), "No product found for \"nothing-like-this\"");

    barcodeField()->clear();
    scan("   ");
    // A blank entry is ignored, so the earlier error line stays up.
    EXPECT_TRUE(find<QLabel>("barcodeErrorLine")->isVisibleTo(home)) << "a blank entry leaves the error line";

    barcodeField()->clear();
    // Lowercase "blue" finds "Blue Pen", so name lookup ignores case; a successful add hides the
    // error line.
    scan("blue");  // by name
    EXPECT_EQ(quantityOf("pen"), 1.0);
    EXPECT_FALSE(find<QLabel>("barcodeErrorLine")->isVisibleTo(home));

    // The entry adds an out-of-stock product anyway, and again without a limit.
    scan("777");
    scan("777");
    EXPECT_EQ(quantityOf("note"), 2.0);
}

TEST_F(CounterScreenTest, TilesAddUpToStockAndIgnoreOutOfStock)
{
    open();
    auto* grid = find<ProductGridView>("productGrid");
    ASSERT_TRUE(grid->isVisible());
    EXPECT_EQ(grid->model()->rowCount(), 4);

    // The notebook has stock 0, so its tile does nothing.
    clickTile("Notebook");
    EXPECT_TRUE(home->cart().isEmpty()) << "an out-of-stock tile ignores taps";

    // Four clicks, but the cart stops at the cable's stock of 3.
    for (int i = 0; i < 4; ++i)
        clickTile("Cable 12345");
    EXPECT_EQ(quantityOf("cable"), 3.0);
    // Row 1 is the cable, since the grid lists Blue Pen, Cable 12345, Notebook, Pencil Box in that
    // order.
    const QModelIndex cable = grid->model()->index(1, 0);
    EXPECT_TRUE(cable.data(ProductGridModel::InCartRole).toBool());
    // The button shows the total: 3 × 250.00 = 750.00.
    EXPECT_EQ(createButton()->text(), "Create Invoice · ₹750.00");
}

TEST_F(CounterScreenTest, SearchAndCategoryFilterTheGrid)
{
    // Only the pen and the pencil box are put in the new category.
    exec("INSERT INTO categories (id, name, created_at) VALUES ('cat_x', 'Xtra', '2025-01-01T09:00:00.000')");
    exec("UPDATE products SET category_id = 'cat_x' WHERE id IN ('pen', 'box')");
    open();
    auto* grid = find<ProductGridView>("productGrid");
    auto* search = find<QLineEdit>("productSearchField");
    auto* category = find<QComboBox>("categoryFilterBox");
    // The category box appears only once categories have loaded, so the test waits for it.
    ASSERT_TRUE(waitFor([&] { return category->isVisibleTo(home); }));
    EXPECT_EQ(category->itemText(0), "All");

    // "pen" matches both names; in the category both still match.
    QTest::keyClicks(search, "pen");
    EXPECT_EQ(grid->model()->rowCount(), 2);  // Blue Pen, Pencil Box
    category->setCurrentIndex(category->findData("cat_x"));
    EXPECT_EQ(grid->model()->rowCount(), 2);
    // "cbl" matches only the cable's code CBL-1, which is outside the category, so the grid is
    // empty and the empty page shows its text; with "All" again, the cable is the only match.
    search->setText("cbl");
    auto* pages = find<QStackedWidget>("productGridPages");
    EXPECT_EQ(grid->model()->rowCount(), 0);
    EXPECT_EQ(pages->currentWidget()->findChild<QLabel*>("productGridEmpty")->text(), "No products found");
    category->setCurrentIndex(0);
    ASSERT_EQ(grid->model()->rowCount(), 1);
    EXPECT_EQ(grid->model()->index(0, 0).data().toString(), "Cable 12345");
}

TEST_F(CounterScreenTest, UnitPriceCommitsOnEnterAndIsNotRewrittenWhileTyped)
{
    open();
    scan("PEN-BLU");
    DashboardCartRow* row = rowOf("pen");
    ASSERT_NE(row, nullptr);
    QLineEdit* price = row->priceField();
    EXPECT_EQ(price->text(), "10.00");

    // Typing replaces the text without committing it: the cart keeps 10.00 until Enter.
    price->setFocus();
    price->selectAll();
    QTest::keyClicks(price, "150");
    EXPECT_EQ(price->text(), "150") << "the field is not rewritten while typing";
    // Something else redraws the counter meanwhile (the product list reloads).
    scope_->productsProvider().invalidate();
    ASSERT_TRUE(waitFor([&] { return !scope_->productsProvider().state().reloading; }));
    EXPECT_EQ(price->text(), "150");
    EXPECT_DOUBLE_EQ(home->cart().entries()[0].unitPrice.rupees(), 10.0);
    // Enter commits 150.00 and the field is reformatted with two decimals.
    QTest::keyClick(rowOf("pen")->priceField(), Qt::Key_Return);
    EXPECT_DOUBLE_EQ(home->cart().entries()[0].unitPrice.rupees(), 150.0);
    EXPECT_EQ(rowOf("pen")->priceField()->text(), "150.00");

    // A price of 0 is committed by leaving the field, and the test expects it refused: the unit
    // price stays 150.00 and the text is restored.
    price = rowOf("pen")->priceField();
    price->setFocus();
    price->selectAll();
    QTest::keyClicks(price, "0");
    barcodeField()->setFocus();  // leaving the field commits it
    EXPECT_DOUBLE_EQ(home->cart().entries()[0].unitPrice.rupees(), 150.0);
    EXPECT_EQ(price->text(), "150.00");

    // Quantity applies on Enter only, clamped to the stock of 5.
    QLineEdit* quantity = rowOf("pen")->quantityField();
    quantity->selectAll();
    QTest::keyClicks(quantity, "99");
    QTest::keyClick(quantity, Qt::Key_Return);
    EXPECT_EQ(quantityOf("pen"), 5.0);
    EXPECT_EQ(quantity->text(), "5");
}

// Three lines, then the first is removed; the remaining rows must keep their own prices, not their
// neighbors'.
TEST_F(CounterScreenTest, RemovingALineKeepsOtherRowsOnTheirOwnLines)
{
    open();
    scan("8901234");
    scan("555000");
    scan("1234");
    QTest::mouseClick(rowOf("pen")->findChild<QWidget*>("cartRowRemove"), Qt::LeftButton);
    ASSERT_EQ(home->cart().size(), 2);
    EXPECT_EQ(rowOf("pen"), nullptr);
    EXPECT_EQ(rowOf("cable")->priceField()->text(), "250.00");
    EXPECT_EQ(rowOf("box")->priceField()->text(), "120.00");
}

TEST_F(CounterScreenTest, WalkInSaleStoresCompletedInvoiceAndLowersStock)
{
    open();
    // The payment method is chosen before scanning, and it is the one setting that survives the
    // sale.
    auto* method = find<QComboBox>("paymentMethodBox");
    method->setCurrentIndex(method->findText("UPI"));
    scan("8901234");
    scan("8901234");    // 2 pens at 10
    scan("555000");     // 1 cable at 250
    scan("777");
    // The total is 2 × 10.00 + 250.00 + 2 × 45.50 = 361.00; a walk-in sale pays all of it, so the
    // status is COMPLETED.
    scan("777");        // 2 notebooks with no stock
    EXPECT_TRUE(find<QWidget>("walkInNote")->isVisibleTo(home));
    find<QPlainTextEdit>("notesField")->setPlainText("  counter sale  ");

    createInvoice();
    ASSERT_TRUE(waitFor([&] { return messageText() == "Invoice created!"; }));

    const QList<QVariantMap> sales = rows("SELECT * FROM transactions");
    ASSERT_EQ(sales.size(), 1);
    const QVariantMap& sale = sales[0];
    EXPECT_EQ(sale["type"].toString(), "SALE");
    EXPECT_EQ(sale["status"].toString(), "COMPLETED");
    EXPECT_DOUBLE_EQ(sale["total_amount"].toDouble(), 361.0);
    EXPECT_DOUBLE_EQ(sale["paid_amount"].toDouble(), 361.0);
    EXPECT_EQ(sale["party_id"].toString(), "");
    EXPECT_EQ(sale["party_name"].toString(), "");
    EXPECT_EQ(sale["payment_method"].toString(), "UPI");
    EXPECT_EQ(sale["notes"].toString(), "counter sale");
    // The invoice number is checked only for its prefix.
    EXPECT_TRUE(sale["invoice_number"].toString().startsWith("INV-"));

    // Ordered by rowid, so the lines follow the cart's order: pen, cable, notebook.
    const QList<QVariantMap> lines =
        rows("SELECT product_id, quantity, price, total, gst_percent FROM transaction_items ORDER BY rowid");
    ASSERT_EQ(lines.size(), 3);
    EXPECT_EQ(lines[0]["product_id"].toString(), "pen");
    EXPECT_DOUBLE_EQ(lines[0]["quantity"].toDouble(), 2);
    EXPECT_DOUBLE_EQ(lines[0]["total"].toDouble(), 20);
    EXPECT_EQ(lines[1]["product_id"].toString(), "cable");
    EXPECT_DOUBLE_EQ(lines[1]["price"].toDouble(), 250);
    EXPECT_EQ(lines[2]["product_id"].toString(), "note");
    EXPECT_DOUBLE_EQ(lines[2]["gst_percent"].toDouble(), 0);

    // Pen 5 − 2 = 3 and cable 3 − 1 = 2; the notebook sold 2 from 0 yet stays at 0, and the
    // untouched box stays at 10.
    EXPECT_DOUBLE_EQ(stockOf("pen"), 3);
    EXPECT_DOUBLE_EQ(stockOf("cable"), 2);
    EXPECT_DOUBLE_EQ(stockOf("note"), 0) << "never below 0";
    EXPECT_DOUBLE_EQ(stockOf("box"), 10);

    // The counter is back at its start, but for the payment method.
    EXPECT_TRUE(home->cart().isEmpty());
    EXPECT_TRUE(find<QPlainTextEdit>("notesField")->toPlainText().isEmpty());
    EXPECT_EQ(method->currentText(), "UPI");
    EXPECT_FALSE(createButton()->isEnabled());
    // The product list takes the new stock; it is patched after the sale's write, so wait for it
    // rather than for a loaded state the old list already has.
    EXPECT_TRUE(waitFor([&] {
        const auto& state = scope_->productsProvider().state();
        // Index 0 is Blue Pen, whose stock must read 3 in the reloaded list.
        return state.isLoaded() && !state.reloading && state.value->at(0).stock == 3;  // Blue Pen
    }));
}

// A sale writes its sold products into the list held and into the grid's, and nothing else: a
// copy another observer keeps stays as it was, the held list is not copied whole while nobody
// else keeps one, and only the sold tiles repaint, with no reset and no row moved.
TEST_F(CounterScreenTest, ASaleRewritesOnlyItsProductsInTheListsAndTiles)
{
    open();
    ProductsNotifier& list = scope_->productsProvider();
    auto* model = qobject_cast<ProductGridModel*>(find<ProductGridView>("productGrid")->model());
    ASSERT_NE(model, nullptr);
    // Copying the held list keeps its data shared, as another observer holding it would.
    std::optional<QList<Product>> kept = *list.state().value; // another observer's copy
    // Built from iterators, so it owns its own elements and stays the baseline whatever happens to
    // the shared copy.
    const QList<Product> atStart = QList<Product>(kept->cbegin(), kept->cend());

    struct SaleCase {
        const char* label;
        QStringList tiles;
        QStringList sold; // in grid order
        bool copyKept;
    };
    const SaleCase cases[] = {
        { "while another observer keeps a copy", { "Blue Pen", "Pencil Box" }, { "pen", "box" }, true },
        { "while only the counter shows the list", { "Cable 12345" }, { "cable" }, false },
    };
    for (const SaleCase& c : cases) {
        SCOPED_TRACE(c.label);
        // The second case drops the copy, so only the notifier holds the list.
        if (!c.copyKept)
            kept.reset();
        for (const QString& tile : c.tiles)
            clickTile(tile);
        // The data address is taken before the sale; with no other holder, the same address
        // afterwards means the list was changed in place, not detached into a whole copy.
        const Product* heldBefore = list.state().value->constData();
        std::map<QString, double> expected;
        for (const Product& p : *list.state().value)
            expected[p.id] = p.stock - (c.sold.contains(p.id) ? 1 : 0);
        QSignalSpy repaints(model, &QAbstractItemModel::dataChanged);
        QSignalSpy resets(model, &QAbstractItemModel::modelAboutToBeReset);
        QSignalSpy inserts(model, &QAbstractItemModel::rowsAboutToBeInserted);
        QSignalSpy removals(model, &QAbstractItemModel::rowsAboutToBeRemoved);
        createInvoice();
        const auto shown = [&](const Product& p) { return p.stock == expected[p.id]; };
        // Waits until the save is done and both the held list and the grid's list show the new
        // stocks.
        ASSERT_TRUE(waitFor([&] {
            return !home->isSaving() && std::all_of(list.state().value->cbegin(), list.state().value->cend(), shown)
                && std::all_of(model->products().cbegin(), model->products().cend(), shown);
        }));

        if (kept)
            EXPECT_EQ(*kept, atStart);
        else
            EXPECT_EQ(list.state().value->constData(), heldBefore) << "the list was copied whole";
        QStringList repainted;
        for (const QList<QVariant>& signal : repaints) {
            // Argument 2 of dataChanged is the role list; an empty list marks a whole-row change
            // such as a new stock, and signals with roles are skipped.
            if (!signal[2].value<QList<int>>().isEmpty())
                continue; // the cart marks: their own role
            for (int row = signal[0].toModelIndex().row(); row <= signal[1].toModelIndex().row(); ++row)
                repainted << model->productAt(row).id;
        }
        // Rows are gathered in signal order, so the sold ids must come in grid order.
        EXPECT_EQ(repainted, c.sold);
        // A reset, insert or removal would count as redrawing more than the sold tiles.
        EXPECT_EQ(resets.count() + inserts.count() + removals.count(), 0);
    }
}

TEST_F(CounterScreenTest, CustomerSaleWithPartialPaymentIsPending)
{
    open();
    scan("PBX");
    // Two boxes at 120.00 make 240.00.
    scan("PBX");  // 240
    pickCustomer("Asha Rao");
    EXPECT_EQ(home->chosenCustomer()->id, "c1");
    // Choosing a customer hides the walk-in note and shows the paid amount, starting at "0".
    EXPECT_FALSE(find<QWidget>("walkInNote")->isVisibleTo(home));
    auto* paidInFull = find<QCheckBox>("paidInFullBox");
    auto* paid = find<QLineEdit>("paidAmountField");
    ASSERT_TRUE(paid->isVisibleTo(home));
    EXPECT_EQ(paid->text(), "0");

    // "Paid in Full" follows the total; off again, the amount is back to 0.
    paidInFull->click();
    EXPECT_FALSE(paid->isVisibleTo(home));
    scan("PBX");
    EXPECT_EQ(paid->text(), "360.00");
    paidInFull->click();
    EXPECT_EQ(paid->text(), "0");

    paid->selectAll();
    // 100.50 paid against 360.00 leaves the sale PENDING, with the default CASH method.
    QTest::keyClicks(paid, "100.5");
    createInvoice();
    ASSERT_TRUE(waitFor([&] { return messageText() == "Invoice created!"; }));

    const QList<QVariantMap> sales = rows("SELECT * FROM transactions");
    ASSERT_EQ(sales.size(), 1);
    EXPECT_EQ(sales[0]["status"].toString(), "PENDING");
    EXPECT_DOUBLE_EQ(sales[0]["total_amount"].toDouble(), 360);
    EXPECT_DOUBLE_EQ(sales[0]["paid_amount"].toDouble(), 100.5);
    EXPECT_EQ(sales[0]["party_id"].toString(), "c1");
    EXPECT_EQ(sales[0]["party_name"].toString(), "Asha Rao");
    EXPECT_EQ(sales[0]["payment_method"].toString(), "CASH");
    const QList<QVariantMap> lines = rows("SELECT product_id, quantity FROM transaction_items");
    ASSERT_EQ(lines.size(), 1);
    // Three scans of PBX make one line of quantity 3; stock goes from 10 to 7.
    EXPECT_DOUBLE_EQ(lines[0]["quantity"].toDouble(), 3);
    EXPECT_DOUBLE_EQ(stockOf("box"), 7);

    // After the sale the counter is back to walk-in.
    EXPECT_FALSE(home->chosenCustomer().has_value());
    EXPECT_TRUE(find<QWidget>("walkInNote")->isVisibleTo(home));
}

// The counter's customer field opens "Select Customer" with the walk-in row over the customers,
// marks the chosen one, and takes a customer or walk-in back into the sale.
TEST_F(CounterScreenTest, CustomerFieldPicksACustomerOrWalkIn)
{
    open();
    EXPECT_EQ(find<QAbstractButton>("customerField")->text(), "Walk-in Customer");
    // Opens the dialog, lists each row's text with " *" on the chosen row, then closes it and
    // waits, so the next call opens a fresh dialog.
    const auto shownRows = [&] {
        QStringList shown;
        CustomerPickDialog* dialog = openCustomerDialog();
        if (!dialog)
            return shown;
        QAbstractItemModel* model = dialog->findChild<QListView*>("customerList")->model();
        for (int row = 0; row < model->rowCount(); ++row) {
            const QModelIndex index = model->index(row, 0);
            shown << index.data().toString() + (index.data(CustomerPickModel::ChosenRole).toBool() ? " *" : "");
        }
        dialog->reject();
        waitFor([&] { return !home->findChild<CustomerPickDialog*>("customerDialog"); });
        return shown;
    };
    // The walk-in row comes first and is chosen before any pick.
    EXPECT_EQ(shownRows(), QStringList({"Walk-in Customer *", "Asha Rao", "Vikram"}));

    pickCustomer("Asha Rao");
    ASSERT_TRUE(home->chosenCustomer().has_value());
    EXPECT_EQ(home->chosenCustomer()->id, "c1");
    EXPECT_EQ(find<QAbstractButton>("customerField")->text(), "Asha Rao");
    EXPECT_EQ(shownRows(), QStringList({"Walk-in Customer", "Asha Rao *", "Vikram"}));

    // Picking the walk-in row clears the chosen customer.
    pickCustomer("Walk-in Customer");
    EXPECT_FALSE(home->chosenCustomer().has_value());
    EXPECT_EQ(find<QAbstractButton>("customerField")->text(), "Walk-in Customer");
}

TEST_F(CounterScreenTest, FailedStockWriteStoresNothingAndKeepsTheCart)
{
    // The trigger aborts every stock update, so the sale's write fails after it starts.
    exec("CREATE TRIGGER refuse_stock BEFORE UPDATE OF stock ON products "
         "BEGIN SELECT RAISE(ABORT, 'stock is locked'); END");
    open();
    scan("8901234");
    scan("555000");
    pickCustomer("Vikram");

    createInvoice();
    ASSERT_TRUE(waitFor([&] { return messageText().startsWith("Sale failed: "); }));
    // The failure message carries the trigger's text.
    EXPECT_TRUE(messageText().contains("stock is locked")) << messageText().toStdString();
    // No sale row, no lines and no stock change remain, so the write failed as a whole.
    EXPECT_TRUE(rows("SELECT id FROM transactions").isEmpty());
    EXPECT_TRUE(rows("SELECT id FROM transaction_items").isEmpty());
    EXPECT_DOUBLE_EQ(stockOf("pen"), 5);
    EXPECT_DOUBLE_EQ(stockOf("cable"), 3);
    // The cart, the customer and an enabled button all stay for another try.
    EXPECT_EQ(home->cart().size(), 2);
    EXPECT_EQ(home->chosenCustomer()->id, "c2");
    EXPECT_FALSE(home->isSaving());
    EXPECT_TRUE(createButton()->isEnabled());

    // Once the cause is gone the same cart becomes one invoice.
    exec("DROP TRIGGER refuse_stock");
    createInvoice();
    ASSERT_TRUE(waitFor([&] { return messageText() == "Invoice created!"; }));
    EXPECT_EQ(rows("SELECT id FROM transactions").size(), 1);
    // The retry stores one sale, and the pen goes from 5 to 4.
    EXPECT_DOUBLE_EQ(stockOf("pen"), 4);
}

TEST_F(CounterScreenTest, SecondPressWhileSavingIsRefused)
{
    open();
    scan("8901234");
    // The first click starts the save; the second, while saving, is refused by the disabled
    // button.
    QTest::mouseClick(createButton(), Qt::LeftButton);
    EXPECT_TRUE(home->isSaving());
    EXPECT_FALSE(createButton()->isEnabled());
    QTest::mouseClick(createButton(), Qt::LeftButton);
    // A code scanned meanwhile is kept in the field, not lost and not sold.
    scan("555000");
    EXPECT_EQ(barcodeField()->text(), "555000");
    EXPECT_EQ(home->cart().size(), 1);
    // After the save, one sale and one line exist; the cable's stock is untouched because its scan
    // was not added.
    ASSERT_TRUE(waitFor([&] { return !home->isSaving(); }));
    EXPECT_EQ(rows("SELECT id FROM transactions").size(), 1);
    EXPECT_EQ(rows("SELECT id FROM transaction_items").size(), 1);
    EXPECT_DOUBLE_EQ(stockOf("pen"), 4);
    EXPECT_DOUBLE_EQ(stockOf("cable"), 3);
    // Enter on the kept code adds the cable once saving is over.
    QTest::keyClick(barcodeField(), Qt::Key_Return);
    EXPECT_EQ(quantityOf("cable"), 1.0);
}

TEST_F(CounterScreenTest, SettingsIconOpensSettingsOverTheShell)
{
    open();
    QTest::mouseClick(find<QWidget>("settingsButton"), Qt::LeftButton);
    // Depth 2 means settings were pushed over the shell route.
    ASSERT_EQ(window->depth(), 2);
    EXPECT_NE(qobject_cast<SettingsScreen*>(window->currentRoute()), nullptr);
}

TEST_F(CounterScreenTest, TitleShowsTheBusinessOrItsFallbacks)
{
    open();
    auto* title = find<QWidget>("businessName");
    // Waits for the profile to load and for its update to be drawn; with no profile row the title
    // falls back to "My Business".
    ASSERT_TRUE(waitFor([&] { return scope_->businessProfileProvider().state().isLoaded(); }));
    QCoreApplication::processEvents();
    EXPECT_EQ(title->accessibleName(), "My Business");

    // The title changes to the stored name with no reopening, so it follows the profile provider's
    // changes.
    exec("INSERT INTO business_profile (id, name, created_at, updated_at) "
         "VALUES (1, 'Sharma Stores', '2025-01-01T09:00:00.000', '2025-01-01T09:00:00.000')");
    ASSERT_TRUE(waitFor([&] { return title->accessibleName() == "Sharma Stores"; }));
}

// Renders the counter with a few lines in the cart when KESTOVA_SCREENSHOTS names a folder.
TEST_F(CounterScreenTest, RendersWithCartLines)
{
    // Thirty extra products with stock i % 4, so every fourth has none, and two-digit names, to
    // fill and scroll the grid.
    for (int i = 0; i < 30; ++i)
        insert(product(QString("extra%1").arg(i), QString("Item %1 with a longer name").arg(i, 2, 10, QChar('0')),
                       i % 4, 15.0 + i));
    AppTheme::apply(AppTheme::lightTheme());
    open();
    scan("8901234");
    scan("555000");
    scan("1234");
    scan("1234");
    pickCustomer("Asha Rao");
    QCoreApplication::processEvents();
    // Two scans of 1234 merge into one line, so pen, cable and box make three lines.
    EXPECT_EQ(home->cart().size(), 3);
    const QString folder = qEnvironmentVariable("KESTOVA_SCREENSHOTS");
    // With the screenshot variable unset the test ends after the check above.
    if (folder.isEmpty())
        return;
    QImage image(window->size(), QImage::Format_ARGB32);
    image.fill(Qt::white);
    window->render(&image);
    EXPECT_TRUE(image.save(folder + "/counter.png"));
}

} // namespace

// Products whose price or stock cannot be read stay in the grid, marked, and are refused with
// the reason; everything else sells as before, and the code entry is there all along. A product
// without a readable id is left out, and the counter says so.
TEST_F(CounterScreenTest, UnreadableProductsAreRefusedAndTheRestSell)
{
    // The extra product has an empty code and barcode 999; its id is set to NULL next.
    insert(product("lost", "Lost Row", 4, 5.0, "", "999"));
    // Raw values: a price "abc" and a stock with a comma, "12,5", neither readable as a number.
    alterStoredProduct(db(), "cable", "price", "'abc'");
    alterStoredProduct(db(), "box", "stock", "'12,5'");
    alterStoredProduct(db(), "lost", "id", "NULL");
    open();

    // The grid page is shown, not the empty page, and code entry stays available.
    EXPECT_EQ(find<QStackedWidget>("productGridPages")->currentWidget(), find<ProductGridView>("productGrid")->parentWidget());
    ASSERT_TRUE(barcodeField()->isVisible());
    auto* grid = find<ProductGridView>("productGrid");
    QStringList names;
    for (int row = 0; row < grid->model()->rowCount(); ++row)
        names << grid->model()->index(row, 0).data().toString();
    // The product without an id is missing; the unreadable ones still appear in grid order.
    EXPECT_EQ(names, (QStringList { "Blue Pen", "Cable 12345", "Notebook", "Pencil Box" }));
    // Row 1 is the cable, whose price is unreadable; row 3 is the box, whose stock is unreadable.
    EXPECT_EQ(grid->model()->index(1, 0).data(ProductGridModel::PriceTextRole).toString(), "Unreadable");
    EXPECT_EQ(grid->model()->index(3, 0).data(ProductGridModel::NoteRole).toString(), "Stock: Unreadable");
    auto* note = find<QLabel>("leftOutProductsNote");
    ASSERT_TRUE(waitFor([&] { return note->isVisible(); }));
    EXPECT_EQ(note->text(), "1 product could not be read and is not shown");

    // Clicking an unreadable tile shows the reason and adds nothing; scanning the cable puts the
    // same reason on the error line.
    clickTile("Cable 12345");
    EXPECT_EQ(messageText(), "Cable 12345: its price cannot be read. Open it in Inventory to mend it.");
    clickTile("Pencil Box");
    EXPECT_EQ(messageText(), "Pencil Box: its stock cannot be read. Open it in Inventory to mend it.");
    scan("555000");
    EXPECT_EQ(find<QLabel>("barcodeErrorLine")->text(),
              "Cable 12345: its price cannot be read. Open it in Inventory to mend it.");
    EXPECT_TRUE(home->cart().isEmpty());

    barcodeField()->clear();
    // The pen sells normally by scan and tile, quantity 2, total 20.00.
    scan("8901234");
    clickTile("Blue Pen");
    EXPECT_EQ(quantityOf("pen"), 2.0);
    createInvoice();
    ASSERT_TRUE(waitFor([&] { return messageText() == "Invoice created!"; }));
    const QList<QVariantMap> lines = rows("SELECT product_id, quantity, total FROM transaction_items");
    ASSERT_EQ(lines.size(), 1);
    EXPECT_EQ(lines[0]["product_id"].toString(), "pen");
    EXPECT_DOUBLE_EQ(lines[0]["total"].toDouble(), 20);
    EXPECT_DOUBLE_EQ(stockOf("pen"), 3);
    // The box's stored stock is still the raw text "12,5", so the sale did not write to unsold
    // products.
    EXPECT_EQ(rows("SELECT stock FROM products WHERE id = 'box'").value(0)["stock"].toString(), "12,5");
}
