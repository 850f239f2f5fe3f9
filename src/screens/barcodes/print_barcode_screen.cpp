/*
 * Lets the user pick products, set copies per product and choose a page size, then sends the
 * chosen labels to a print preview. Products come from the provider through `showProducts` into
 * the model. Clicks, keys and taps call `toggleProduct`, which updates `copiesTexts_` and then the
 * model. The model's `selectionChanged` refreshes the counts and buttons and calls
 * `syncCopiesEditors`, which puts a copies editor on each chosen shown row. `generateAndPrint`
 * hands the preview a paint callback that rebuilds the labels when the page is painted.
 */
#include "screens/barcodes/print_barcode_screen.h"

#include "core/theme/app_theme.h"
#include "core/ui/async_view.h"
#include "core/ui/combo_label.h"
#include "core/ui/top_bar.h"
#include "data/models/product_code.h"
#include "platform/print_preview.h"
#include "providers/provider_scope.h"
#include "screens/barcodes/barcode_product_delegate.h"
#include "screens/barcodes/barcode_product_model.h"
#include "screens/barcodes/label_page_size.h"
#include "core/ui/left_out_products_note.h"
#include "core/ui/material_icon.h"

#include <QComboBox>
#include <QEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QMouseEvent>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// Example: 1 gives "Generate PDF (1 product)" and 3 gives "Generate PDF (3 products)".
QString generateText(int count)
{
    return QStringLiteral("Generate PDF (%1 product%2)").arg(count).arg(count >= 2 ? QStringLiteral("s") : QString());
}

// The input-method hint asks on-screen keyboards for a numeric layout; it does not restrict what
// can be typed.
QLineEdit* sizeField(const QString& objectName, const QString& name, const QString& text, QWidget* parent)
{
    auto* field = new QLineEdit(text, parent);
    field->setObjectName(objectName);
    field->setAccessibleName(name);
    field->setFixedWidth(64);
    field->setInputMethodHints(Qt::ImhFormattedNumbersOnly);
    return field;
}

// Names the products whose bars print too fine on the page size; "" when none.
QString tooFineText(const QList<LabelProduct>& products)
{
    if (products.isEmpty())
        return {};
    QStringList names;
    // A name shared by several chosen products is listed once, in the order first met.
    for (const LabelProduct& product : products) {
        if (!names.contains(product.name))
            names.append(product.name);
    }
    if (names.size() == 1)
        return QStringLiteral("The bar code of %1 prints too fine to scan on this page size; its QR code still "
                              "carries the code.")
            .arg(names.first());
    // Example: "Tea" and "Milk" give "The bar codes of Tea, Milk print too fine…".
    return QStringLiteral("The bar codes of %1 print too fine to scan on this page size; their QR codes still "
                          "carry the code.")
        .arg(names.join(QStringLiteral(", ")));
}

} // namespace

