// The list's filters, stock states and the quantity texts of rows, cards and the editor.
#include "screens/inventory/inventory_filter.h"
#include "screens/inventory/inventory_list_model.h"
#include "core/utils/formatters.h"
#include "providers/stock_text.h"

#include "data/models/product.h"

#include <gtest/gtest.h>

namespace {

// The id is the name, so the names listed in each case identify rows. Products are active unless
// stated otherwise.
Product product(const QString& name, const QString& sku, const QString& barcode, double stock, double minStock,
                const QString& category = {}, bool active = true)
{
    Product p;
    p.id = name;
    p.name = name;
    p.sku = sku;
    p.barcode = barcode;
    p.stock = stock;
    p.minStock = minStock;
    p.categoryId = category;
    p.isActive = active;
    return p;
}

} // namespace

// Each case is checked twice: through the model's rows and through filter.matches on every
// product. The list and the filter therefore have to agree.
TEST(InventoryFilter, ListsWhatPassesAllFourFilters)
{
    const QList<Product> products{
        product("Green Tea", "TEA-1001", "8901234567890", 40, 5, "cat_1"),
        product("black coffee", "cof-2002", "4006381333931", 3, 5, "cat_2"),
        product("Sugar", "SUG-3003", "ABCdef", 0, 0, "cat_1"),
        product("Old Kettle", "KET-4004", "", 1, 2, "cat_2", false),
    };
    struct Case { const char* name; InventoryFilter filter; QStringList listed; };
    // As the case names read them, braced filters give, in order, the search text, low stock only,
    // show inactive too, and the category id. Old Kettle is inactive, so it appears only with show
    // all.
    const Case cases[] = {
        {"everything active", {}, {"Green Tea", "black coffee", "Sugar"}},
        {"show all", {"", false, true, ""}, {"Green Tea", "black coffee", "Sugar", "Old Kettle"}},
        {"name in other case", {"GREEN"}, {"Green Tea"}},
        {"name lower typed upper", {"Coffee"}, {"black coffee"}},
        {"sku any case", {"cof-2"}, {"black coffee"}},
        {"sku upper typed lower", {"tea-10"}, {"Green Tea"}},
        {"barcode digits", {"63813"}, {"black coffee"}},
        {"barcode is matched as stored", {"abcdef"}, {}},
        {"barcode letters lower case match", {"def"}, {"Sugar"}},
        {"low stock: minimum 0 never low", {"", true}, {"black coffee"}},
        {"low stock with show all", {"", true, true}, {"black coffee", "Old Kettle"}},
        {"category", {"", false, false, "cat_1"}, {"Green Tea", "Sugar"}},
        {"category and search", {"tea", false, false, "cat_2"}, {}},
        {"nothing matches", {"zzz"}, {}},
    };
    InventoryListModel model;
    model.setProducts(products);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        model.setFilter(c.filter);
        QStringList listed;
        for (int row = 0; row < model.rowCount(); ++row)
            listed << model.productAt(row).name;
        EXPECT_EQ(listed, c.listed);
        for (const Product& p : products)
            EXPECT_EQ(c.filter.matches(p), c.listed.contains(p.name)) << p.name.toStdString();
    }
    // After the last case lists nothing, totalCount is still 4. The count ignores the filter and
    // includes the inactive product.
    EXPECT_EQ(model.totalCount(), 4);
}

TEST(InventoryFilter, StockStates)
{
    struct Case { double stock; double minStock; StockState state; };
    // A stock of 0 or below is out of stock whatever the minimum. A positive stock at or below the
    // minimum is low, so 5 against 5 is low but 5.01 is in stock. A minimum of 0 leaves a stock of
    // 1 in stock.
    const Case cases[] = {
        {0, 0, StockState::OutOfStock}, {-2, 5, StockState::OutOfStock}, {0, 5, StockState::OutOfStock},
        {5, 5, StockState::Low},        {4.5, 5, StockState::Low},       {5.01, 5, StockState::InStock},
        {1, 0, StockState::InStock},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stock);
        EXPECT_EQ(stockState(product("p", "", "", c.stock, c.minStock)), c.state);
    }
}

TEST(StockText, RowsCardsAndEditorFields)
{
    // Rows and cards show a stock as every quantity is shown; the editor's fields keep what is stored.
    struct Case { double value; const char* shown; const char* editor; const char* alert; };
    const Case cases[] = {
        {2.5, "2.5", "2.5", "2.5"},
        {3, "3", "3", "3"},
        {7.25, "7.25", "7.25", "7.25"},
        {10.375, "10.375", "10.375", "10.375"},
        {10.3755, "10.376", "10.3755", "10.3755"},
        {0, "0", "0", ""},
        {-1.5, "-1.5", "-1.5", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value);
        EXPECT_EQ(formatQuantity(c.value), QString(c.shown));
        EXPECT_EQ(StockText::inEditor(c.value), QString(c.editor));
        EXPECT_EQ(StockText::alertLevel(c.value), QString(c.alert));
        // The editor text must parse back to exactly the stored double, so saving an unchanged
        // field keeps the value.
        EXPECT_EQ(StockText::inEditor(c.value).toDouble(), c.value);
    }
}
