// Times the inventory list over the seeded products: the load into the list's model, one
// keystroke's refilter beside the same search as one bare SQLite query, and painting one
// screen of rows with their code strips, cold (no symbol or pixmap cached) and warm.
#include "bench_database.h"

#include "core/utils/barcode_symbol.h"
#include "screens/inventory/inventory_list_model.h"
#include "screens/inventory/product_tile_delegate.h"

#include <QImage>
#include <QPainter>
#include <QPixmapCache>
#include <QStyleOptionViewItem>
#include <benchmark/benchmark.h>

namespace {

// What one keystroke leaves in the search field.
const QString searchText = QStringLiteral("12");

const char* const productSearchSql =
    "SELECT id, name, price, buy_price, stock, gst_percent, sku, barcode, unit, min_stock, max_stock, category_id, "
    "image_path, image_paths, description, dimensions, warranty_info, is_active, created_at, updated_at "
    "FROM products WHERE LOWER(name) LIKE ? OR LOWER(sku) LIKE ? OR barcode LIKE ? ORDER BY name, rowid";

// A 1080-pixel-high screen of rows, as wide as a desktop list.
constexpr int screenWidth = 1200;
constexpr int screenHeight = 1080;

const QList<Product>& products()
{
    static const QList<Product> loaded = benchProducts().getAllProducts().result();
    return loaded;
}

void paintScreen(const InventoryListModel& model, const ProductTileDelegate& delegate, QImage& target, int firstRow)
{
    QPainter painter(&target);
    QStyleOptionViewItem option;
    option.state = QStyle::State_Enabled;
    int y = 0;
    for (int row = firstRow; row < model.rowCount() && y < target.height(); ++row) {
        const QModelIndex index = model.index(row);
        const int height = delegate.sizeHint(option, index).height();
        option.rect = QRect(0, y, target.width(), height);
        delegate.paint(&painter, option, index);
        y += height;
    }
}

} // namespace

void BM_InventoryListLoad(benchmark::State& state)
{
    for (auto _ : state) {
        InventoryListModel model;
        model.setProducts(benchProducts().getAllProducts().result());
        benchmark::DoNotOptimize(model.rowCount());
    }
}

// The UI thread's share of the load: the loaded list into the model (names and SKUs lowered).
void BM_InventoryModelFill(benchmark::State& state)
{
    for (auto _ : state) {
        InventoryListModel model;
        model.setProducts(products());
        benchmark::DoNotOptimize(model.rowCount());
    }
}

void BM_InventoryRefilter(benchmark::State& state)
{
    InventoryListModel model;
    model.setProducts(products());
    InventoryFilter typed;
    typed.search = searchText;
    typed.showAll = true;  // the bare query does not look at the active flag either
    InventoryFilter cleared = typed;
    cleared.search.clear();
    bool on = false;
    for (auto _ : state) {
        // Alternate, so every pass filters for real.
        model.setFilter(on ? cleared : typed);
        on = !on;
        benchmark::DoNotOptimize(model.rowCount());
    }
}

void BM_Bare_ProductSearch(benchmark::State& state)
{
    const std::string like = "%" + searchText.toStdString() + "%";
    for (auto _ : state)
        benchmark::DoNotOptimize(benchStepAll(productSearchSql, {like, like, like}));
}

void BM_InventoryRowsPaint_Cold(benchmark::State& state)
{
    InventoryListModel model;
    model.setProducts(products());
    ProductTileDelegate delegate(model);
    QImage target(screenWidth, screenHeight, QImage::Format_ARGB32_Premultiplied);
    int first = 0;
    for (auto _ : state) {
        state.PauseTiming();
        BarcodeSymbol::clearCache();
        QPixmapCache::clear();
        first = (first + 50) % std::max(1, model.rowCount() - 50);
        state.ResumeTiming();
        paintScreen(model, delegate, target, first);
    }
}

void BM_InventoryRowsPaint_Warm(benchmark::State& state)
{
    InventoryListModel model;
    model.setProducts(products());
    ProductTileDelegate delegate(model);
    QImage target(screenWidth, screenHeight, QImage::Format_ARGB32_Premultiplied);
    paintScreen(model, delegate, target, 0);
    for (auto _ : state)
        paintScreen(model, delegate, target, 0);
}

BENCHMARK(BM_InventoryListLoad)->Repetitions(5)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_InventoryModelFill)->Repetitions(5)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_InventoryRefilter)->Repetitions(5)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Bare_ProductSearch)->Repetitions(5)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_InventoryRowsPaint_Cold)->Repetitions(5)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_InventoryRowsPaint_Warm)->Repetitions(5)->Unit(benchmark::kMillisecond);
