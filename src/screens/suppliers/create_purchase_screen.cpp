/*
 * Purchase entry screen. It has a supplier combo fed by the vendors provider, an items card whose
 * lines live in cart_ and show as PurchaseLineEditor rows, a summary with Paid Now and the payment
 * method, an inventory switch and notes. Picks and scans change cart_; rebuildLines,
 * updatePaidAmount and refreshTotals then redraw the lines, set Paid Now and update the totals.
 * submit checks the form and sends a PurchaseDraft to PartyAccounts::recordPurchase. saving_
 * blocks a second save and drives both save buttons until saveFinished leaves the screen or
 * saveFailed turns them back on. A preselected supplier and prefilled items are applied only after
 * the constructor returns.
 */
#include "screens/suppliers/create_purchase_screen.h"

#include "ui/theme/app_theme.h"
#include "core/state/when_ready.h"
#include "ui/kit/amount_field.h"
#include "ui/kit/card.h"
#include "ui/kit/combo_label.h"
#include "ui/kit/discard_guard.h"
#include "ui/kit/message_bar.h"
#include "ui/kit/navigator.h"
#include "ui/kit/save_shortcut.h"
#include "ui/kit/tab_order.h"
#include "ui/kit/top_bar.h"
#include "core/utils/formatters.h"
#include "core/utils/money.h"
#include "providers/party_accounts.h"
#include "providers/provider_scope.h"
#include "ui/kit/affix_line_edit.h"
#include "ui/kit/busy_button.h"
#include "screens/common/cart_editor_parts.h"
#include "ui/kit/line_editor_core.h"
#include "ui/kit/invoice_style.h"
#include "screens/suppliers/purchase_line_editor.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDebug>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QScrollArea>
#include <QStackedWidget>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// This reference is bound during static initialisation to the accent of the theme object that
// active() returned then.
const QColor& purchaseTotalInk = AppTheme::active().accents.outgoing;

// A card with its title in bold, an optional control at the right of the title row.
Card* sectionCard(const QString& objectName, const QString& title, QWidget* parent, QHBoxLayout** titleRow = nullptr)
{
    auto* card = new Card(parent);
    card->setObjectName(objectName);
    card->setAccessibleName(title);
    auto* row = new QHBoxLayout();
    auto* label = new QLabel(title, card);
    QFont font = label->font();
    font.setBold(true);
    label->setFont(font);
    // Stretch 1 lets the title take the free width, so controls added to the row later sit at its
    // right end.
    row->addWidget(label, 1);
    card->contentLayout()->addLayout(row);
    if (titleRow)
        *titleRow = row;
    return card;
}

QString bottomLabel(Money total)
{
    // The bottom button shows this text. refreshTotals rebuilds it on every change of total, and
    // the constructor starts it from an empty Money().
    return QStringLiteral("Record Purchase  ·  ") + formatCurrency(total);
}

} // namespace

