/*
 * Builds the screen that adds a product or edits an existing one, and runs its save and delete
 * flows through the Catalogue extension. A ProductForm held in values fills the fields once
 * (fillFields) and is read back with the fields' text by form(); the unit choice, category id and
 * photos live only in values. Saving is a chain of asynchronous steps: field checks, a
 * duplicate-name check, the SKU checked or generated, the barcode checked or generated, then add
 * or edit, with any failure ending in failSave. saving_ and deleting_ keep the two flows from
 * running at once, and the screen leaves by popping the navigator only while it is the current
 * route.
 */
#include "screens/inventory/add_edit_product_screen.h"

#include "core/ui/field_error.h"
#include "core/state/when_ready.h"
#include "core/theme/app_theme.h"
#include "core/ui/async_view.h"
#include "core/ui/bottom_sheet.h"
#include "core/ui/card.h"
#include "core/ui/combo_label.h"
#include "core/ui/confirm_dialog.h"
#include "core/ui/message_bar.h"
#include "core/ui/navigator.h"
#include "core/ui/tab_order.h"
#include "core/ui/top_bar.h"
#include "core/ui/unreadable_marks.h"
#include "services/picture_store.h"
#include "platform/image_picker.h"
#include "providers/catalogue.h"
#include "providers/provider_scope.h"
#include "rules/unreadable_product.h"
#include "screens/inventory/product_code_card.h"
#include "screens/inventory/product_photo_strip.h"
#include "core/ui/affix_line_edit.h"
#include "core/ui/busy_button.h"
#include "core/ui/material_icon.h"
#include "screens/scanner/barcode_scanner_screen.h"
#include "core/ui/record_form.h"

#include <QComboBox>
#include <type_traits>
#include <QCompleter>
#include <QDebug>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QStackedWidget>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// References into the theme object returned by AppTheme::active() when this file's statics are
// initialised.
const QColor& destructiveRed = AppTheme::active().accents.danger;
const QColor& disableOrange = AppTheme::active().accents.caution;
// How long, in milliseconds, the duplicate name, SKU or barcode messages stay shown.
constexpr int duplicateMessageMs = 4000;

QLabel* fieldLabel(const QString& text, QWidget* parent)
{
    auto* label = new QLabel(text, parent);
    label->setProperty("role", "fieldLabel");
    return label;
}

template <typename Field>
Field* makeField(const QString& objectName, const QString& accessible, QWidget* parent)
{
    auto* field = new Field(parent);
    field->setObjectName(objectName);
    // Combo boxes get their accessible name through nameComboAfterLabel; every other field type
    // gets the plain name.
    if constexpr (std::is_same_v<Field, QComboBox>)
        nameComboAfterLabel(field, accessible);
    else
        field->setAccessibleName(accessible);
    return field;
}

QLabel* errorLabel(const QString& objectName, QWidget* parent)
{
    auto* label = new QLabel(parent);
    label->setObjectName(objectName);
    // The colour is worked out from the theme handed to the callback, through readableInk against
    // destructiveRed.
    AppTheme::followSheet(label, [=](const ThemeData& t) { return QStringLiteral("color: %1;").arg(AppTheme::readableInk(t, destructiveRed).name()); });
    // Hidden at first, so a field with no error keeps no empty line under it.
    label->hide();
    return label;
}

// A labelled field, with its help text or error line under it.
QWidget* labelled(const QString& label, QWidget* field, QWidget* parent, const QString& help = {}, QLabel* error = nullptr)
{
    auto* box = new QWidget(parent);
    auto* column = new QVBoxLayout(box);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(4);
    auto* title = fieldLabel(label, box);
    // The buddy lets the label's mnemonic move focus to the field.
    title->setBuddy(field);
    column->addWidget(title);
    column->addWidget(field);
    // Order under the title: field, then error line, then help text.
    if (error)
        column->addWidget(error);
    if (!help.isEmpty()) {
        auto* helpLabel = new QLabel(help, box);
        helpLabel->setProperty("role", "secondaryText");
        column->addWidget(helpLabel);
    }
    return box;
}

QWidget* pair(QWidget* left, QWidget* right, QWidget* parent)
{
    auto* box = new QWidget(parent);
    auto* row = new QHBoxLayout(box);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(12);
    // Equal stretch gives the two columns half the row each; top alignment keeps a column with an
    // error line from pushing the other down.
    row->addWidget(left, 1, Qt::AlignTop);
    row->addWidget(right, 1, Qt::AlignTop);
    return box;
}

