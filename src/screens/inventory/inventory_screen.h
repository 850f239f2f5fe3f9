#pragma once

#include "core/state/provider.h"
#include "screens/inventory/inventory_filter.h"

#include <QWidget>

class AsyncView;
class BarcodeScanner;
class Chip;
class ImagePicker;
class InventoryListModel;
class Navigator;
class ProviderScope;
class QComboBox;
class QLabel;
class QLineEdit;
class QListView;
class QModelIndex;
class QPushButton;
class QStackedWidget;
class QToolButton;
class ShareService;
class TopBar;
struct Product;

// The product list: search, category, low-stock and active-only filters over every product,
// shown as painted rows or as a grid of cards (both views over one model). Opens the product
// editor, the categories and the label sheets. The shell keeps one instance alive; the
// dashboard's low-stock banner pushes a fresh one with every filter at its default.
class InventoryScreen : public QWidget {
    Q_OBJECT
public:
    InventoryScreen(ProviderScope& scope, Navigator& navigator, QWidget* parent = nullptr);
    ~InventoryScreen() override;

    // Platform layers handed on to the editors this screen opens (not owned; null: their own).
    void setShareService(ShareService* share) { share_ = share; }
    void setImagePicker(ImagePicker* picker) { picker_ = picker; }
    void setBarcodeScanner(BarcodeScanner* scanner) { scanner_ = scanner; }

    const InventoryFilter& filter() const { return filter_; }
    bool isGridView() const { return gridView_; }
    InventoryListModel& model() const { return *model_; }

    // Opens the editor for a new product (no product) or for the given one.
    void openEditor(const Product* product);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void buildTopBar();
    void showProducts();
    void showCategories();
    void showLowStockCount();
    void applyFilter();
    void setGridView(bool grid);
    void openRow(const QModelIndex& index);
    void updateGridCells();

    ProviderScope& scope;
    Navigator& navigator;
    ShareService* share_ = nullptr;
    ImagePicker* picker_ = nullptr;
    BarcodeScanner* scanner_ = nullptr;

    InventoryFilter filter_;
    bool gridView_ = false;
    bool productsStale = false; // the list changed while the page was hidden

    TopBar* bar = nullptr;
    QToolButton* viewToggle = nullptr;
    Chip* lowStockChip = nullptr;
    Chip* showAllChip = nullptr;
    QLineEdit* search = nullptr;
    QComboBox* categoryBox = nullptr;
    AsyncView* area = nullptr;
    QStackedWidget* faces = nullptr;
    QLabel* emptyText = nullptr;
    QListView* listView = nullptr;
    QListView* gridViewWidget = nullptr;
    QPushButton* addButton = nullptr;
    InventoryListModel* model_ = nullptr;

    Observer productsObserver;
    Observer categoriesObserver;
    Observer lowStockObserver;
};