CreatePurchaseScreen::CreatePurchaseScreen(ProviderScope& scope, Navigator& navigator, Options options, QWidget* parent)
    : QWidget(parent)
    , scope(scope)
    , navigator_(navigator)
    , options_(std::move(options))
    , productSource_(scope, navigator, 2)
{
    setObjectName(QStringLiteral("createPurchaseScreen"));
    setAttribute(Qt::WA_StyledBackground);

    auto* root = new QVBoxLayout(this);
    root->setContentsMargins(0, 0, 0, 0);
    root->setSpacing(0);
    auto* bar = new TopBar(QStringLiteral("Record Purchase"), this);
    appBarSave_ = new BusyButton(QStringLiteral("Save"));
    appBarSave_->setObjectName(QStringLiteral("appBarSaveButton"));
    appBarSave_->setProperty("variant", "text");
    appBarSave_->setStyleSheet(QStringLiteral("QPushButton { font-weight: 600; }"));
    // The app bar button, the bottom button and the shortcut all call submit, so all three pass
    // the same saving_ and empty-cart guards.
    connect(appBarSave_, &QPushButton::clicked, this, &CreatePurchaseScreen::submit);
    SaveShortcut::name(appBarSave_, QStringLiteral("Save"));
    SaveShortcut::install(this, [this] { submit(); });
    bar->addAction(appBarSave_);
    // Back goes through leave, which asks before discarding a non-empty cart.
    bar->setBackHandler([this] { leave(); });
    root->addWidget(bar);

    auto* column = new QWidget;
    auto* layout = new QVBoxLayout(column);
    layout->setContentsMargins(16, 16, 16, 80);
    layout->setSpacing(12);
    layout->addWidget(buildSupplierCard(column));
    layout->addWidget(buildItemsCard(column));
    summaryCard_ = buildSummaryCard(column);
    layout->addWidget(summaryCard_);
    layout->addWidget(buildStockCard(column));
    layout->addWidget(buildNotesCard(column));
    layout->addStretch(1);
    // The column is capped at 900 px and centred by equal stretches. Its stretch of 100 against 1
    // on each side lets it take nearly all the width below the cap.
    column->setMaximumWidth(900);
    auto* centre = new QWidget;
    auto* centreRow = new QHBoxLayout(centre);
    centreRow->setContentsMargins(0, 0, 0, 0);
    centreRow->addStretch(1);
    centreRow->addWidget(column, 100);
    centreRow->addStretch(1);
    auto* scroll = new QScrollArea(this);
    scroll->setObjectName(QStringLiteral("purchaseForm"));
    scroll->setAccessibleName(QStringLiteral("Record Purchase"));
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // Tab goes to the fields it holds and scrolls them into view; the area itself would be a
    // stop that shows no focus.
    scroll->setFocusPolicy(Qt::NoFocus);
    scroll->setWidget(centre);
    root->addWidget(scroll, 1);

    bottomBar_ = new QWidget(this);
    auto* footer = new QHBoxLayout(bottomBar_);
    footer->setContentsMargins(16, 8, 16, 16);
    // The bar starts with a zero total. refreshTotals hides it while the cart is empty.
    bottomSave_ = new BusyButton(bottomLabel(Money()), bottomBar_);
    bottomSave_->setObjectName(QStringLiteral("recordPurchaseButton"));
    bottomSave_->setMinimumHeight(48);
    bottomSave_->setStyleSheet(QStringLiteral("QPushButton { background: %1; color: %2; font-size: 15px; }"
                                              " QPushButton:disabled { background: %3; }")
                                   .arg(purchaseTotalInk.name(), AppTheme::css(AppTheme::active().accents.onAccent), AppTheme::css(AppTheme::active().accents.outgoingDisabled)));
    connect(bottomSave_, &QPushButton::clicked, this, &CreatePurchaseScreen::submit);
    footer->addWidget(bottomSave_);
    root->addWidget(bottomBar_);

    // Each observer re-runs its refresh whenever that provider changes. The categories observer
    // does nothing on change.
    vendorsObserver_ = scope.vendorsProvider().observe(this, [this] { refreshSuppliers(); });
    productsObserver_ = scope.productsProvider().observe(this, [this] { refreshProducts(); });
    categoriesObserver_ = scope.categoriesProvider().observe(this, [] {});

    // The first paint uses whatever the providers hold right now. Until vendors load, the supplier
    // stack shows the progress or error page.
    refreshSuppliers();
    refreshProducts();
    rebuildLines();
    refreshTotals();

    // The preselection and the prefill wait for the first load of their lists, so a supplier's
    // purchase is never filed under no supplier while the list is still loading.
    QTimer::singleShot(0, this, [this] {
        // The zero timer defers this until the constructor has returned and control is back in the
        // event loop.
        loadPreselectedVendor();
        // Items are prefilled only when some were given. An empty list is treated like none.
        if (options_.items && !options_.items->isEmpty())
            loadPrefilledItems();
    });
}

CreatePurchaseScreen::~CreatePurchaseScreen() = default;

void CreatePurchaseScreen::setBarcodeScanner(BarcodeScanner* scanner)
{
    productSource_.setScanner(scanner);
}

QList<PurchaseLine> CreatePurchaseScreen::cartLines() const
{
    // This returns a copy of the lines in cart order, which totals and scans then work on.
    return cart_.values();
}

Money CreatePurchaseScreen::totalAmount() const
{
    return purchaseTotal(cartLines());
}

QString CreatePurchaseScreen::paidNowText() const
{
    return paidField_->text();
}

bool CreatePurchaseScreen::updatesStock() const
{
    return stockSwitch_->isChecked();
}

// ---- Building ---------------------------------------------------------------------------

