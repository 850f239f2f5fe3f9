/*
 * Builds the inventory page: a top bar with view toggle, print, categories, low-stock and show-all
 * chips and refresh; a search field and category box; and one InventoryListModel shown as a tile
 * list or a wrapping grid inside an AsyncView. Every filter control writes into filter_ and calls
 * applyFilter, which hands the filter to the model and picks the empty page or the current view's
 * page. Provider observers call showProducts, showCategories and showLowStockCount; showProducts
 * waits while the page is hidden and showEvent catches up. A click or Enter on a row, the add
 * button and the New shortcut open AddEditProductScreen through the navigator, passing on the
 * platform services.
 */
#include "screens/inventory/inventory_screen.h"

#include "core/theme/app_theme.h"
#include "core/ui/async_view.h"
#include "core/ui/chip.h"
#include "core/ui/combo_label.h"
#include "core/ui/field_icon.h"
#include "core/ui/navigator.h"
#include "core/ui/top_bar.h"
#include "providers/provider_scope.h"
#include "screens/barcodes/print_barcode_screen.h"
#include "data/models/unreadable_rows.h"
#include "screens/categories/categories_screen.h"
#include "screens/inventory/add_edit_product_screen.h"
#include "screens/inventory/inventory_list_model.h"
#include "screens/inventory/inventory_paint.h"
#include "core/ui/left_out_products_note.h"
#include "screens/inventory/product_grid_card_delegate.h"
#include "screens/inventory/product_tile_delegate.h"
#include "core/ui/floating_add_button.h"
#include "core/ui/material_icon.h"

#include <QApplication>
#include <QComboBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPushButton>
#include <QScrollBar>
#include <QShortcut>
#include <QStackedWidget>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// Grid cards stay at least this wide: two columns at the least, more on wide windows.
constexpr int minimumCardWidth = 220;

QToolButton* barIconButton(const QString& objectName, const QString& icon, const QString& name)
{
    // The bar buttons carry only an icon, so the name goes into the tooltip and the accessible
    // name.
    auto* button = new QToolButton;
    button->setObjectName(objectName);
    button->setIcon(MaterialIcon::icon(icon, MaterialIcon::Variant::Outlined, 22, &ThemeData::topBarForeground));
    button->setIconSize(QSize(22, 22));
    button->setAutoRaise(true);
    button->setToolTip(name);
    button->setAccessibleName(name);
    return button;
}

QListView* productView(QWidget* parent, const QString& objectName, const QString& name)
{
    // Callers pass no parent; inset's layout reparents the view into its box.
    auto* view = new QListView(parent);
    view->setObjectName(objectName);
    view->setAccessibleName(name);
    view->setFrameShape(QFrame::NoFrame);
    view->setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    view->verticalScrollBar()->setSingleStep(24);
    view->setSelectionMode(QAbstractItemView::SingleSelection);
    view->setMouseTracking(false);
    view->viewport()->setAutoFillBackground(false);
    // Transparent, so the page background shows behind the rows and cards.
    view->setStyleSheet(QStringLiteral("QListView { background: transparent; }"));
    return view;
}

// The view inside side margins, so rows and cards do not touch the page's edges.
QWidget* inset(QListView* view, int margin)
{
    // Unparented until faces takes it as a page.
    auto* box = new QWidget;
    auto* layout = new QVBoxLayout(box);
    layout->setContentsMargins(margin, 0, margin, 0);
    layout->addWidget(view);
    return box;
}

} // namespace