Card* titledCard(const QString& title, QWidget* parent)
{
    auto* card = new Card(parent);
    card->setAccessibleName(title);
    auto* heading = new QLabel(title, card);
    QFont font = AppTheme::active().font(TextStyle::TitleMedium);
    font.setWeight(QFont::DemiBold);
    heading->setFont(font);
    card->contentLayout()->setSpacing(12);
    card->contentLayout()->addWidget(heading);
    return card;
}

} // namespace

AddEditProductScreen::AddEditProductScreen(ProviderScope& scope, Navigator& navigator, std::optional<Product> product,
                                           QWidget* parent)
    : QWidget(parent)
    , scope(scope)
    , navigator(navigator)
    , existing(std::move(product))
{
    setObjectName(QStringLiteral("addEditProductScreen"));
    // A new product starts from a default ProductForm; an existing one is copied into editable
    // text values.
    if (existing)
        values = ProductForm::fromProduct(*existing);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    bar = new TopBar(existing ? QStringLiteral("Edit Product") : QStringLiteral("Add Product"), this);
    if (existing) {
        // Only an existing product has anything to delete or disable.
        deleteButton = new QToolButton;
        deleteButton->setObjectName(QStringLiteral("deleteProductButton"));
        deleteButton->setIcon(MaterialIcon::icon(QStringLiteral("delete"), MaterialIcon::Variant::Outlined, 22, destructiveRed));
        deleteButton->setIconSize(QSize(22, 22));
        deleteButton->setAutoRaise(true);
        deleteButton->setToolTip(QStringLiteral("Delete / Disable"));
        deleteButton->setAccessibleName(QStringLiteral("Delete / Disable"));
        connect(deleteButton, &QToolButton::clicked, this, &AddEditProductScreen::deleteOrDisable);
        bar->addAction(deleteButton);
    }
    // The bar's save action also has a window-wide shortcut; both it and the button below end in
    // save().
    saveAction = RecordForm::addTextSaveAction(bar, this, [this] { save(); }, Qt::WindowShortcut);
    layout->addWidget(bar);

    auto* scroll = new QScrollArea(this);
    scroll->setObjectName(QStringLiteral("productForm"));
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    // The page has no parent yet; setWidget on the scroll area takes it.
    auto* page = new QWidget;
    auto* column = new QVBoxLayout(page);
    column->setContentsMargins(16, 16, 16, 24);
    column->setSpacing(16);

    photoStrip = new ProductPhotoStrip(page);
    connect(photoStrip, &ProductPhotoStrip::addRequested, this, &AddEditProductScreen::pickImage);
    connect(photoStrip, &ProductPhotoStrip::removeRequested, this, &AddEditProductScreen::removeImage);
    column->addWidget(photoStrip);
    column->addWidget(buildDetailsCard());
    column->addWidget(buildIdentificationCard());
    column->addWidget(buildAlertsCard());
    if (existing) {
        // The code card shows an existing product's codes, so it exists only when editing.
        codeCard = new ProductCodeCard(*existing, page);
        column->addWidget(codeCard);
    }
    saveButton = new BusyButton(existing ? QStringLiteral("Update Product") : QStringLiteral("Add Product"), page);
    saveButton->setObjectName(QStringLiteral("saveProductButton"));
    saveButton->setFixedHeight(52);
    connect(saveButton, &QPushButton::clicked, this, &AddEditProductScreen::save);
    column->addWidget(saveButton);
    column->addStretch(1);

    scroll->setWidget(RecordForm::centred(page));
    layout->addWidget(scroll, 1);

    // fillFields needs every field built, and markUnreadableFields runs after it so it can empty
    // and mark the fields it names.
    fillFields();
    markUnreadableFields();
    // The observer rebuilds the list on each change; the direct call shows the current state
    // without waiting for one.
    categoriesObserver = scope.categoriesProvider().observe(this, [this] { showCategories(); });
    showCategories();
    // Each scan button after its code field, not after both.
    TabOrder::followLayout(this);
    // The first refused field is found in checkFields, but here the name field is simply given
    // focus first.
    nameField->setFocus();
}

AddEditProductScreen::~AddEditProductScreen() = default;

