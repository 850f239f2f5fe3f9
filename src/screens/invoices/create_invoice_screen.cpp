/*
 * Runs the invoice or quotation editor: state_ holds the cart, customer, ship-to, payment and
 * saving state, the providers supply customers, products and categories, and the widgets come from
 * create_invoice_layout.cpp. Provider changes arrive through observers and run the refresh
 * functions; widget edits go into state_, then cartChanged or refreshTotals redraws what depends
 * on them. Saving runs checkSave, then beginSave, then a SalesDocuments save whose result comes
 * back to saveFinished, which pops the screen with the stored record, or to saveFailed, which
 * restores the buttons. A layout change rebuilds all widgets from state_, which is why it alone
 * holds the editor's data.
 */
#include "screens/invoices/create_invoice_screen.h"

#include "core/state/when_ready.h"
#include "ui/kit/amount_field.h"
#include "ui/kit/card.h"
#include "ui/kit/discard_guard.h"
#include "ui/kit/field_error.h"
#include "ui/kit/info_notice.h"
#include "ui/kit/save_shortcut.h"
#include "ui/kit/tab_order.h"
#include "ui/kit/message_bar.h"
#include "ui/kit/navigator.h"
#include "core/utils/formatters.h"
#include "core/utils/money.h"
#include "providers/provider_scope.h"
#include "providers/sales_documents.h"
#include "ui/kit/affix_line_edit.h"
#include "ui/kit/busy_button.h"
#include "screens/common/cart_editor_parts.h"
#include "screens/invoices/cart_line_editor.h"
#include "ui/kit/customer_choice_field.h"
#include "ui/kit/invoice_style.h"
#include "ui/kit/line_editor_core.h"
#include "screens/common/product_picker.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QShortcut>
#include <QStackedWidget>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// Quotations get a fixed label; invoices show the total, with wider spacing around the dot in the
// narrow layout. Example: wide gives "Create Invoice · " followed by formatCurrency(total).
QString saveLabel(bool quotation, Money total, bool wide)
{
    if (quotation)
        return QStringLiteral("Save Quotation");
    return (wide ? QStringLiteral("Create Invoice · ") : QStringLiteral("Create Invoice  ·  ")) + formatCurrency(total);
}

} // namespace

// state_ is built from options_, not from the moved-from options parameter, which works because
// members are initialised in declaration order and options_ comes before state_.
CreateInvoiceScreen::CreateInvoiceScreen(ProviderScope& scope, Navigator& navigator, Options options, QWidget* parent)
    : QWidget(parent)
    , scope(scope)
    , navigator_(navigator)
    , options_(std::move(options))
    , productSource_(scope, navigator, 3)
    , state_(options_.quotation)
{
    setObjectName(QStringLiteral("createInvoiceScreen"));
    setAttribute(Qt::WA_StyledBackground);

    // The root layout must exist before chooseLayout, which adds the layout's body to it.
    auto* root = new QVBoxLayout(this);
    root->setContentsMargins(0, 0, 0, 0);
    root->setSpacing(0);

    customersObserver_ = scope.customersProvider().observe(this, [this] { refreshCustomers(); });
    productsObserver_ = scope.productsProvider().observe(this, [this] { refreshProducts(); });
    // The categories feed the inline picker too, so their changes run refreshProducts as product
    // changes do.
    categoriesObserver_ = scope.categoriesProvider().observe(this, [this] { refreshProducts(); });

    chooseLayout();

    // Escape leaves the editor as its back arrow does (dialogs over it take their own Escape).
    auto* escape = new QShortcut(QKeySequence(Qt::Key_Escape), this);
    // The shortcut fires only while the focus is on this screen or one of its children.
    escape->setContext(Qt::WidgetWithChildrenShortcut);
    connect(escape, &QShortcut::activated, this, &CreateInvoiceScreen::leave);
    SaveShortcut::install(this, [this] { submit(); });

    // The preselection and the prefill wait for the first load of their lists, so what they
    // find does not depend on whether the lists happened to be loaded already.
    QTimer::singleShot(0, this, [this] {
        // Each load runs only when its option was given; an empty prefill list loads nothing.
        if (options_.customerId)
            loadPreselectedCustomer();
        if (options_.prefilledItems && !options_.prefilledItems->isEmpty())
            loadPrefilledItems();
    });
}