InventoryScreen::InventoryScreen(ProviderScope& scope, Navigator& navigator, QWidget* parent)
    : QWidget(parent)
    , scope(scope)
    , navigator(navigator)
{
    setObjectName(QStringLiteral("inventoryScreen"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    // Must run before the next line, because it creates bar.
    buildTopBar();
    layout->addWidget(bar);

    auto* filters = new QWidget(this);
    auto* filterRow = new QHBoxLayout(filters);
    filterRow->setContentsMargins(16, 12, 16, 8);
    filterRow->setSpacing(12);
    search = new QLineEdit(filters);
    search->setObjectName(QStringLiteral("productSearch"));
    search->setPlaceholderText(QStringLiteral("Search products..."));
    search->setAccessibleName(QStringLiteral("Search products"));
    search->setClearButtonEnabled(true);
    addFieldIcon(search, MaterialIcon::icon(QStringLiteral("search"), MaterialIcon::Variant::Outlined, 18,
                                            &ThemeData::secondaryText));
    // The filter catches Down here to move into the shown view.
    search->installEventFilter(this);
    filterRow->addWidget(search, 1);
    categoryBox = new QComboBox(filters);
    categoryBox->setObjectName(QStringLiteral("categoryFilter"));
    nameComboAfterLabel(categoryBox, QStringLiteral("Category"));
    categoryBox->setMinimumWidth(200);
    // Hidden until showCategories finds categories to list.
    categoryBox->hide();
    filterRow->addWidget(categoryBox);
    layout->addWidget(filters);
    auto* leftOut = new LeftOutProductsNote(scope, this);
    leftOut->setContentsMargins(16, 0, 16, 4);
    layout->addWidget(leftOut);

    model_ = new InventoryListModel(this);
    // Pages in order: 0 the empty page, then the list's inset box, then the grid's; applyFilter
    // relies on index 0 and on each view's parent being its page.
    faces = new QStackedWidget;
    auto* emptyPage = new QWidget(faces);
    emptyPage->setObjectName(QStringLiteral("inventoryEmpty"));
    auto* emptyColumn = new QVBoxLayout(emptyPage);
    emptyColumn->addStretch(1);
    auto* emptyIcon = new QLabel(emptyPage);
    emptyIcon->setPixmap(MaterialIcon::pixmap(QStringLiteral("inventory_2"), MaterialIcon::Variant::Outlined, 80,
                                              AppTheme::active().accents.captionInk, devicePixelRatioF()));
    emptyIcon->setAlignment(Qt::AlignCenter);
    emptyColumn->addWidget(emptyIcon);
    emptyText = new QLabel(emptyPage);
    emptyText->setObjectName(QStringLiteral("inventoryEmptyText"));
    emptyText->setAlignment(Qt::AlignCenter);
    emptyText->setFont(AppTheme::active().font(TextStyle::TitleMedium));
    emptyColumn->addWidget(emptyText);
    emptyColumn->addStretch(1);
    faces->addWidget(emptyPage);

    listView = productView(nullptr, QStringLiteral("productListView"), QStringLiteral("Products"));
    listView->setModel(model_);
    listView->setItemDelegate(new ProductTileDelegate(*model_, listView));
    // Batched layout lays out 200 rows at a time, so a long list appears before every row is laid
    // out.
    listView->setLayoutMode(QListView::Batched);
    listView->setBatchSize(200);
    faces->addWidget(inset(listView, 16));

    gridViewWidget = productView(nullptr, QStringLiteral("productGridView"), QStringLiteral("Products"));
    gridViewWidget->setModel(model_);
    gridViewWidget->setItemDelegate(new ProductGridCardDelegate(*model_, gridViewWidget));
    // Icon mode with static items and Adjust resizing: cards wrap into columns, relayout on width
    // changes and cannot be dragged.
    gridViewWidget->setViewMode(QListView::IconMode);
    gridViewWidget->setMovement(QListView::Static);
    gridViewWidget->setResizeMode(QListView::Adjust);
    // Every card takes the grid size that updateGridCells sets.
    gridViewWidget->setUniformItemSizes(true);
    gridViewWidget->setWrapping(true);
    faces->addWidget(inset(gridViewWidget, 12));

    // The grid's own viewport resizes trigger updateGridCells, not only the page's.
    gridViewWidget->viewport()->installEventFilter(this);
    for (QListView* view : {listView, gridViewWidget}) {
        view->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        FloatingAddButton::keepEndClear(view);
        // Both views are filtered so Enter opens their current row.
        view->installEventFilter(this);
        // Both views show model_, so a clicked row maps to the same product in either.
        connect(view, &QListView::clicked, this, &InventoryScreen::openRow);
    }

    // faces is shown through AsyncView, whose follow in showProducts decides when the product
    // pages appear.
    area = new AsyncView(faces, this);
    area->setObjectName(QStringLiteral("productArea"));
    layout->addWidget(area, 1);

    addButton = FloatingAddButton::make(QStringLiteral("addProductButton"), QStringLiteral("Add Product"), this);
    addButton->setToolTip(QStringLiteral("Add Product"));
    // No product: the editor opens blank for a new one.
    connect(addButton, &QPushButton::clicked, this, [this] { openEditor(nullptr); });
    auto* newShortcut = new QShortcut(QKeySequence::New, this);
    // Answers only while this page's window is active.
    newShortcut->setContext(Qt::WindowShortcut);
    connect(newShortcut, &QShortcut::activated, this, [this] { openEditor(nullptr); });

    connect(search, &QLineEdit::textChanged, this, [this](const QString& text) {
        filter_.search = text;
        applyFilter();
    });
    // activated fires on the user's choice only, so repopulating the box in showCategories never
    // changes the filter.
    connect(categoryBox, &QComboBox::activated, this, [this](int row) {
        filter_.categoryId = categoryBox->itemData(row).toString();
        applyFilter();
    });

    setTabOrder(search, categoryBox);
    setTabOrder(categoryBox, listView);
    // Starts as a list; setGridView also runs the first applyFilter.
    setGridView(false);

    // Each observer is paired with one call below, so the current state shows without waiting for
    // a change.
    productsObserver = scope.productsProvider().observe(this, [this] { showProducts(); });
    categoriesObserver = scope.categoriesProvider().observe(this, [this] { showCategories(); });
    lowStockObserver = scope.lowStockCountProvider().observe(this, [this] { showLowStockCount(); });
    showProducts();
    showCategories();
    showLowStockCount();
}

InventoryScreen::~InventoryScreen() = default;

void InventoryScreen::buildTopBar()
{
    bar = new TopBar(QStringLiteral("Inventory"), this);
    viewToggle = barIconButton(QStringLiteral("viewToggleButton"), QStringLiteral("grid_view"), QStringLiteral("Grid View"));
    connect(viewToggle, &QToolButton::clicked, this, [this] { setGridView(!gridView_); });
    bar->addAction(viewToggle);

    auto* print = barIconButton(QStringLiteral("printBarcodesButton"), QStringLiteral("print"), QStringLiteral("Print Barcodes"));
    connect(print, &QToolButton::clicked, this, [this] { navigator.push(new PrintBarcodeScreen(scope, navigator)); });
    bar->addAction(print);

    auto* categories =
        barIconButton(QStringLiteral("manageCategoriesButton"), QStringLiteral("category"), QStringLiteral("Manage Categories"));
    connect(categories, &QToolButton::clicked, this, [this] {
        navigator.push(new CategoriesScreen(scope, navigator));
    });
    bar->addAction(categories);

    lowStockChip = new Chip(QString(), QStringLiteral("lowStockChip"));
    lowStockChip->hide();
    // The chip's state is the filter; showLowStockCount sets it back without a signal.
    connect(lowStockChip, &Chip::toggled, this, [this](bool on) {
        filter_.lowStockOnly = on;
        applyFilter();
    });
    bar->addAction(lowStockChip);

    showAllChip = new Chip(QStringLiteral("Active Only"), QStringLiteral("showAllChip"));
    connect(showAllChip, &Chip::toggled, this, [this](bool on) {
        filter_.showAll = on;
        // The label says what is listed, not what a click does.
        showAllChip->setLabel(on ? QStringLiteral("Show All") : QStringLiteral("Active Only"));
        applyFilter();
    });
    bar->addAction(showAllChip);

    auto* refresh = new QPushButton(QStringLiteral("Refresh"));
    refresh->setObjectName(QStringLiteral("refreshButton"));
    refresh->setProperty("variant", "text");
    refresh->setToolTip(QStringLiteral("Refresh (F5)"));
    // Refreshing only asks the provider; its observer then runs showProducts.
    const auto reload = [this] { scope.productsProvider().refresh(); };
    connect(refresh, &QPushButton::clicked, this, reload);
    bar->addAction(refresh);
    auto* f5 = new QShortcut(QKeySequence(Qt::Key_F5), this);
    f5->setContext(Qt::WindowShortcut); // hidden pages do not answer
    connect(f5, &QShortcut::activated, this, reload);
}

void InventoryScreen::showProducts()
{
    // A hidden page (the shell keeps it) takes the list when it is shown again: a sale at the
    // counter does not wait for this page's filtering of every product.
    productsStale = !isVisible();
    // Staleness is recorded before returning, for showEvent to catch up on.
    if (productsStale)
        return;
    const auto& state = scope.productsProvider().state();
    // While follow returns false the model keeps its earlier products.
    if (!area->follow(state))
        return;
    model_->setProducts(*state.value);
    applyFilter();
}

void InventoryScreen::applyFilter()
{
    model_->setFilter(filter_);
    if (model_->rowCount() == 0) {
        // Tells an empty inventory from one the filters hide completely.
        emptyText->setText(model_->totalCount() == 0 ? QStringLiteral("No products yet") : QStringLiteral("No results found"));
        emptyText->setAccessibleName(emptyText->text());
        faces->setCurrentIndex(0);
    } else {
        // Each view's parent is its inset page in faces.
        faces->setCurrentWidget((gridView_ ? gridViewWidget : listView)->parentWidget());
    }
}

void InventoryScreen::showCategories()
{
    const auto& state = scope.categoriesProvider().state();
    // Without categories the box hides, but filter_.categoryId stays as chosen.
    if (!state.isLoaded() || !state.value || state.value->isEmpty()) {
        categoryBox->hide();
        return;
    }
    // Rebuilt from scratch on each change; current finds the filtered category during the pass.
    categoryBox->clear();
    categoryBox->addItem(QStringLiteral("All Categories"), QString());
    // 0 is "All Categories".
    int current = 0;
    for (const Category& category : *state.value) {
        // One whose id cannot be read selects nothing (its '' would read as every category).
        if (!UnreadableRows::canShow(category))
            continue;
        categoryBox->addItem(category.name, category.id);
        // The index of the item just added.
        if (category.id == filter_.categoryId)
            current = categoryBox->count() - 1;
    }
    // A filter on a category that is gone shows as "All Categories" but stays set, as chosen.
    categoryBox->setCurrentIndex(current);
    categoryBox->show();
}

void InventoryScreen::showLowStockCount()
{
    const auto& state = scope.lowStockCountProvider().state();
    // No value counts as 0, which hides the chip.
    const int count = state.value ? *state.value : 0;
    const bool shown = state.isLoaded() && count > 0;
    lowStockChip->setVisible(shown);
    if (shown)
        lowStockChip->setLabel(QStringLiteral("Low Stock (%1)").arg(count));
    // Blocked so setting the check does not emit toggled and refilter; a hidden chip still mirrors
    // lowStockOnly.
    const QSignalBlocker quiet(lowStockChip);
    lowStockChip->setChecked(filter_.lowStockOnly);
}

void InventoryScreen::setGridView(bool grid)
{
    gridView_ = grid;
    // The name is the view a click switches to.
    const QString name = grid ? QStringLiteral("List View") : QStringLiteral("Grid View");
    viewToggle->setIcon(MaterialIcon::icon(grid ? QStringLiteral("view_list") : QStringLiteral("grid_view"),
                                           MaterialIcon::Variant::Outlined, 22, &ThemeData::topBarForeground));
    viewToggle->setToolTip(name);
    viewToggle->setAccessibleName(name);
    // Cells are sized before applyFilter may show the grid.
    updateGridCells();
    applyFilter();
}

void InventoryScreen::openRow(const QModelIndex& index)
{
    if (!index.isValid())
        return;
    // A copy out of the model, whose products setProducts replaces.
    const Product product = model_->productAt(index.row());
    openEditor(&product);
}

void InventoryScreen::openEditor(const Product* product)
{
    // The product is copied into the optional; null gives std::nullopt for a new one.
    auto* editor = new AddEditProductScreen(scope, navigator, product ? std::optional<Product>(*product) : std::nullopt);
    // Null services are passed as they are; the editor then makes the desktop's own.
    editor->setShareService(share_);
    editor->setImagePicker(picker_);
    editor->setBarcodeScanner(scanner_);
    navigator.push(editor); // its write patches the product list
}

bool InventoryScreen::eventFilter(QObject* watched, QEvent* event)
{
    // No return: the resize still reaches the viewport.
    if (watched == gridViewWidget->viewport() && event->type() == QEvent::Resize)
        updateGridCells();
    if (event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        auto* view = qobject_cast<QListView*>(watched);
        // Enter on either view opens its current row; openRow ignores an invalid index.
        if (view && (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter)) {
            openRow(view->currentIndex());
            return true;
        }
        // Down from the search focuses the shown view, choosing row 0 when none is current; with
        // no rows Down stays with the line edit.
        if (watched == search && key->key() == Qt::Key_Down && model_->rowCount() > 0) {
            QListView* shown = gridView_ ? gridViewWidget : listView;
            shown->setFocus();
            if (!shown->currentIndex().isValid())
                shown->setCurrentIndex(model_->index(0));
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

void InventoryScreen::updateGridCells()
{
    // Before the viewport has a width, the page width less the grid's 12-pixel insets on each side
    // stands in.
    const int width = gridViewWidget->viewport()->width() > 0 ? gridViewWidget->viewport()->width()
                                                             : std::max(0, this->width() - 24);
    // 700 pixels wide: 700 / 220 = 3 columns of 233; 300 wide: 1 is raised to 2 columns of 150;
    // 200 wide: 100 is raised to 120.
    const int columns = std::max(2, width / minimumCardWidth);
    const int cell = std::max(120, width / columns);
    // The card height follows the delegate's width-to-height ratio.
    gridViewWidget->setGridSize(QSize(cell, int(cell / ProductGridCardDelegate::widthToHeight)));
}

void InventoryScreen::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    // Keeps the grid cells in step with the page width as well.
    updateGridCells();
}

void InventoryScreen::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // Loads the products that changed while the page was hidden.
    if (productsStale)
        showProducts();
    updateGridCells();
    // Typing goes to the search unless something of this page already has the focus (after
    // the navigator or the shell has placed theirs).
    QTimer::singleShot(0, this, [this] {
        // Runs after the pending events, so the focus others set on showing is already in place.
        QWidget* focused = QApplication::focusWidget();
        if (isVisible() && (!focused || !isAncestorOf(focused)))
            search->setFocus(Qt::OtherFocusReason);
    });
}