PrintBarcodeScreen::PrintBarcodeScreen(ProviderScope& scope, Navigator& navigator, QWidget* parent)
    : QWidget(parent)
    , scope(scope)
    , navigator_(navigator)
    , ownPreview_(std::make_unique<DesktopPrintPreview>())
    , preview_(ownPreview_.get())
{
    setObjectName(QStringLiteral("printBarcodeScreen"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    auto* bar = new TopBar(QStringLiteral("Print Barcodes"), this);
    barAction_ = new QPushButton;
    barAction_->setObjectName(QStringLiteral("pdfActionButton"));
    barAction_->setProperty("variant", "text");
    barAction_->setIcon(MaterialIcon::icon(QStringLiteral("picture_as_pdf"), MaterialIcon::Variant::Outlined, 20, &ThemeData::topBarForeground));
    barAction_->hide();
    connect(barAction_, &QPushButton::clicked, this, &PrintBarcodeScreen::generateAndPrint);
    bar->addAction(barAction_);
    layout->addWidget(bar);

    auto* body = new QWidget;
    auto* column = new QVBoxLayout(body);
    column->setContentsMargins(0, 12, 0, 12);
    column->setSpacing(8);
    auto* controls = new QWidget(body);
    auto* controlColumn = new QVBoxLayout(controls);
    controlColumn->setContentsMargins(16, 0, 16, 0);
    controlColumn->setSpacing(8);
    search_ = new QLineEdit(controls);
    search_->setObjectName(QStringLiteral("barcodeSearchField"));
    search_->setAccessibleName(QStringLiteral("Search products"));
    search_->setPlaceholderText(QStringLiteral("Search products..."));
    search_->setClearButtonEnabled(true);
    controlColumn->addWidget(search_);

    auto* sizeRow = new QHBoxLayout();
    sizeRow->setSpacing(8);
    auto* crop = new QLabel(controls);
    MaterialIcon::show(crop, QStringLiteral("crop"), MaterialIcon::Variant::Outlined, 20, &ColorScheme::onSurfaceVariant);
    sizeRow->addWidget(crop);
    pageSize_ = new QComboBox(controls);
    pageSize_->setObjectName(QStringLiteral("pageSizeBox"));
    nameComboAfterLabel(pageSize_, QStringLiteral("Page size"));
    pageSize_->addItems(LabelPageSize::labels());
    sizeRow->addWidget(pageSize_);
    sizeRow->addStretch(1);
    controlColumn->addLayout(sizeRow);

    customRow_ = new QWidget(controls);
    customRow_->setObjectName(QStringLiteral("customSizeRow"));
    auto* customLine = new QHBoxLayout(customRow_);
    customLine->setContentsMargins(28, 0, 0, 0);
    customLine->setSpacing(8);
    // The starting texts 100 and 70 equal `LabelPageSize`'s fallback millimetres, so the shown
    // size and the size used agree.
    customWidth_ = sizeField(QStringLiteral("customWidthField"), QStringLiteral("Width in millimetres"), QStringLiteral("100"), customRow_);
    customHeight_ = sizeField(QStringLiteral("customHeightField"), QStringLiteral("Height in millimetres"), QStringLiteral("70"), customRow_);
    auto* w = new QLabel(QStringLiteral("W (mm):"), customRow_);
    w->setBuddy(customWidth_);
    auto* h = new QLabel(QStringLiteral("H (mm):"), customRow_);
    h->setBuddy(customHeight_);
    customLine->addWidget(w);
    customLine->addWidget(customWidth_);
    customLine->addSpacing(12);
    customLine->addWidget(h);
    customLine->addWidget(customHeight_);
    customLine->addStretch(1);
    customRow_->hide();
    controlColumn->addWidget(customRow_);
    // Both the custom row's visibility and the too-fine warning depend on the chosen size, so both
    // follow each change.
    connect(pageSize_, &QComboBox::currentIndexChanged, this, [this](int index) {
        customRow_->setVisible(index == LabelPageSize::customIndex);
        updateBarsWarning();
    });
    // Every keystroke in a custom side re-checks the warning, because the page size is read from
    // the texts each time.
    connect(customWidth_, &QLineEdit::textChanged, this, &PrintBarcodeScreen::updateBarsWarning);
    connect(customHeight_, &QLineEdit::textChanged, this, &PrintBarcodeScreen::updateBarsWarning);

    selectedRow_ = new QWidget(controls);
    auto* selectedLine = new QHBoxLayout(selectedRow_);
    selectedLine->setContentsMargins(0, 0, 0, 0);
    selectedCount_ = new QLabel(selectedRow_);
    selectedCount_->setObjectName(QStringLiteral("selectedCountLabel"));
    AppTheme::followSheet(selectedCount_, [=](const ThemeData& t) { return QStringLiteral("color: %1; font-weight: 600;").arg(AppTheme::readableInk(t, AppTheme::active().accents.brand).name()); });
    selectedLine->addWidget(selectedCount_, 1);
    auto* clear = new QPushButton(QStringLiteral("Clear all"), selectedRow_);
    clear->setObjectName(QStringLiteral("clearAllButton"));
    clear->setProperty("variant", "text");
    // Typed copies are forgotten first, so an editor built later starts at "1". `clearSelection`
    // returns early without a signal when nothing is chosen.
    connect(clear, &QPushButton::clicked, this, [this] {
        copiesTexts_.clear();
        model_->clearSelection();
    });
    selectedLine->addWidget(clear);
    // The row stays when nothing is chosen, so that the first tick does not push the list down.
    QSizePolicy keepPlace = clear->sizePolicy();
    keepPlace.setRetainSizeWhenHidden(true);
    clear->setSizePolicy(keepPlace);
    clearAll_ = clear;
    controlColumn->addWidget(selectedRow_);
    column->addWidget(controls);
    auto* leftOut = new LeftOutProductsNote(scope, body);
    leftOut->setContentsMargins(16, 0, 16, 4);
    column->addWidget(leftOut);

    model_ = new BarcodeProductModel(this);
    list_ = new QListView(body);
    list_->setObjectName(QStringLiteral("barcodeProductList"));
    list_->setAccessibleName(QStringLiteral("Products"));
    list_->setModel(model_);
    list_->setItemDelegate(new BarcodeProductDelegate(list_));
    list_->setFrameShape(QFrame::NoFrame);
    list_->setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    // The view keeps no selection of its own; chosen rows live in the model and show through
    // `SelectedRole`.
    list_->setSelectionMode(QAbstractItemView::NoSelection);
    list_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    list_->installEventFilter(this);
    // A click below the last row gives an invalid index and is ignored.
    const auto toggleAt = [this](const QModelIndex& index) {
        if (index.isValid())
            toggleProduct(model_->productAt(index.row()).id);
    };
    connect(list_, &QListView::clicked, this, toggleAt);
    connect(list_, &QListView::doubleClicked, this, toggleAt);
    column->addWidget(list_, 1);

    barsWarning_ = new QLabel(body);
    barsWarning_->setObjectName(QStringLiteral("barsTooFineLabel"));
    // Plain text keeps product names from being read as rich-text markup.
    barsWarning_->setTextFormat(Qt::PlainText);
    barsWarning_->setWordWrap(true);
    AppTheme::followSheet(barsWarning_, [](const ThemeData& t) {
        return QStringLiteral("color: %1; font-weight: 600;").arg(AppTheme::readableInk(t, AppTheme::active().accents.caution).name());
    });
    barsWarning_->hide();
    // Under the list: it comes and goes with ticks, and above the list it would move the rows.
    barsWarning_->setContentsMargins(16, 0, 16, 0);
    column->addWidget(barsWarning_);

    auto* bottom = new QWidget(body);
    auto* bottomLine = new QHBoxLayout(bottom);
    bottomLine->setContentsMargins(16, 0, 16, 0);
    generate_ = new QPushButton(bottom);
    generate_->setObjectName(QStringLiteral("generatePdfButton"));
    generate_->setIcon(MaterialIcon::icon(QStringLiteral("picture_as_pdf"), MaterialIcon::Variant::Outlined, 20, &ColorScheme::onPrimary));
    generate_->setFixedHeight(52);
    connect(generate_, &QPushButton::clicked, this, &PrintBarcodeScreen::generateAndPrint);
    bottomLine->addWidget(generate_);
    generate_->hide();
    column->addWidget(bottom);

    area_ = new AsyncView(body, this);
    area_->setObjectName(QStringLiteral("barcodeArea"));
    layout->addWidget(area_, 1);

    // `setQuery` resets the model, so the copies editors are set again on the new rows.
    connect(search_, &QLineEdit::textChanged, this, [this](const QString& query) {
        model_->setQuery(query);
        syncCopiesEditors();
    });
    connect(model_, &BarcodeProductModel::selectionChanged, this, &PrintBarcodeScreen::selectionChanged);
    // The observer is kept in a member; each change in the products provider re-runs
    // `showProducts`.
    productsObserver_ = scope.productsProvider().observe(this, [this] { showProducts(); });
    showProducts();
    // This sets the counter text and hides the buttons before any product is chosen.
    selectionChanged();
    setFocusProxy(search_);
}

PrintBarcodeScreen::~PrintBarcodeScreen() = default;

void PrintBarcodeScreen::setPrintPreview(PrintPreview* preview)
{
    // A null preview restores the screen's own one.
    preview_ = preview ? preview : ownPreview_.get();
}

void PrintBarcodeScreen::showProducts()
{
    const auto& state = scope.productsProvider().state();
    // Until `follow` reports the products ready, the model keeps what it had.
    if (!area_->follow(state))
        return;
    model_->setProducts(*state.value);
    syncCopiesEditors();
    // The warning depends on `selectedInListOrder`, which depends on the product list just
    // replaced.
    updateBarsWarning();
}

void PrintBarcodeScreen::toggleProduct(const QString& productId)
{
    // `copiesTexts_` is updated before the model because `toggle` emits `selectionChanged`
    // synchronously. The editor that `syncCopiesEditors` builds must then find "1" for a new
    // choice.
    if (model_->isSelected(productId))
        copiesTexts_.remove(productId);
    else
        copiesTexts_.insert(productId, QStringLiteral("1"));
    model_->toggle(productId);
}

void PrintBarcodeScreen::selectionChanged()
{
    const int count = model_->selectedCount();
    selectedCount_->setText(count > 0 ? QStringLiteral("%1 product(s) selected").arg(count)
                                      : QStringLiteral("No products selected"));
    clearAll_->setVisible(count > 0);
    barAction_->setVisible(count > 0);
    // Example: three chosen products give "PDF (3)"; the accessible name repeats the visible text.
    barAction_->setText(QStringLiteral("PDF (%1)").arg(count));
    barAction_->setAccessibleName(barAction_->text());
    generate_->setVisible(count > 0);
    generate_->setText(generateText(count));
    syncCopiesEditors();
    updateBarsWarning();
}

void PrintBarcodeScreen::updateBarsWarning()
{
    // Said before the print dialog opens, while the page size can still change.
    const QString text = tooFineText(LabelSheet::tooFineToScan(labelProducts(), effectivePageSize()));
    barsWarning_->setText(text);
    barsWarning_->setAccessibleName(text);
    barsWarning_->setVisible(!text.isEmpty());
}

QWidget* PrintBarcodeScreen::copiesEditor(const QModelIndex& index)
{
    const QString productId = model_->productAt(index.row()).id;
    // The holder is created without a parent; `setIndexWidget` reparents it into the view. The
    // event filter catches taps on its free space.
    auto* holder = new QWidget();
    holder->setObjectName(QStringLiteral("copiesRow"));
    holder->installEventFilter(this);
    holder->setProperty("productId", productId);
    // The editor covers the row; its field stands at the right, in the room the delegate leaves.
    const bool hasCode = !index.data(BarcodeProductModel::CodeValueRole).toString().isEmpty();
    auto* line = new QHBoxLayout(holder);
    // Example: with a code, the right margin is 92 px, so the field ends just before the QR box.
    // The delegate keeps 250 px free to the left of that margin.
    line->setContentsMargins(0, 0, BarcodeProductDelegate::copiesRightInset(hasCode), 0);
    line->setSpacing(8);
    line->addStretch(1);
    // `copiesTexts_` keeps the raw text, while the model keeps the last valid number. A "0" typed
    // earlier reappears as "0", while the model still prints the previous copies.
    auto* field = new QLineEdit(copiesTexts_.value(productId, QStringLiteral("1")), holder);
    field->setObjectName(QStringLiteral("copiesField"));
    field->setFixedWidth(72);
    field->setInputMethodHints(Qt::ImhDigitsOnly);
    auto* before = new QLabel(QStringLiteral("Qty to print:"), holder);
    before->setBuddy(field);
    field->setAccessibleName(QStringLiteral("Qty to print"));
    line->addWidget(before);
    line->addWidget(field);
    line->addWidget(new QLabel(QStringLiteral("label(s)"), holder));
    // `textEdited` fires only for user edits, so filling the field programmatically does not write
    // back.
    connect(field, &QLineEdit::textEdited, this, [this, productId](const QString& text) {
        copiesTexts_.insert(productId, text);
        model_->setCopiesText(productId, text);
    });
    return holder;
}

void PrintBarcodeScreen::syncCopiesEditors()
{
    // Only chosen rows hold a copies field; the view owns and deletes the others' widgets.
    for (int row = 0; row < model_->rowCount(); ++row) {
        const QModelIndex index = model_->index(row);
        const QString id = model_->productAt(row).id;
        const bool chosen = model_->isSelected(id);
        QWidget* current = list_->indexWidget(index);
        if (chosen && !current)
            list_->setIndexWidget(index, copiesEditor(index));
        else if (!chosen && current) {
            list_->setIndexWidget(index, nullptr); // deletes it later
            // Hiding and detaching at once stops the old editor from covering the row before its
            // deferred deletion.
            current->hide();
            current->setParent(nullptr);
        }
    }
    // A fresh layout pass gives newly set editors their geometry over their rows.
    list_->doItemsLayout();
}

bool PrintBarcodeScreen::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == list_ && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        // Space, Return and Enter toggle the current row and are consumed, so the view does not
        // also act on them.
        if ((key == Qt::Key_Space || key == Qt::Key_Return || key == Qt::Key_Enter) && list_->currentIndex().isValid()) {
            toggleProduct(model_->productAt(list_->currentIndex().row()).id);
            return true;
        }
    }
    // A tap on a chosen row's free space (its copies editor covers the row) toggles it too.
    if (watched->objectName() == QLatin1String("copiesRow") && event->type() == QEvent::MouseButtonRelease
        && static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
        const QString id = watched->property("productId").toString();
        // The toggle is queued because unchoosing the row takes this very holder off the row while
        // its release event is still being delivered.
        QMetaObject::invokeMethod(this, [this, id] { toggleProduct(id); }, Qt::QueuedConnection);
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

QSizeF PrintBarcodeScreen::effectivePageSize() const
{
    // The page size is read from the widgets at call time, so custom texts typed since the last
    // change are included.
    return LabelPageSize::pageSize(pageSize_->currentIndex(), customWidth_->text(), customHeight_->text());
}

QList<LabelProduct> PrintBarcodeScreen::labelProducts() const
{
    QList<LabelProduct> labels;
    // Copies come from the model, so the last valid number is used even if the field now shows
    // invalid text.
    for (const auto& [product, copies] : model_->selectedInListOrder())
        labels.append({product.name, ProductCode::codeValue(product), ProductCode::barText(product), copies});
    return labels;
}

void PrintBarcodeScreen::generateAndPrint()
{
    // Nothing opens when no chosen product is in the current list.
    if (labelProducts().isEmpty())
        return;
    // The QPointer lets the callback notice if the screen is destroyed before the preview paints.
    QPointer<PrintBarcodeScreen> self(this);
    preview_->show(this, QStringLiteral("Barcodes"), effectivePageSize(),
                   [self](QPagedPaintDevice& device, const QSizeF& pageSize) {
                       // The labels are rebuilt when painting, so they reflect the selection and
                       // copies at that moment, on the page size the preview passes in.
                       if (self)
                           LabelSheet::paint(device, pageSize, self->labelProducts());
                   });
}