void AddEditProductScreen::setShareService(ShareService* share)
{
    share_ = share;
    // The code card exists only when editing, so a new product only stores the service.
    if (codeCard)
        codeCard->setShareService(share);
}

QWidget* AddEditProductScreen::buildDetailsCard()
{
    Card* card = titledCard(QStringLiteral("Product Details"), nullptr);
    QVBoxLayout* column = card->contentLayout();
    nameField = makeField<QLineEdit>(QStringLiteral("nameField"), QStringLiteral("Product Name"), card);
    nameError = errorLabel(QStringLiteral("nameError"), card);
    column->addWidget(labelled(QStringLiteral("Product Name *"), nameField, card, {}, nameError));

    priceField = makeField<AffixLineEdit>(QStringLiteral("priceField"), QStringLiteral("Sell Price"), card);
    priceField->setPrefix(QStringLiteral("₹ "));
    // These hints only shape on-screen keyboards; they do not stop other text, which checkFields
    // refuses.
    priceField->setInputMethodHints(Qt::ImhFormattedNumbersOnly);
    priceError = errorLabel(QStringLiteral("priceError"), card);
    buyPriceField = makeField<AffixLineEdit>(QStringLiteral("buyPriceField"), QStringLiteral("Buy Price"), card);
    buyPriceField->setPrefix(QStringLiteral("₹ "));
    buyPriceField->setInputMethodHints(Qt::ImhFormattedNumbersOnly);
    buyPriceError = errorLabel(QStringLiteral("buyPriceError"), card);
    column->addWidget(pair(labelled(QStringLiteral("Sell Price *"), priceField, card, QStringLiteral("Selling price"), priceError),
                           labelled(QStringLiteral("Buy Price"), buyPriceField, card, QStringLiteral("Cost price"), buyPriceError), card));

    stockField = makeField<QLineEdit>(QStringLiteral("stockField"), QStringLiteral("Stock"), card);
    stockField->setInputMethodHints(Qt::ImhFormattedNumbersOnly);
    dimensionsField = makeField<QLineEdit>(QStringLiteral("dimensionsField"), QStringLiteral("Dimensions"), card);
    dimensionsField->setPlaceholderText(QStringLiteral("e.g. 10x5x2 cm"));
    stockError = errorLabel(QStringLiteral("stockError"), card);
    column->addWidget(pair(labelled(QStringLiteral("Stock"), stockField, card, {}, stockError),
                           labelled(QStringLiteral("Dimensions"), dimensionsField, card), card));

    gstField = makeField<AffixLineEdit>(QStringLiteral("gstField"), QStringLiteral("GST %"), card);
    gstField->setSuffix(QStringLiteral("%"));
    gstField->setInputMethodHints(Qt::ImhFormattedNumbersOnly);
    gstError = errorLabel(QStringLiteral("gstError"), card);
    column->addWidget(labelled(QStringLiteral("GST %"), gstField, card, QStringLiteral("Per-item GST rate"), gstError));

    descriptionField = makeField<QPlainTextEdit>(QStringLiteral("descriptionField"), QStringLiteral("Description"), card);
    descriptionField->setTabChangesFocus(true);
    // Three lines of text plus 20 pixels of frame and margin.
    descriptionField->setFixedHeight(descriptionField->fontMetrics().lineSpacing() * 3 + 20);
    column->addWidget(labelled(QStringLiteral("Description"), descriptionField, card));

    warrantyField = makeField<QLineEdit>(QStringLiteral("warrantyField"), QStringLiteral("Warranty"), card);
    warrantyField->setPlaceholderText(QStringLiteral("e.g. 1 year, 6 months, No warranty"));
    column->addWidget(labelled(QStringLiteral("Warranty"), warrantyField, card));

    unitBox = makeField<QComboBox>(QStringLiteral("unitBox"), QStringLiteral("Unit"), card);
    unitBox->addItems(ProductForm::units());
    customUnitField = makeField<QLineEdit>(QStringLiteral("customUnitField"), QStringLiteral("Custom Unit"), card);
    auto* customUnitBox = labelled(QStringLiteral("Custom Unit"), customUnitField, card);
    auto* unitRow = pair(labelled(QStringLiteral("Unit"), unitBox, card), customUnitBox, card);
    column->addWidget(unitRow);
    // activated fires only on a user's pick, so programmatic index changes leave values alone.
    connect(unitBox, &QComboBox::activated, this, [this, customUnitBox](int row) {
        const QString entry = unitBox->itemText(row);
        // Picking the custom entry shows the custom unit field; any other entry hides it.
        values.customUnit = entry == ProductForm::customEntry();
        values.unit = entry;
        customUnitBox->setVisible(values.customUnit);
    });
    customUnitBox->setProperty("customUnitBox", true);

    // Pages: 0 a spinner while categories load, 1 the combo box, 2 an empty widget when there is
    // no list; showCategories picks one.
    categoryPlace = new QStackedWidget(card);
    categoryPlace->addWidget(new Spinner(categoryPlace, 20));
    categoryBox = makeField<QComboBox>(QStringLiteral("categoryBox"), QStringLiteral("Category"), categoryPlace);
    categoryBox->setEditable(true);
    // Typed text never becomes a new item; completion matches any part of a name, ignoring case.
    categoryBox->setInsertPolicy(QComboBox::NoInsert);
    categoryBox->completer()->setCompletionMode(QCompleter::PopupCompletion);
    categoryBox->completer()->setFilterMode(Qt::MatchContains);
    categoryBox->completer()->setCaseSensitivity(Qt::CaseInsensitive);
    categoryPlace->addWidget(categoryBox);
    categoryPlace->addWidget(new QWidget(categoryPlace));
    // Fixed to the combo's height so switching to and from the spinner does not move the card's
    // layout.
    categoryPlace->setFixedHeight(categoryBox->sizeHint().height());
    column->addWidget(labelled(QStringLiteral("Category"), categoryPlace, card));
    connect(categoryBox, &QComboBox::activated, this, [this](int row) {
        // Item data is the category id; the "None" entry carries an empty string.
        values.categoryId = categoryBox->itemData(row).toString();
        // Once the user picks, the default category read later in showEvent no longer overrides
        // the choice.
        categoryTouched = true;
    });
    // Typed text that names no entry goes back to the chosen one.
    connect(categoryBox->lineEdit(), &QLineEdit::editingFinished, this, [this] {
        // If the kept id names no entry, row is -1 and the typed text is left as is.
        const int row = categoryBox->findData(values.categoryId);
        if (row >= 0 && categoryBox->currentText() != categoryBox->itemText(row))
            categoryBox->setCurrentIndex(row);
    });
    return card;
}