Card* CreatePurchaseScreen::buildSupplierCard(QWidget* parent)
{
    Card* card = sectionCard(QStringLiteral("supplierCard"), QStringLiteral("Supplier"), parent);
    supplierStack_ = new QStackedWidget(card);
    auto* progress = new QProgressBar(supplierStack_);
    // A range of 0 to 0 makes QProgressBar show a busy indicator instead of a fraction.
    progress->setRange(0, 0);
    progress->setTextVisible(false);
    progress->setFixedHeight(4);
    auto* error = new QLabel(QStringLiteral("Could not load suppliers"), supplierStack_);
    error->setObjectName(QStringLiteral("suppliersError"));
    supplierBox_ = new QComboBox(supplierStack_);
    supplierBox_->setObjectName(QStringLiteral("supplierBox"));
    nameComboAfterLabel(supplierBox_, QStringLiteral("Supplier"));
    supplierBox_->setPlaceholderText(QStringLiteral("Select supplier (optional)"));
    // The page order is relied on by refreshSuppliers: 0 is progress, 1 is the error, 2 is the
    // combo.
    supplierStack_->addWidget(progress);
    supplierStack_->addWidget(error);
    supplierStack_->addWidget(supplierBox_);
    // A fixed height, the combo's own plus 4, keeps the card the same height whichever page shows.
    supplierStack_->setFixedHeight(supplierBox_->sizeHint().height() + 4);
    // activated fires only on a user choice, not on the setCurrentIndex in refreshSuppliers. Row 0
    // is "Unknown / Cash Supplier", and row i maps to vendors[i - 1] because refreshSuppliers
    // added them in provider order. Any index out of range falls back to no supplier.
    connect(supplierBox_, &QComboBox::activated, this, [this](int index) {
        const QList<Vendor> vendors = scope.vendorsProvider().valueOr({});
        if (index <= 0 || index > vendors.size())
            chooseSupplier(std::nullopt);
        else
            chooseSupplier(vendors.at(index - 1));
    });
    card->contentLayout()->addWidget(supplierStack_);
    return card;
}

Card* CreatePurchaseScreen::buildItemsCard(QWidget* parent)
{
    QHBoxLayout* header = nullptr;
    Card* card = sectionCard(QStringLiteral("itemsCard"), QStringLiteral("Items Purchased"), parent, &header);
    scanButton_ = CartEditorParts::scanButton(card);
    connect(scanButton_, &QToolButton::clicked, this, &CreatePurchaseScreen::scanAndAddProduct);
    addItemButton_ = CartEditorParts::addItemButton(card);
    connect(addItemButton_, &QPushButton::clicked, this, &CreatePurchaseScreen::showProductPicker);
    header->addWidget(scanButton_);
    header->addWidget(addItemButton_);
    // Codes typed or entered into this field go through the same path as camera scans.
    codeField_ = productSource_.codeField(
        card, [this](const QList<Product>& products, const QString& code) { takeScannedCode(products, code); });
    card->contentLayout()->addWidget(codeField_);

    linesBox_ = new LineEditorBox(QStringLiteral("No items added yet"), this, card);
    linesBox_->emptyLabel()->setObjectName(QStringLiteral("noItemsLabel"));
    // Any edit inside a line resets Paid Now to the new total, overwriting an amount typed
    // earlier, and then redraws the totals.
    connect(linesBox_, &LineEditorBox::edited, this, [this] {
        updatePaidAmount();
        refreshTotals();
    });
    card->contentLayout()->addWidget(linesBox_);
    return card;
}

Card* CreatePurchaseScreen::buildSummaryCard(QWidget* parent)
{
    Card* card = sectionCard(QStringLiteral("summaryCard"), QStringLiteral("Summary"), parent);
    auto* subtotalRow = new QHBoxLayout();
    auto* subtotalLabel = new QLabel(QStringLiteral("Subtotal"), card);
    AppTheme::followSheet(subtotalLabel, [](const ThemeData& t) { return QStringLiteral("color: %1;").arg(t.secondaryText.name()); });
    subtotalValue_ = new QLabel(card);
    subtotalValue_->setObjectName(QStringLiteral("subtotalValue"));
    QFont semi = subtotalValue_->font();
    semi.setWeight(QFont::DemiBold);
    subtotalValue_->setFont(semi);
    subtotalRow->addWidget(subtotalLabel, 1);
    subtotalRow->addWidget(subtotalValue_);
    card->contentLayout()->addLayout(subtotalRow);
    card->contentLayout()->addWidget(new Divider(Qt::Horizontal, card));

    // The shared payment rows provide the Paid Now field, its error label and the method box. The
    // buddies let the labels' mnemonics move focus to those fields.
    const CartEditorParts::PaymentRows rows = CartEditorParts::addPaymentRows(
        card, QStringLiteral("Paid Now"), QStringLiteral("paidNowField"), QStringLiteral("paidNowError"),
        QStringLiteral("0"));
    paidField_ = rows.paidField;
    paidError_ = rows.paidError;
    methodBox_ = rows.methodBox;
    rows.paidLabel->setBuddy(paidField_);
    rows.methodLabel->setBuddy(methodBox_);
    return card;
}