CreateInvoiceScreen::~CreateInvoiceScreen() = default;

void CreateInvoiceScreen::setBarcodeScanner(BarcodeScanner* scanner)
{
    productSource_.setScanner(scanner);
}

// ---- Start ------------------------------------------------------------------------------

void CreateInvoiceScreen::loadPreselectedCustomer()
{
    // Once the customers load, the customer with the wanted id is chosen, or the first customer
    // when no id matches; an empty list chooses nobody. A failed load is only logged and leaves
    // the customer unset.
    whenReady(
        this, scope.customersProvider().future(),
        [this](const QList<Customer>& customers) {
            if (customers.isEmpty())
                return;
            const QString wanted = *options_.customerId;
            auto found = std::find_if(customers.begin(), customers.end(),
                                      [&](const Customer& c) { return c.id == wanted; });
            chooseCustomer(found != customers.end() ? *found : customers.first());
        },
        [](const QString& message) { qWarning() << "Customers for the invoice editor failed to load:" << message; });
}

void CreateInvoiceScreen::loadPrefilledItems()
{
    whenReady(
        this, scope.productsProvider().future(),
        [this](const QList<Product>& products) {
            // The clock is read once for the whole prefill; the lines are then rebuilt and
            // cartChanged updates the totals, paid text and picker.
            state_.prefill(*options_.prefilledItems, products, scope.clock()());
            rebuildLines();
            cartChanged();
        },
        [](const QString& message) { qWarning() << "Products for the invoice editor failed to load:" << message; });
}

// Each time the editor shows (opened, or back from a screen above it) a scan may come at once.
void CreateInvoiceScreen::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    focusCodeField();
}

// chooseLayout rebuilds only when the window's shape crosses from wide to tall or back, so most
// resizes end there.
void CreateInvoiceScreen::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    chooseLayout();
}

// ---- Refreshing -------------------------------------------------------------------------

void CreateInvoiceScreen::refreshAll()
{
    // Used after each layout rebuild, when every widget is new.
    refreshCustomers();
    refreshProducts();
    rebuildLines();
    refreshTotals();
}

void CreateInvoiceScreen::refreshCustomers()
{
    // Guards the case where no customer card exists yet.
    if (!customerStack_)
        return;
    const LoadState<QList<Customer>>& state = scope.customersProvider().state();
    // A loaded list wins over failure or loading: value shows the chooser, failure the error text,
    // anything else the busy bar.
    if (state.value) {
        customerField_->setCustomers(*state.value);
        customerField_->setCustomer(state_.customer());
        customerStack_->setCurrentWidget(customerField_);
    } else if (state.isFailed()) {
        customerStack_->setCurrentWidget(customerError_);
    } else {
        customerStack_->setCurrentWidget(customerProgress_);
    }
}

void CreateInvoiceScreen::refreshProducts()
{
    const LoadState<QList<Product>>& products = scope.productsProvider().state();
    // The scan and add buttons exist only in the narrow layout and the product pane only in the
    // wide one, so each part is skipped when its widget is absent.
    if (scanButton_)
        scanButton_->setVisible(products.value.has_value());
    if (addItemButton_)
        addItemButton_->setVisible(products.value.has_value());
    if (productsPane_) {
        if (products.value) {
            const QList<Category> categories = scope.categoriesProvider().valueOr({});
            // The ids of products already in the cart go to the picker with the lists, which is
            // why cartChanged calls this again after each cart edit.
            inlinePicker_->setData(*products.value, categories, productIdsInCart(cartLines()));
            productsPane_->setCurrentWidget(inlinePicker_);
        } else {
            // Index 1 is the error hint and index 0 the spinner, matching the order the wide
            // layout added them.
            productsPane_->setCurrentIndex(products.isFailed() ? 1 : 0);
        }
    }
}