QWidget* AddEditProductScreen::buildIdentificationCard()
{
    Card* card = titledCard(QStringLiteral("Identification (optional)"), nullptr);
    // Wraps a code field in a row with its own scan button.
    const auto withScan = [this, card](QLineEdit* field, const QString& objectName, const QString& tip) {
        auto* box = new QWidget(card);
        auto* row = new QHBoxLayout(box);
        row->setContentsMargins(0, 0, 0, 0);
        row->setSpacing(6);
        row->addWidget(field, 1);
        auto* scan = new QToolButton(box);
        scan->setObjectName(objectName);
        scan->setIcon(MaterialIcon::icon(QStringLiteral("qr_code_scanner"), MaterialIcon::Variant::Outlined, 22, &ThemeData::primaryInk));
        scan->setIconSize(QSize(22, 22));
        scan->setAutoRaise(true);
        scan->setToolTip(tip);
        scan->setAccessibleName(tip);
        // Each button scans into the field it sits beside.
        connect(scan, &QToolButton::clicked, this, [this, field] { scanBarcode(field); });
        row->addWidget(scan);
        return box;
    };
    skuField = makeField<QLineEdit>(QStringLiteral("skuField"), QStringLiteral("SKU"), card);
    barcodeField = makeField<QLineEdit>(QStringLiteral("barcodeField"), QStringLiteral("Barcode"), card);
    barcodeField->setInputMethodHints(Qt::ImhDigitsOnly);
    card->contentLayout()->addWidget(
        labelled(QStringLiteral("SKU"), withScan(skuField, QStringLiteral("scanSkuButton"), QStringLiteral("Scan SKU")), card));
    card->contentLayout()->addWidget(labelled(
        QStringLiteral("Barcode"), withScan(barcodeField, QStringLiteral("scanBarcodeButton"), QStringLiteral("Scan Barcode")),
        card));
    return card;
}