Card* CreatePurchaseScreen::buildStockCard(QWidget* parent)
{
    auto* card = new Card(parent);
    card->setObjectName(QStringLiteral("stockCard"));
    auto* row = new QHBoxLayout();
    auto* texts = new QVBoxLayout();
    texts->setSpacing(2);
    auto* title = new QLabel(QStringLiteral("Update Inventory Stock"), card);
    auto* subtitle = new QLabel(QStringLiteral("Automatically add purchased quantities to stock"), card);
    subtitle->setWordWrap(true);
    AppTheme::followSheet(subtitle, [](const ThemeData& t) { return QStringLiteral("color: %1;").arg(t.secondaryText.name()); });
    texts->addWidget(title);
    texts->addWidget(subtitle);
    stockSwitch_ = new QCheckBox(card);
    stockSwitch_->setObjectName(QStringLiteral("updateStockSwitch"));
    stockSwitch_->setAccessibleName(QStringLiteral("Update Inventory Stock"));
    // The switch starts on, so a purchase adds to stock unless the user turns it off.
    stockSwitch_->setChecked(true);
    title->setBuddy(stockSwitch_);
    row->addLayout(texts, 1);
    row->addWidget(stockSwitch_);
    card->contentLayout()->addLayout(row);
    return card;
}

Card* CreatePurchaseScreen::buildNotesCard(QWidget* parent)
{
    Card* card = sectionCard(QStringLiteral("notesCard"), QStringLiteral("Notes (optional)"), parent);
    notesField_ = new QPlainTextEdit(card);
    notesField_->setObjectName(QStringLiteral("notesField"));
    notesField_->setAccessibleName(QStringLiteral("Notes (optional)"));
    notesField_->setPlaceholderText(QStringLiteral("Invoice number, notes..."));
    notesField_->setFrameShape(QFrame::NoFrame);
    // Tab moves focus out of the notes instead of inserting a tab character.
    notesField_->setTabChangesFocus(true);
    notesField_->setStyleSheet(QStringLiteral("QPlainTextEdit { border: none; background: transparent; }"));
    // The field is sized to three text lines plus 12 px.
    notesField_->setFixedHeight(notesField_->fontMetrics().lineSpacing() * 3 + 12);
    card->contentLayout()->addWidget(notesField_);
    return card;
}

// ---- Start ------------------------------------------------------------------------------

void CreatePurchaseScreen::loadPreselectedVendor()
{
    // whenReady runs the handler once the vendors future resolves, tied to this screen's lifetime.
    // When no vendor's id matches the wanted one, the first vendor in the list is chosen. An empty
    // list leaves no supplier.
    whenReady(
        this, scope.vendorsProvider().future(),
        [this](const QList<Vendor>& vendors) {
            if (vendors.isEmpty())
                return;
            const QString wanted = options_.supplierId.value_or(QString());
            const auto found = std::find_if(vendors.begin(), vendors.end(),
                                            [&](const Vendor& v) { return v.id == wanted; });
            chooseSupplier(found != vendors.end() ? *found : vendors.first());
        },
        [](const QString& message) { qWarning() << "Suppliers for purchase entry failed to load:" << message; });
}

void CreatePurchaseScreen::loadPrefilledItems()
{
    whenReady(
        this, scope.productsProvider().future(),
        [this](const QList<Product>& products) {
            // Lines are built from the given items against the loaded products at the clock's
            // current time, and appended after anything already in the cart. Paid Now is set to
            // "0" here rather than to the total, unlike after a pick or scan.
            for (const PurchaseLine& line : repeatedPurchaseLines(*options_.items, products, scope.clock()()))
                cart_.append(line);
            rebuildLines();
            paidField_->setText(QStringLiteral("0"));
            refreshTotals();
        },
        [this](const QString& message) {
            // Without products every line gets its stand-in.
            qWarning() << "Products for purchase entry failed to load:" << message;
            // Passing an empty product list still yields one line per item.
            for (const PurchaseLine& line : repeatedPurchaseLines(*options_.items, {}, scope.clock()()))
                cart_.append(line);
            rebuildLines();
            paidField_->setText(QStringLiteral("0"));
            refreshTotals();
        });
}