// Every line editor is thrown away and recreated, one per cart line. Each removal callback
// captures its own line's shared_ptr, so removing a line always targets that line however the
// others have moved.
void CreateInvoiceScreen::rebuildLines()
{
    if (!linesBox_)
        return;
    linesBox_->clear(state_.isEmpty());
    for (const std::shared_ptr<CartLine>& line : state_.lines().all()) {
        auto* editor = new CartLineEditor(line, linesBox_);
        connect(editor, &CartLineEditor::notice, this,
                [this](const QString& text, int ms) { showMessage(text, ms); });
        // A line editor's notices go to the same message bar as the screen's.
        linesBox_->add(editor, [this, line] { removeLine(line); });
    }
    // New lines would otherwise come last, after "Create Invoice".
    TabOrder::followLayout(this);
}

void CreateInvoiceScreen::refreshTotals()
{
    // Gross and discount rows appear only when there is a discount above zero, and the GST row
    // only when GST is above zero; subtotal and total always show.
    const InvoiceTotals t = totals();
    if (summaryCard_) {
        const bool discounted = t.discount > Money();
        grossRow_->setVisible(discounted);
        discountRow_->setVisible(discounted);
        grossValue_->setText(formatCurrency(t.gross));
        discountValue_->setText(QStringLiteral("- ") + formatCurrency(t.discount));
        subtotalValue_->setText(formatCurrency(t.subtotal));
        gstRow_->setVisible(t.gst > Money());
        gstValue_->setText(formatCurrency(t.gst));
        totalValue_->setText(formatCurrency(t.total));
        // Only the narrow layout hides the summary for an empty cart; in the wide layout it is
        // always shown.
        if (layout_ == Layout::Narrow)
            summaryCard_->setVisible(!state_.isEmpty());
        if (!options_.quotation) {
            // With no customer the sale is a walk-in: the notice shows and "Paid in Full" and the
            // paid amount are hidden.
            const bool known = state_.customer().has_value();
            walkInNotice_->setVisible(!known);
            paidInFullBox_->setVisible(known);
            paidRow_->setVisible(known);
        }
    }
    refreshButtons();
}

void CreateInvoiceScreen::refreshButtons()
{
    // The total is computed again here because refreshButtons also runs on its own when saving
    // starts or fails.
    const Money total = totals().total;
    const bool wide = layout_ == Layout::Wide;
    const bool saving = state_.isSaving();
    // The app bar button is disabled only while saving, not for an empty cart; pressing it then
    // reaches submit, which answers with "Please add at least one item".
    if (appBarSave_) {
        if (wide)
            appBarSave_->setLabel(saveLabel(options_.quotation, total, true));
        appBarSave_->setBusy(saving);
        appBarSave_->setEnabled(!saving);
    }
    if (bottomSave_) {
        bottomSave_->setLabel(saveLabel(options_.quotation, total, wide));
        bottomSave_->setBusy(saving);
        // An empty cart disables the wide layout's bottom button but hides the narrow layout's
        // whole footer.
        if (wide) {
            bottomSave_->setEnabled(!state_.isEmpty() && !saving);
        } else {
            bottomSave_->parentWidget()->setVisible(!state_.isEmpty());
            bottomSave_->setEnabled(!saving);
        }
    }
}

// ---- Editing ----------------------------------------------------------------------------

void CreateInvoiceScreen::chooseCustomer(const std::optional<Customer>& customer)
{
    // showShipTo follows because choosing a customer may change the ship-to values in state_;
    // refreshTotals then toggles the walk-in notice and payment controls.
    state_.chooseCustomer(customer);
    showShipTo();
    refreshCustomers();
    refreshTotals();
}