QWidget* AddEditProductScreen::buildAlertsCard()
{
    Card* card = titledCard(QStringLiteral("Stock Alerts (optional)"), nullptr);
    auto* line = new QLabel(QStringLiteral("Alert when stock falls below minimum"), card);
    line->setProperty("role", "secondaryText");
    card->contentLayout()->addWidget(line);
    minStockField = makeField<QLineEdit>(QStringLiteral("minStockField"), QStringLiteral("Min Stock"), card);
    maxStockField = makeField<QLineEdit>(QStringLiteral("maxStockField"), QStringLiteral("Max Stock"), card);
    minStockField->setInputMethodHints(Qt::ImhFormattedNumbersOnly);
    maxStockField->setInputMethodHints(Qt::ImhFormattedNumbersOnly);
    card->contentLayout()->addWidget(pair(labelled(QStringLiteral("Min Stock"), minStockField, card),
                                          labelled(QStringLiteral("Max Stock"), maxStockField, card), card));
    return card;
}

void AddEditProductScreen::fillFields()
{
    nameField->setText(values.name);
    priceField->setText(values.price);
    buyPriceField->setText(values.buyPrice);
    stockField->setText(values.stock);
    dimensionsField->setText(values.dimensions);
    gstField->setText(values.gst);
    descriptionField->setPlainText(values.description);
    warrantyField->setText(values.warranty);
    skuField->setText(values.sku);
    barcodeField->setText(values.barcode);
    minStockField->setText(values.minStock);
    maxStockField->setText(values.maxStock);
    customUnitField->setText(values.customUnitText);
    // The unit box and the custom unit field's visibility follow values, not the fields.
    setUnitEntry(values.unit);
    photoStrip->setPhotos(values.photos);
}

// A stored value the list could not read: its field starts empty and marked "Unreadable", until
// the owner types the value that saving stores.
void AddEditProductScreen::markUnreadableFields()
{
    if (!existing)
        return;
    // Maps each stored column name to its field and, where one exists, its error line; the unit
    // column maps to the custom unit field.
    UnreadableMarks::show(existing->unreadableColumns, {
        {QStringLiteral("name"), nameField, nameError},
        {QStringLiteral("price"), priceField, priceError},
        {QStringLiteral("buy_price"), buyPriceField, buyPriceError},
        {QStringLiteral("stock"), stockField, stockError},
        {QStringLiteral("gst_percent"), gstField, gstError},
        {QStringLiteral("min_stock"), minStockField, nullptr},
        {QStringLiteral("max_stock"), maxStockField, nullptr},
        {QStringLiteral("sku"), skuField, nullptr},
        {QStringLiteral("barcode"), barcodeField, nullptr},
        {QStringLiteral("dimensions"), dimensionsField, nullptr},
        {QStringLiteral("warranty_info"), warrantyField, nullptr},
        {QStringLiteral("unit"), customUnitField, nullptr},
    });
}

void AddEditProductScreen::setUnitEntry(const QString& entry)
{
    // An entry not in the list gives indexOf -1, so the box falls back to the first unit.
    unitBox->setCurrentIndex(std::max(0, int(ProductForm::units().indexOf(entry))));
    // The custom unit field sits inside the box made by labelled, so hiding that box hides its
    // title too.
    if (QWidget* box = customUnitField->parentWidget())
        box->setVisible(values.customUnit);
}

ProductForm AddEditProductScreen::form() const
{
    // Starts from values so the unit, category and photos, which have no text field, carry over.
    ProductForm current = values;
    current.name = nameField->text();
    current.price = priceField->text();
    current.buyPrice = buyPriceField->text();
    current.stock = stockField->text();
    current.dimensions = dimensionsField->text();
    current.gst = gstField->text();
    current.description = descriptionField->toPlainText();
    current.warranty = warrantyField->text();
    current.sku = skuField->text();
    current.barcode = barcodeField->text();
    current.minStock = minStockField->text();
    current.maxStock = maxStockField->text();
    current.customUnitText = customUnitField->text();
    return current;
}