// ---- Refreshing -------------------------------------------------------------------------

void CreatePurchaseScreen::refreshSuppliers()
{
    const LoadState<QList<Vendor>>& state = scope.vendorsProvider().state();
    // With no value yet, the stack shows the error page if loading failed and the progress bar
    // otherwise.
    if (!state.value) {
        supplierStack_->setCurrentIndex(state.isFailed() ? 1 : 0);
        return;
    }
    // The blocker keeps clear and addItem from emitting the combo's signals while the items are
    // rebuilt.
    const QSignalBlocker block(supplierBox_);
    supplierBox_->clear();
    supplierBox_->addItem(InvoiceStyle::icon(QStringLiteral("store"), &ThemeData::secondaryText, 18),
                          QStringLiteral("Unknown / Cash Supplier"), QString());
    // chosen stays 0, "Unknown / Cash Supplier", when supplier_ is empty or no longer in the list.
    // supplier_ itself is not cleared.
    int chosen = 0;
    for (int i = 0; i < state.value->size(); ++i) {
        const Vendor& vendor = state.value->at(i);
        supplierBox_->addItem(vendor.name, vendor.id);
        if (supplier_ && supplier_->id == vendor.id)
            chosen = i + 1;
    }
    supplierBox_->setCurrentIndex(chosen);
    supplierStack_->setCurrentWidget(supplierBox_);
}

void CreatePurchaseScreen::refreshProducts()
{
    // Scan and Add Item stay hidden until products have loaded. The code field stays visible
    // either way.
    const bool loaded = scope.productsProvider().state().value.has_value();
    scanButton_->setVisible(loaded);
    addItemButton_->setVisible(loaded);
}

void CreatePurchaseScreen::rebuildLines()
{
    // Every editor is recreated from cart_. Each remove callback captures its own shared line, so
    // removeLine finds that line by identity.
    linesBox_->clear(cart_.isEmpty());
    for (const std::shared_ptr<PurchaseLine>& line : cart_.all())
        linesBox_->add(new PurchaseLineEditor(line, linesBox_), [this, line] { removeLine(line); });
    // New lines would otherwise come last, after "Record Purchase".
    TabOrder::followLayout(this);
}

void CreatePurchaseScreen::refreshTotals()
{
    const Money total = totalAmount();
    subtotalValue_->setText(formatCurrency(total));
    // The summary and the bottom bar are hidden while the cart is empty. Both save buttons show
    // busy and are disabled while saving_ is set.
    summaryCard_->setVisible(!cart_.isEmpty());
    bottomBar_->setVisible(!cart_.isEmpty());
    bottomSave_->setLabel(bottomLabel(total));
    bottomSave_->setBusy(saving_);
    bottomSave_->setEnabled(!saving_);
    appBarSave_->setBusy(saving_);
    appBarSave_->setEnabled(!saving_);
}

// ---- Editing ----------------------------------------------------------------------------

void CreatePurchaseScreen::chooseSupplier(const std::optional<Vendor>& supplier)
{
    supplier_ = supplier;
    // Rebuilding the combo is what moves its current row to the chosen supplier.
    refreshSuppliers();
}

void CreatePurchaseScreen::updatePaidAmount()
{
    // The leading :: calls the free paidNowText on the total, not this class's member, which only
    // reads the field.
    paidField_->setText(::paidNowText(totalAmount()));
}

void CreatePurchaseScreen::addProduct(const Product& product)
{
    // This always appends a fresh line. The picker is handed the ids already in the cart.
    cart_.append(PurchaseLine::forProduct(product));
    rebuildLines();
    updatePaidAmount();
    refreshTotals();
}

void CreatePurchaseScreen::removeLine(const std::shared_ptr<PurchaseLine>& line)
{
    // A line that is not in the cart changes nothing.
    if (!cart_.remove(line))
        return;
    rebuildLines();
    refreshTotals(); // "Paid Now" stays as it was
}

void CreatePurchaseScreen::showProductPicker()
{
    productSource_.pick(this, productIdsInPurchase(cartLines()), true, [this](const Product& product) { addProduct(product); });
}

void CreatePurchaseScreen::scanAndAddProduct()
{
    // After a camera scan, focus goes back to the code field so the next code can be typed or
    // scanned at once.
    productSource_.scan(this, [this](const QList<Product>& products, const QString& code) {
        takeScannedCode(products, code);
        focusCodeField();
    });
}