void CreateInvoiceScreen::setShipTo(bool on)
{
    state_.setShipTo(on);
    // The switch is set only when it differs, so a call from the switch's own toggled signal does
    // not set it again.
    if (shipToSwitch_ && shipToSwitch_->isChecked() != on)
        shipToSwitch_->setChecked(on);
    showShipTo();
    if (shipToFields_)
        shipToFields_->setVisible(on);
}

void CreateInvoiceScreen::showShipTo()
{
    // Only what differs is written back, so a field being typed in keeps its cursor.
    if (shipNameField_ && shipNameField_->text() != state_.shipName())
        shipNameField_->setText(state_.shipName());
    if (shipPhoneField_ && shipPhoneField_->text() != state_.shipPhone())
        shipPhoneField_->setText(state_.shipPhone());
    if (shipAddressField_ && shipAddressField_->toPlainText() != state_.shipAddress())
        shipAddressField_->setPlainText(state_.shipAddress());
}

void CreateInvoiceScreen::setPaidInFull(bool on)
{
    state_.setPaidInFull(on);
    if (paidInFullBox_ && paidInFullBox_->isChecked() != on)
        paidInFullBox_->setChecked(on);
    // The paid text is redrawn because changing "Paid in Full" may change the paid text in state_.
    showPaidText();
}

void CreateInvoiceScreen::showPaidText()
{
    if (paidField_ && paidField_->text() != state_.paidText())
        paidField_->setText(state_.paidText());
}

void CreateInvoiceScreen::addProduct(const Product& product)
{
    state_.addProduct(product);
    rebuildLines();
    cartChanged();
    // A tap on a product row leaves the focus in the list, where a scanner's Enter would add
    // the row again.
    focusCodeField();
}

void CreateInvoiceScreen::removeLine(const std::shared_ptr<CartLine>& line)
{
    // removeLine answers false when the line is not in the cart, and then nothing is rebuilt.
    if (!state_.removeLine(line))
        return;
    rebuildLines();
    cartChanged();
}

void CreateInvoiceScreen::cartChanged()
{
    // state_ is told first, and the paid text redrawn, so that the totals and buttons drawn next
    // use what state_ now holds.
    state_.linesEdited();
    showPaidText();
    refreshTotals();
    // The inline picker is refreshed only when it exists and products have loaded, so the in-cart
    // ids it was given stay current.
    if (inlinePicker_ && scope.productsProvider().state().value)
        refreshProducts();
}

void CreateInvoiceScreen::showProductPicker()
{
    productSource_.pick(this, productIdsInCart(cartLines()), false, [this](const Product& product) { addProduct(product); });
}

void CreateInvoiceScreen::scanAndAddProduct()
{
    // After a camera scan the focus returns to the code field, so a following scan from a
    // keyboard-type scanner lands there.
    productSource_.scan(this, [this](const QList<Product>& products, const QString& code) {
        takeScannedCode(products, code);
        focusCodeField();
    });
}

void CreateInvoiceScreen::takeScannedCode(const QList<Product>& products, const QString& code)
{
    // Outcome nothing shows no message; any other outcome that did not add shows its message for 4
    // s. When the code added to a line already in the cart, only that line's editor is redrawn, so
    // the others keep their focus and text; a new line needs a full rebuild.
    const InvoiceEditorState::Scan scan = state_.addScannedCode(products, code);
    if (scan.outcome.kind == ScanOutcome::nothing)
        return;
    if (scan.outcome.kind != ScanOutcome::added) {
        showMessage(scan.outcome.message, 4000);
        return;
    }
    if (scan.change.added)
        rebuildLines();
    else if (linesBox_)
        linesBox_->refresh(scan.change.raised);
    cartChanged();
    showMessage(scan.outcome.message, 1000);
}