void AddEditProductScreen::showCategories()
{
    const auto& state = scope.categoriesProvider().state();
    // The spinner only shows while loading with no earlier list; a reload keeps showing the old
    // list.
    if (state.isLoading() && !state.value) {
        categoryPlace->setCurrentIndex(0);
        return;
    }
    // Not loading and no list: the empty page, with no combo box.
    if (!state.value) {
        categoryPlace->setCurrentIndex(2);
        return;
    }
    // Rebuilt from scratch on each change, with "None" always first.
    categoryBox->clear();
    categoryBox->addItem(QStringLiteral("None"), QString());
    for (const Category& category : *state.value)
        categoryBox->addItem(category.name, category.id);
    // An id that matches no category (a deleted default) shows as "None" but is kept.
    categoryBox->setCurrentIndex(std::max(0, categoryBox->findData(values.categoryId)));
    categoryPlace->setCurrentIndex(1);
}

void AddEditProductScreen::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    if (shownOnce)
        return;
    shownOnce = true;
    // The first keystroke belongs to the name (after the navigator has placed its focus).
    QTimer::singleShot(0, nameField, [field = nameField] { field->setFocus(Qt::OtherFocusReason); });
    // Editing keeps the product's own category, so only a new product waits for the default.
    if (existing)
        return;
    // A new product starts in the default category once the preference has been read, unless
    // a category was chosen meanwhile.
    whenReady(this, scope.defaultCategoryProvider().future(), [this](const QString& id) {
        // An empty id means no default category is set.
        if (id.isEmpty() || categoryTouched)
            return;
        values.categoryId = id;
        showCategories();
    });
}

void AddEditProductScreen::setSaving(bool saving)
{
    saving_ = saving;
    saveButton->setBusy(saving);
    // The button and the bar's save action are disabled together so neither starts a second save.
    saveButton->setEnabled(!saving);
    saveAction->setEnabled(!saving);
    // Delete stays off while either flow is running.
    if (deleteButton)
        deleteButton->setEnabled(!saving && !deleting_);
}

void AddEditProductScreen::setDeleting(bool deleting)
{
    deleting_ = deleting;
    if (deleteButton)
        deleteButton->setEnabled(!deleting && !saving_);
}

bool AddEditProductScreen::checkFields()
{
    const ProductForm current = form();
    // In the order shown; the first refused field takes the focus.
    const struct {
        QWidget* field;
        QLabel* line;
        QString message;
    } checks[] = {
        {nameField, nameError, current.nameError()},
        {priceField, priceError, current.priceError()},
        {buyPriceField, buyPriceError, current.buyPriceError()},
        {stockField, stockError, current.stockError()},
        {gstField, gstError, current.gstError()},
    };
    QWidget* first = nullptr;
    for (const auto& check : checks) {
        // Called for every field, even valid ones, so errors from an earlier attempt are cleared.
        FieldError::show(check.field, check.line, check.message);
        if (!first && !check.message.isEmpty())
            first = check.field;
    }
    if (!first)
        return true;
    first->setFocus();
    // The scroll area is found by the object name set in the constructor; 50 and 80 are the
    // margins kept around the field.
    if (auto* scroll = findChild<QScrollArea*>(QStringLiteral("productForm")))
        scroll->ensureWidgetVisible(first, 50, 80);
    return false;
}

void AddEditProductScreen::failSave(const QString& message)
{
    qWarning() << "Saving a product failed:" << message;
    setSaving(false);
    MessageBar::show(this, QStringLiteral("Save failed: ") + message);
}

void AddEditProductScreen::save()
{
    // A second save, or a save during delete, is ignored until the first flow ends.
    if (saving_ || deleting_)
        return;
    if (!checkFields())
        return;
    setSaving(true);
    const QString name = nameField->text().trimmed();
    // When editing, the product's own id is passed so its current name does not count as a
    // duplicate.
    const std::optional<QString> own = existing ? std::optional<QString>(existing->id) : std::nullopt;
    whenReady(
        this, scope.extension<Catalogue>().isDuplicateName(name, own),
        [this, name](bool duplicate) {
            if (duplicate) {
                MessageBar::show(this, QStringLiteral("A product with this name already exists"), duplicateMessageMs);
                setSaving(false);
                return;
            }
            // The trimmed name goes on because a missing SKU is generated from it.
            saveCheckSku(name);
        },
        [this](const QString& error) { failSave(error); });
}

