// The counter's grid model takes a new product list without a reset: rows that stay keep their
// place and the current tile, changed ones repaint, and the views stay consistent (model tester).
#include "screens/home/home_cart.h"
#include "screens/home/product_grid_model.h"

#include <QAbstractItemModelTester>
#include <QItemSelectionModel>
#include <QListView>
#include <QSignalSpy>
#include <functional>
#include <optional>
#include <string>
#include <gtest/gtest.h>

namespace {

// Every product costs ₹10 and has a stock of 5 unless given. The id is what the test tracks rows
// by.
Product product(const QString& id, const QString& name, double stock = 5)
{
    Product p;
    p.id = id;
    p.name = name;
    p.stock = stock;
    p.price = Money::fromRupees(10);
    return p;
}

// Lists the ids of the model's rows in row order, for comparing with counterFilter's result.
QStringList ids(const ProductGridModel& model)
{
    QStringList shown;
    for (int row = 0; row < model.rowCount(); ++row)
        shown << model.productAt(row).id;
    return shown;
}

QStringList ids(const QList<Product>& products)
{
    QStringList all;
    for (const Product& p : products)
        all << p.id;
    return all;
}

// Six products in name order. With the search "l", every product except Anchor contains an "l" in
// its name, so Drill is shown with or without the filter.
const QList<Product> shelf = { product("a", "Anchor"), product("b", "Bolt"), product("c", "Clamp"),
                               product("d", "Drill"), product("e", "Eyelet"), product("f", "File") };

// change edits a copy of shelf. repainted is the expected order of ids, in the order dataChanged
// covers them.
struct PatchCase {
    const char* label;
    QString search;
    std::function<void(QList<Product>&)> change;
    QStringList repainted; // the ids whose rows get dataChanged
    // The entries a change in place replaced: the case is taken as a patch of those as well.
    std::optional<QList<int>> replaced = std::nullopt;
};

TEST(ProductGridPatch, NewListsPatchRowsInsteadOfResetting)
{
    // Expected rows come from counterFilter on the changed list, so the model must agree with it.
    // For example, renaming Bolt to "Bxt" drops "b" under the filter, and the case expects a
    // removal with no repaint for that row.
    const PatchCase cases[] = {
        { "a sale lowers two stocks", "", [](QList<Product>& l) { l[1].stock = 4; l[4].stock = 0; }, { "b", "e" }, QList<int> { 1, 4 } },
        { "a reload with equal rows", "", [](QList<Product>& l) { l = QList<Product>(l.begin(), l.end()); }, {} },
        { "a rename moves a row", "", [](QList<Product>& l) { Product p = l.takeAt(0); p.name = "Zip"; l.append(p); }, {} },
        { "a rename moves a row up", "", [](QList<Product>& l) { Product p = l.takeAt(5); p.name = "Aaa"; l.prepend(p); }, {} },
        { "an insert", "", [](QList<Product>& l) { l.insert(3, product("n", "Crate")); }, {} },
        { "a delete", "", [](QList<Product>& l) { l.removeAt(2); }, {} },
        { "filtered: an edit that stops matching", "l", [](QList<Product>& l) { l[1].name = "Bxt"; }, {}, QList<int> { 1 } },
        { "filtered: an edit that starts matching", "l", [](QList<Product>& l) { l[0].name = "Anchorl"; }, {}, QList<int> { 0 } },
        { "filtered: a code edit that starts matching", "l", [](QList<Product>& l) { l[0].sku = "L-1"; }, {}, QList<int> { 0 } },
        { "filtered: a sale", "l", [](QList<Product>& l) { l[2].stock = 1; }, { "c" }, QList<int> { 2 } },
        { "filtered: a sale of a hidden row", "l", [](QList<Product>& l) { l[0].stock = 1; }, {}, QList<int> { 0 } },
    };
    // Every case goes through setProducts. Cases with replaced indices also run a second time
    // through patchProducts(next, indices).
    for (const PatchCase& c : cases)
    for (bool asPatch : { false, true }) {
        if (asPatch && !c.replaced)
            continue;
        SCOPED_TRACE(std::string(c.label) + (asPatch ? " (as a patch)" : ""));
        ProductGridModel model;
        // In Fatal mode the tester aborts the test on any inconsistent model signal or answer
        // during the change.
        QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::Fatal);
        // The filter is set before the first list, so the initial rows are already filtered.
        model.setFilter(c.search, {});
        model.setProducts(shelf);
        QListView view;
        view.setModel(&model);
        // The current tile (tiles are not selectable: the keyboard's place is the current index),
        // on a row that every case keeps.
        const int selectedRow = int(ids(model).indexOf("d") >= 0 ? ids(model).indexOf("d") : 0);
        const QString selectedId = model.productAt(selectedRow).id;
        view.selectionModel()->setCurrentIndex(model.index(selectedRow), QItemSelectionModel::ClearAndSelect);

        QList<Product> next = shelf;
        c.change(next);
        // The spies start after the initial load, so they record only what the change emits.
        QSignalSpy resets(&model, &QAbstractItemModel::modelAboutToBeReset);
        QSignalSpy repaints(&model, &QAbstractItemModel::dataChanged);
        if (asPatch)
            model.patchProducts(next, *c.replaced);
        else
            model.setProducts(next);

        EXPECT_EQ(resets.count(), 0);
        EXPECT_EQ(ids(model), ids(counterFilter(next, c.search, {})));
        for (int row = 0; row < model.rowCount(); ++row)
            EXPECT_EQ(model.productAt(row), counterFilter(next, c.search, {}).at(row));
        QStringList repainted;
        // Each dataChanged spans rows from..to. Every row in the span is turned into its id after
        // the change, in signal order.
        for (const QList<QVariant>& signal : repaints) {
            const QModelIndex from = signal[0].toModelIndex();
            const QModelIndex to = signal[1].toModelIndex();
            for (int row = from.row(); row <= to.row(); ++row)
                repainted << model.productAt(row).id;
        }
        EXPECT_EQ(repainted, c.repainted);
        ASSERT_TRUE(view.currentIndex().isValid());
        // The current index must follow the same product through moves, inserts and removals.
        EXPECT_EQ(model.productAt(view.currentIndex().row()).id, selectedId);
    }
}

} // namespace