void CreatePurchaseScreen::takeScannedCode(const QList<Product>& products, const QString& code)
{
    // The scan works on a copy. addScannedPurchaseCode either adds a line or changes an existing
    // one in it, and cart_.take merges the copy back. Only an added line needs a full rebuild;
    // otherwise only the changed editor is refreshed.
    QList<PurchaseLine> lines = cartLines();
    const PurchaseScan scan = addScannedPurchaseCode(lines, products, code);
    switch (scan.kind) {
    case PurchaseScan::nothing:
        return;
    case PurchaseScan::notFound:
        // A code that matches nothing shows its message for 4 s. A successful scan shows its
        // message for 1 s.
        showMessage(scan.message, 4000);
        return;
    case PurchaseScan::added:
    case PurchaseScan::raised: {
        const EditedLines<PurchaseLine>::Change change = cart_.take(lines);
        if (change.added)
            rebuildLines();
        else
            linesBox_->refresh(change.raised);
        break;
    }
    }
    // The nothing and notFound cases have already returned, so Paid Now is reset only when the
    // cart changed.
    updatePaidAmount();
    refreshTotals();
    showMessage(scan.message, 1000);
}

// Each time the entry shows (opened, or back from a screen above it) a scan may come at once.
void CreatePurchaseScreen::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    focusCodeField();
}

void CreatePurchaseScreen::focusCodeField()
{
    codeField_->setFocus(Qt::OtherFocusReason);
}

// ---- Saving -----------------------------------------------------------------------------

void CreatePurchaseScreen::submit()
{
    if (saving_)
        return; // one save at a time
    if (cart_.isEmpty()) {
        showMessage(QStringLiteral("Please add at least one item"), 4000);
        return;
    }
    // A cost the line did not take is refused at its field, never stored as the one before it.
    if (!linesBox_->checkFields())
        return;
    // An amount that cannot be read is refused, never recorded as nothing paid.
    if (!AmountField::read(paidField_, paidError_))
        return;
    // saving_ is set before the draft is built, so clicks or the shortcut during the save stop at
    // the guard above.
    saving_ = true;
    refreshTotals();

    PurchaseDraft draft;
    draft.supplier = supplier_;
    draft.lines = cartLines();
    draft.paidNowText = paidField_->text();
    // The payment method comes from the combo item's data as an int.
    draft.paymentMethod = PaymentMethod(methodBox_->currentData().toInt());
    draft.notes = notesField_->toPlainText();
    // A throw while the record is being started is handled like a failed save, so saving_ is reset
    // and the buttons come back.
    try {
        whenReady(
            this, scope.extension<PartyAccounts>().recordPurchase(std::move(draft), stockSwitch_->isChecked()),
            [this](const AppTransaction&) { saveFinished(); }, [this](const QString& message) { saveFailed(message); });
    } catch (...) {
        saveFailed(errorMessage(std::current_exception()));
    }
}

void CreatePurchaseScreen::saveFinished()
{
    saving_ = false;
    // A scanner opened while the save ran may still be on top: close it first.
    const bool onStack = CartEditorParts::closeRoutesAbove(navigator_, this);
    // The message is shown on the navigator, so it stays visible after this screen is popped.
    MessageBar::show(&navigator_, QStringLiteral("Purchase recorded successfully"), 4000);
    // The screen is popped only while it is still on the navigator's stack.
    if (onStack)
        navigator_.pop();
}

void CreatePurchaseScreen::leave()
{
    // Back is ignored while another route is on top of this screen.
    if (navigator_.currentRoute() != this)
        return;
    leaveAfterAsking(this, !cart_.isEmpty(), QStringLiteral("Purchase"), [this] {
        // The route is checked again because the answer can come after the stack has changed.
        if (navigator_.currentRoute() == this)
            navigator_.pop();
    });
}

void CreatePurchaseScreen::saveFailed(const QString& message)
{
    qWarning() << "Recording the purchase failed:" << message;
    saving_ = false;
    // refreshTotals turns both buttons back on. The cart and fields are kept, so the user can try
    // again.
    refreshTotals();
    showMessage(QStringLiteral("Purchase failed: ") + message, 4000);
}

void CreatePurchaseScreen::showMessage(const QString& text, int milliseconds)
{
    // Messages show over this screen, so they go away when it leaves.
    MessageBar::show(this, text, milliseconds);
}