void AddEditProductScreen::saveCheckSku(QString name)
{
    const QString sku = skuField->text().trimmed();
    Catalogue& catalogue = scope.extension<Catalogue>();
    // An empty SKU is generated from the name and written back, so the user sees what was stored.
    if (sku.isEmpty()) {
        whenReady(
            this, catalogue.generateUniqueSku(name),
            [this](const QString& generated) {
                skuField->setText(generated);
                // The generated SKU is passed on directly, not read back from the field.
                saveCheckBarcode(generated);
            },
            [this](const QString& error) { failSave(error); });
        return;
    }
    // Same own-id rule as the name check: the product's own SKU is not a duplicate.
    const std::optional<QString> own = existing ? std::optional<QString>(existing->id) : std::nullopt;
    whenReady(
        this, catalogue.isDuplicateSku(sku, own),
        [this, sku](bool duplicate) {
            if (duplicate) {
                MessageBar::show(this, QStringLiteral("This SKU is already used by another product"), duplicateMessageMs);
                setSaving(false);
                return;
            }
            // Each step passes on the values it checked, so the chain never re-reads a field that
            // may have changed.
            saveCheckBarcode(sku);
        },
        [this](const QString& error) { failSave(error); });
}

void AddEditProductScreen::saveCheckBarcode(QString sku)
{
    const QString barcode = barcodeField->text().trimmed();
    Catalogue& catalogue = scope.extension<Catalogue>();
    // An empty barcode is generated and written back into its field, as with the SKU.
    if (barcode.isEmpty()) {
        whenReady(
            this, catalogue.generateUniqueBarcode(),
            [this, sku](const QString& generated) {
                barcodeField->setText(generated);
                saveStore(sku, generated);
            },
            [this](const QString& error) { failSave(error); });
        return;
    }
    // The product's own barcode does not count as a duplicate when editing.
    const std::optional<QString> own = existing ? std::optional<QString>(existing->id) : std::nullopt;
    whenReady(
        this, catalogue.isDuplicateBarcode(barcode, own),
        [this, sku, barcode](bool duplicate) {
            if (duplicate) {
                MessageBar::show(this, QStringLiteral("This barcode is already used by another product"),
                                 duplicateMessageMs);
                setSaving(false);
                return;
            }
            saveStore(sku, barcode);
        },
        [this](const QString& error) { failSave(error); });
}

void AddEditProductScreen::saveStore(QString sku, QString barcode)
{
    // The SKU and barcode as checked, whatever the fields were given meanwhile.
    ProductForm entered = form();
    // form() is read again here, so text edited during the checks is stored for every other field.
    entered.sku = std::move(sku);
    entered.barcode = std::move(barcode);
    Catalogue& catalogue = scope.extension<Catalogue>();
    // An existing product is edited in place; otherwise a new one is added.
    QFuture<void> stored = existing ? catalogue.editProduct(*existing, std::move(entered))
                                    : catalogue.addProduct(std::move(entered));
    whenReady(
        this, stored,
        [this] {
            // The busy state is cleared before leaving, in case the screen stays on because it is
            // no longer the current route.
            setSaving(false);
            close();
        },
        [this](const QString& error) { failSave(error); });
}

void AddEditProductScreen::close()
{
    // Pops only when this screen is on top; otherwise the navigator is left alone.
    if (navigator.currentRoute() == this)
        navigator.pop();
}

void AddEditProductScreen::deleteOrDisable()
{
    // Only an existing product can be deleted, and never while a delete or save is already
    // running.
    if (!existing || deleting_ || saving_)
        return;
    setDeleting(true);
    // Copied out because the lambdas below may run after existing has been read again.
    const QString id = existing->id;
    const QString name = existing->name;
    whenReady(
        this, scope.extension<Catalogue>().isLinkedToTransaction(id),
        [this, id, name](bool linked) {
            // A product used in invoices can only be disabled; one that is not is offered
            // permanent deletion.
            const QString text =
                linked ? QStringLiteral("\"%1\" is used in invoices and cannot be permanently deleted.\n\n"
                                        "Disable it instead? Disabled products won't appear in new invoices.")
                             .arg(name)
                       : QStringLiteral("Permanently delete \"%1\"? This cannot be undone.").arg(name);
            ConfirmDialog::ask(this, QStringLiteral("Delete Product"), text,
                               linked ? QStringLiteral("Disable") : QStringLiteral("Delete"),
                               linked ? disableOrange : destructiveRed, [this, id, linked](bool yes) {
                                   // Cancelling the dialog ends the delete flow and re-enables the
                                   // button.
                                   if (!yes) {
                                       setDeleting(false);
                                       return;
                                   }
                                   Catalogue& catalogue = scope.extension<Catalogue>();
                                   // The choice follows the linked check made before the dialog
                                   // opened.
                                   QFuture<void> done = linked ? catalogue.disableProduct(id)
                                                               : catalogue.removeProduct(id);
                                   whenReady(
                                       this, done,
                                       [this] {
                                           setDeleting(false);
                                           close();
                                       },
                                       [this](const QString& error) {
                                           qWarning() << "Deleting or disabling a product failed:" << error;
                                           setDeleting(false);
                                           MessageBar::show(this, QStringLiteral("Delete failed: ") + error);
                                       });
                               });
        },
        [this](const QString& error) {
            qWarning() << "Checking a product's invoices failed:" << error;
            setDeleting(false);
            MessageBar::show(this, QStringLiteral("Delete failed: ") + error);
        });
}