void CreateInvoiceScreen::focusCodeField()
{
    if (codeField_)
        codeField_->setFocus(Qt::OtherFocusReason);
}

// ---- Saving -----------------------------------------------------------------------------

void CreateInvoiceScreen::submit()
{
    const InvoiceEditorState::Refusal refusal = state_.checkSave();
    // A save in progress ignores further presses before anything is checked or shown.
    if (refusal == InvoiceEditorState::Refusal::busy)
        return;
    // A price or rate a line did not take is refused at its field, never saved as the one before it.
    if (refusal != InvoiceEditorState::Refusal::noLines && linesBox_ && !linesBox_->checkFields())
        return;
    switch (refusal) {
    case InvoiceEditorState::Refusal::busy:
        return;
    case InvoiceEditorState::Refusal::noLines:
        showMessage(QStringLiteral("Please add at least one item"), 4000);
        return;
    case InvoiceEditorState::Refusal::refusedPaid:
        // Shows why at the field and takes the focus there.
        if (paidField_)
            AmountField::read(paidField_, paidError_);
        return;
    case InvoiceEditorState::Refusal::none:
        // A message left from an earlier refusal goes once the text reads (it may have been
        // written by "Paid in Full", which is no edit).
        if (paidField_)
            FieldError::show(paidField_, paidError_, QString());
        break;
    }
    // beginSave marks state_ as saving, so refreshButtons shows both buttons busy and later
    // presses return at the busy check.
    const InvoiceEditorState::Save save = state_.beginSave(scope.clock()());
    refreshButtons();

    try {
        // Quotations are saved without stock changes; invoices pass save.stockDecreases with the
        // transaction.
        SalesDocuments& documents = scope.extension<SalesDocuments>();
        if (options_.quotation) {
            whenReady(
                this, documents.saveQuotation(save.transaction),
                [this](const AppTransaction& stored) { saveFinished(stored); },
                [this](const QString& message) { saveFailed(message); });
        } else {
            whenReady(
                this, documents.saveInvoice(save.transaction, save.stockDecreases),
                [this](const AppTransaction& stored) { saveFinished(stored); },
                [this](const QString& message) { saveFailed(message); });
        }
    } catch (...) {
        // An exception while starting the save is treated like a failed save, so the buttons leave
        // their busy state.
        saveFailed(errorMessage(std::current_exception()));
    }
}

void CreateInvoiceScreen::saveFinished(const AppTransaction& stored)
{
    state_.saveEnded();
    // Closing what was opened above the editor first makes the stored record reach the
    // editor's opener and not a scanner's.
    CartEditorParts::closeRoutesAbove(navigator_, this);
    // The stored record is the popped route's result for whoever opened the editor.
    navigator_.pop(QVariant::fromValue(stored));
}

void CreateInvoiceScreen::saveFailed(const QString& message)
{
    qWarning() << "Saving the invoice failed:" << message;
    state_.saveEnded();
    // saveEnded clears the saving state before the buttons are redrawn, which enables them again.
    refreshButtons();
    showMessage(QStringLiteral("Save failed: ") + message, 4000);
}

void CreateInvoiceScreen::leave()
{
    // Escape and the back arrow do nothing unless this screen is the top route, so a screen or
    // dialog above it is not closed from here.
    if (navigator_.currentRoute() != this)
        return;
    // Whether the cart has lines is passed to leaveAfterAsking along with the document word for
    // its text.
    leaveAfterAsking(this, !state_.isEmpty(), isQuotation() ? QStringLiteral("Quotation") : QStringLiteral("Invoice"),
                     [this] {
                         // The route is checked again because the callback runs later and the
                         // route stack may have changed meanwhile.
                         if (navigator_.currentRoute() == this)
                             navigator_.pop();
                     });
}

void CreateInvoiceScreen::showMessage(const QString& text, int milliseconds)
{
    MessageBar::show(this, text, milliseconds);
}