void AddEditProductScreen::pickImage()
{
    // A bottom sheet with one choice; any way of closing it other than accept adds no photo.
    auto* sheet = new BottomSheet(this);
    auto* content = new QWidget;
    auto* column = new QVBoxLayout(content);
    column->setContentsMargins(16, 16, 16, 16);
    auto* gallery = new QPushButton(QStringLiteral("Choose from Gallery"), content);
    gallery->setObjectName(QStringLiteral("chooseFromGalleryButton"));
    gallery->setProperty("variant", "text");
    gallery->setIcon(MaterialIcon::icon(QStringLiteral("image"), MaterialIcon::Variant::Outlined, 20, &ThemeData::primaryInk));
    column->addWidget(gallery);
    sheet->setContent(content);
    connect(gallery, &QPushButton::clicked, sheet, &BottomSheet::accept);
    connect(sheet, &BottomSheet::finished, this, [this, sheet](int result) {
        // Deleted later rather than now because this slot is running from the sheet's own signal.
        sheet->deleteLater();
        if (result != BottomSheet::Accepted)
            return;
        // A picker set from outside is used when present; otherwise a file-dialog picker is made
        // once and kept.
        if (!picker_ && !ownPicker_)
            ownPicker_ = std::make_unique<FileDialogImagePicker>();
        ImagePicker& picker = picker_ ? *picker_ : *ownPicker_;
        // Checked after the picker returns, since the screen may have been destroyed while it was
        // open.
        QPointer<AddEditProductScreen> self(this);
        const QString picked = picker.pickImage(this, ImagePicker::Source::Gallery, 70, 600);
        // An empty path means the user picked nothing.
        if (!self || picked.isEmpty())
            return;
        // The picked file is copied into the app's image store, and the copy's path is what the
        // product keeps.
        const PictureStore::CopyResult copy = PictureStore::copyIntoImages(picked);
        if (!copy.ok()) {
            qWarning() << "Photo not added:" << copy.error;
            MessageBar::show(this, QStringLiteral("Photo not added: ") + copy.error);
            return;
        }
        values.addPhoto(copy.path);
        photoStrip->setPhotos(values.photos);
        // Recomputed because the photo strip's widgets, and so the tab order, have changed.
        TabOrder::followLayout(this);
    });
    sheet->open();
}

void AddEditProductScreen::removeImage(int index)
{
    values.removePhoto(index);
    // The strip is refreshed from values, so its indices always match values.photos.
    photoStrip->setPhotos(values.photos);
    TabOrder::followLayout(this);
}

void AddEditProductScreen::scanBarcode(QLineEdit* field)
{
    // A scanner set from outside is used when present; otherwise a screen scanner is made once and
    // kept.
    if (!scanner_ && !ownScanner_)
        ownScanner_ = std::make_unique<ScreenBarcodeScanner>(
            navigator, ScannerLook{QStringLiteral("Scan Barcode / QR Code"), AppTheme::active().accents.onAccent, 2,
                                   QStringLiteral("Align barcode or QR code within the frame")});
    BarcodeScanner& scanner = scanner_ ? *scanner_ : *ownScanner_;
    // The field may be destroyed before the scan returns; the guarded pointer goes null then.
    QPointer<QLineEdit> target(field);
    scanner.scan(this, [target](const QString& code) {
        // An empty code is ignored, leaving the field's text as it was.
        if (target && !code.isEmpty()) {
            target->setText(code);
            target->setFocus();
        }
    });
}
