/*
 * Builds the widget tree of the invoice editor in one of two arrangements picked from the window's
 * shape: a single scrolling column with a bottom save bar when the window is taller than wide,
 * otherwise three panes with the product list on the left, the summary in the middle and the
 * customer and lines on the right. chooseLayout throws away the whole old body and calls one of
 * the two builders, which reassign the member widget pointers and seed every field from state_.
 * Each field writes its edits straight back into state_, so a rebuild loses nothing typed. The
 * refresh code in create_invoice_screen.cpp tests these pointers before use, since several exist
 * in only one layout.
 */
#include "screens/invoices/create_invoice_screen.h"

#include "core/theme/app_theme.h"
#include "core/ui/async_view.h"
#include "core/ui/card.h"
#include "core/ui/info_notice.h"
#include "core/ui/save_shortcut.h"
#include "providers/provider_scope.h"
#include "core/ui/affix_line_edit.h"
#include "core/ui/busy_button.h"
#include "screens/common/cart_editor_parts.h"
#include "core/ui/customer_choice_field.h"
#include "core/ui/invoice_style.h"
#include "core/ui/line_editor_core.h"
#include "screens/common/product_picker.h"
#include "core/ui/material_icon.h"

#include <QCheckBox>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QScrollArea>
#include <QStackedWidget>
#include <QToolButton>
#include <QVBoxLayout>

// The editor's two layouts and the cards they are made of; what the widgets show and do is
// in create_invoice_screen.cpp.

namespace {

// Every card heading comes from here: the label's own font scaled by 1.1 and set to DemiBold, so
// headings follow the application font rather than a fixed size.
QLabel* cardTitle(const QString& text, QWidget* parent)
{
    auto* label = new QLabel(text, parent);
    QFont font = label->font();
    font = scaledFont(font, 1.1);
    font.setWeight(QFont::DemiBold);
    label->setFont(font);
    return label;
}

QLabel* hintLabel(const QString& text, QWidget* parent)
{
    auto* label = new QLabel(text, parent);
    label->setAlignment(Qt::AlignCenter);
    // The colour is taken from the theme's secondaryText through followSheet rather than written
    // as a fixed value, and the 16 px padding keeps the hint off the pane's edges.
    AppTheme::followSheet(label, [](const ThemeData& t) { return QStringLiteral("color: %1; padding: 16px;").arg(t.secondaryText.name()); });
    return label;
}

QScrollArea* scrolling(QWidget* content, const QString& name, QWidget* parent)
{
    auto* scroll = new QScrollArea(parent);
    scroll->setAccessibleName(name);
    // With the widget resizable and the horizontal bar always off, the content is laid out to the
    // viewport's width and only ever scrolls vertically.
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // Tab goes to the fields it holds and scrolls them into view; the area itself would be a
    // stop that shows no focus.
    scroll->setFocusPolicy(Qt::NoFocus);
    scroll->setWidget(content);
    return scroll;
}

// A field with an icon before it.
QWidget* iconRow(const QString& icon, QWidget* field, QWidget* parent)
{
    // Zero margins let the row line up with fields that have no icon; the field gets stretch 1 so
    // it takes all width past the 20 px icon.
    auto* row = new QWidget(parent);
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(8);
    auto* glyph = new QLabel(row);
    MaterialIcon::show(glyph, icon, MaterialIcon::Variant::Outlined, 20, &ThemeData::secondaryText);
    // Aligned to the top so the icon stays beside the first line of the two-line address field
    // instead of centring on it.
    layout->addWidget(glyph, 0, Qt::AlignTop | Qt::AlignHCenter);
    layout->addWidget(field, 1);
    return row;
}

} // namespace

// Both layouts call this, so codeField_ is replaced on every rebuild. Whatever the field looks up
// is passed, with the code, to takeScannedCode, the same path a camera scan takes.
QLineEdit* CreateInvoiceScreen::buildCodeField(QWidget* parent)
{
    codeField_ = productSource_.codeField(
        parent, [this](const QList<Product>& products, const QString& code) { takeScannedCode(products, code); });
    return codeField_;
}

// Runs from the constructor and on every resize. The early return means resizes that keep the same
// shape rebuild nothing. Example: 1280×800 gives Wide, 600×900 gives Narrow, and a square 800×800
// gives Wide because the test is strictly taller than wide.
void CreateInvoiceScreen::chooseLayout()
{
    // Desktop windows are wide; the single column is for windows taller than wide.
    const QSize size = window()->size();
    const Layout wanted = size.height() > size.width() ? Layout::Narrow : Layout::Wide;
    if (wanted == layout_)
        return;
    layout_ = wanted;
    // Deleting the old body destroys every widget of the old layout with it; on the first call
    // body_ may be null, which delete ignores.
    delete body_;
    body_ = new QWidget(this);
    body_->setObjectName(wanted == Layout::Wide ? QStringLiteral("wideLayout") : QStringLiteral("narrowLayout"));
    // layout() is the root QVBoxLayout the constructor creates before it calls chooseLayout, so it
    // exists here.
    layout()->addWidget(body_);
    if (wanted == Layout::Wide)
        buildWideLayout();
    else
        buildNarrowLayout();
    // The new widgets were seeded from state_ only; refreshAll fills in provider data, the line
    // editors, the totals and the button labels.
    refreshAll();
    // The field that had the focus went with the old layout.
    if (isVisible())
        focusCodeField();
}

// The save button arrives without a parent and is reparented into the bar; each layout creates its
// own and keeps it as appBarSave_ so refreshButtons can relabel or disable it.
QWidget* CreateInvoiceScreen::buildAppBar(QWidget* parent, BusyButton* saveButton)
{
    auto* bar = new QWidget(parent);
    bar->setObjectName(QStringLiteral("invoiceAppBar"));
    bar->setProperty("role", "topBar");
    bar->setAttribute(Qt::WA_StyledBackground);
    auto* layout = new QHBoxLayout(bar);
    layout->setContentsMargins(8, 8, 16, 8);
    auto* back = new QToolButton(bar);
    back->setObjectName(QStringLiteral("backButton"));
    back->setIcon(InvoiceStyle::icon(QStringLiteral("arrow_back"),
                                     ThemeInk::computed([](const ThemeData& t) { return t.textColor(TextStyle::BodyMedium); }), 22));
    back->setIconSize(QSize(22, 22));
    back->setAutoRaise(true);
    back->setToolTip(tr("Back"));
    back->setAccessibleName(tr("Back"));
    connect(back, &QToolButton::clicked, this, &CreateInvoiceScreen::leave);
    // The title depends only on options_.quotation, which is fixed for the screen's life, so it is
    // never updated later.
    auto* title = new QLabel(options_.quotation ? QStringLiteral("New Quotation") : QStringLiteral("New Invoice"), bar);
    title->setObjectName(QStringLiteral("screenTitle"));
    title->setProperty("role", "topBarTitle");  // 18 px, weight 600, the bar's text colour
    saveButton->setParent(bar);
    saveButton->setObjectName(QStringLiteral("appBarSaveButton"));
    SaveShortcut::name(saveButton, QStringLiteral("Save"));
    saveButton->setProperty("variant", "text");
    connect(saveButton, &QPushButton::clicked, this, &CreateInvoiceScreen::submit);
    layout->addWidget(back);
    layout->addWidget(title, 1);
    layout->addWidget(saveButton);
    return bar;
}

// In this layout the app bar's save button keeps its fixed "Save" label, since refreshButtons
// relabels it only in the wide layout; the bottom button starts with no text and receives its
// "Create Invoice" label and total from refreshButtons.
void CreateInvoiceScreen::buildNarrowLayout()
{
    auto* outer = new QVBoxLayout(body_);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->setSpacing(0);
    appBarSave_ = new BusyButton(QStringLiteral("Save"));
    outer->addWidget(buildAppBar(body_, appBarSave_));

    auto* column = new QWidget(body_);
    auto* layout = new QVBoxLayout(column);
    layout->setContentsMargins(16, 16, 16, 16);
    layout->setSpacing(12);

    layout->addWidget(buildCustomerCard(column, false));

    auto* items = new Card(column);
    items->setObjectName(QStringLiteral("itemsCard"));
    auto* header = new QHBoxLayout();
    header->addWidget(cardTitle(QStringLiteral("Items"), items), 1);
    QToolButton* scan = CartEditorParts::scanButton(items);
    connect(scan, &QToolButton::clicked, this, &CreateInvoiceScreen::scanAndAddProduct);
    QPushButton* add = CartEditorParts::addItemButton(items);
    connect(add, &QPushButton::clicked, this, &CreateInvoiceScreen::showProductPicker);
    header->addWidget(scan);
    header->addWidget(add);
    // Kept so refreshProducts can hide both buttons until the product list has loaded.
    scanButton_ = scan;
    addItemButton_ = add;
    items->contentLayout()->addLayout(header);
    items->contentLayout()->addWidget(buildCodeField(items));
    // The empty text points at the Add button, since this layout has no product pane.
    items->contentLayout()->addWidget(buildLinesBox(items, QStringLiteral("No items added yet")));
    layout->addWidget(items);

    // Kept in summaryCard_ so refreshTotals can hide the whole card while the cart is empty, which
    // it does only in this layout.
    summaryCard_ = buildSummaryContent(column);
    layout->addWidget(summaryCard_);
    layout->addWidget(buildNotesCard(column, 3));
    layout->addStretch(1);
    outer->addWidget(scrolling(column, QStringLiteral("New Invoice"), body_), 1);

    // refreshButtons hides this whole footer while the cart is empty, so an empty cart shows no
    // bottom save bar at all.
    auto* footer = new QWidget(body_);
    auto* footerLayout = new QHBoxLayout(footer);
    footerLayout->setContentsMargins(16, 8, 16, 16);
    bottomSave_ = new BusyButton(QString(), footer);
    bottomSave_->setObjectName(QStringLiteral("createInvoiceButton"));
    bottomSave_->setMinimumHeight(48);
    connect(bottomSave_, &QPushButton::clicked, this, &CreateInvoiceScreen::submit);
    footerLayout->addWidget(bottomSave_);
    outer->addWidget(footer);
}

void CreateInvoiceScreen::buildWideLayout()
{
    auto* outer = new QVBoxLayout(body_);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->setSpacing(0);
    // Starts empty; refreshButtons gives it the same "Create Invoice" label with the total that
    // the bottom button has in this layout.
    appBarSave_ = new BusyButton(QString());
    outer->addWidget(buildAppBar(body_, appBarSave_));

    auto* panes = new QHBoxLayout();
    panes->setContentsMargins(0, 0, 0, 0);
    panes->setSpacing(0);
    outer->addLayout(panes, 1);

    // Left: products.
    productsPane_ = new QStackedWidget(body_);
    // The order of the three pages matters: refreshProducts selects the spinner and the error by
    // index (0 and 1) and the picker by widget, so adding pages in another order would show the
    // wrong one.
    productsPane_->setObjectName(QStringLiteral("productsPane"));
    // The two side panes have fixed widths (300 and 360 px); the middle column gets stretch 1 and
    // takes whatever the window adds.
    productsPane_->setFixedWidth(300);
    auto* loading = new QWidget(productsPane_);
    auto* loadingLayout = new QVBoxLayout(loading);
    loadingLayout->addWidget(new Spinner(loading), 0, Qt::AlignCenter);
    productsPane_->addWidget(loading);
    productsPane_->addWidget(hintLabel(QStringLiteral("Could not load products"), productsPane_));
    inlinePicker_ = new ProductPicker(ProductPicker::Mode::Inline, productsPane_);
    connect(inlinePicker_, &ProductPicker::productChosen, this, &CreateInvoiceScreen::addProduct);
    connect(inlinePicker_, &ProductPicker::scanRequested, this, &CreateInvoiceScreen::scanAndAddProduct);
    productsPane_->addWidget(inlinePicker_);
    panes->addWidget(productsPane_);
    panes->addWidget(new Divider(Qt::Vertical, body_));

    // Middle: scan tile, summary, notes.
    auto* middle = new QWidget(body_);
    auto* middleLayout = new QVBoxLayout(middle);
    middleLayout->setContentsMargins(16, 16, 16, 16);
    middleLayout->setSpacing(12);
    auto* tile = new Card(middle);
    tile->setObjectName(QStringLiteral("scanTile"));
    tile->setClickable(true);
    tile->setAccessibleName(QStringLiteral("Tap to Scan Barcode"));
    tile->setFixedHeight(160);
    auto* tileIcon = new QLabel(tile);
    MaterialIcon::show(tileIcon, QStringLiteral("qr_code_scanner"), MaterialIcon::Variant::Outlined, 56, &ThemeData::primaryInk);
    auto* tileText = new QLabel(QStringLiteral("Tap to Scan Barcode"), tile);
    AppTheme::followSheet(tileText, [](const ThemeData& t) { return QStringLiteral("color: %1; font-weight: 600;").arg(t.primaryInk.name()); });
    tile->contentLayout()->addStretch(1);
    tile->contentLayout()->addWidget(tileIcon, 0, Qt::AlignHCenter);
    tile->contentLayout()->addWidget(tileText, 0, Qt::AlignHCenter);
    tile->contentLayout()->addStretch(1);
    // The tile is clickable even before products have loaded; the check makes such a click do
    // nothing, where the narrow layout hides its scan button instead.
    connect(tile, &Card::clicked, this, [this] {
        if (scope.productsProvider().state().value)
            scanAndAddProduct();
    });
    middleLayout->addWidget(tile);
    middleLayout->addWidget(buildCodeField(middle));
    summaryCard_ = buildSummaryContent(middle);
    middleLayout->addWidget(summaryCard_);
    middleLayout->addWidget(buildNotesCard(middle, 4));
    middleLayout->addStretch(1);
    panes->addWidget(scrolling(middle, QStringLiteral("Summary"), body_), 1);
    panes->addWidget(new Divider(Qt::Vertical, body_));

    // Right: customer, ship-to, lines, save.
    auto* right = new QWidget(body_);
    right->setFixedWidth(360);
    auto* rightLayout = new QVBoxLayout(right);
    rightLayout->setContentsMargins(0, 0, 0, 0);
    rightLayout->setSpacing(0);
    auto* rightColumn = new QWidget(right);
    auto* rightColumnLayout = new QVBoxLayout(rightColumn);
    rightColumnLayout->setContentsMargins(16, 16, 16, 16);
    rightColumnLayout->setSpacing(12);
    rightColumnLayout->addWidget(buildCustomerCard(rightColumn, true));
    rightColumnLayout->addWidget(cardTitle(QStringLiteral("Items"), rightColumn));
    rightColumnLayout->addWidget(buildLinesBox(rightColumn, QStringLiteral("Add products from the left panel")));
    rightColumnLayout->addStretch(1);
    rightLayout->addWidget(scrolling(rightColumn, QStringLiteral("Customer and items"), right), 1);
    auto* footer = new QWidget(right);
    auto* footerLayout = new QHBoxLayout(footer);
    footerLayout->setContentsMargins(16, 8, 16, 16);
    // In this layout the button stays visible with an empty cart; refreshButtons only disables it.
    bottomSave_ = new BusyButton(QString(), footer);
    bottomSave_->setObjectName(QStringLiteral("createInvoiceButton"));
    bottomSave_->setFixedHeight(52);
    connect(bottomSave_, &QPushButton::clicked, this, &CreateInvoiceScreen::submit);
    footerLayout->addWidget(bottomSave_);
    rightLayout->addWidget(footer);
    panes->addWidget(right);
}

// The wide flag only changes the ship-to label text. The stack holds three pages, progress, error
// and the chooser, and refreshCustomers selects one from the customers provider's state.
Card* CreateInvoiceScreen::buildCustomerCard(QWidget* parent, bool wide)
{
    auto* card = new Card(parent);
    card->setObjectName(QStringLiteral("customerCard"));
    card->contentLayout()->addWidget(cardTitle(QStringLiteral("Customer"), card));

    customerStack_ = new QStackedWidget(card);
    customerProgress_ = new QProgressBar(customerStack_);
    // A range of 0 to 0 makes the progress bar an indeterminate busy indicator.
    customerProgress_->setRange(0, 0);
    customerProgress_->setTextVisible(false);
    customerProgress_->setFixedHeight(4);
    customerError_ = new QLabel(QStringLiteral("Could not load customers"), customerStack_);
    customerError_->setObjectName(QStringLiteral("customersError"));
    customerField_ = new CustomerChoiceField(customerStack_);
    // Seeded from state_ so a layout rebuild keeps the chosen customer; refreshCustomers sets it
    // again once the list arrives.
    customerField_->setCustomer(state_.customer());
    connect(customerField_, &CustomerChoiceField::chosen, this,
            [this](const std::optional<Customer>& c) { chooseCustomer(c); });
    customerStack_->addWidget(customerProgress_);
    customerStack_->addWidget(customerError_);
    customerStack_->addWidget(customerField_);
    // The stack is pinned to the chooser's height so switching from the 4 px progress bar to the
    // chooser does not make the card jump.
    customerStack_->setFixedHeight(customerField_->sizeHint().height());
    card->contentLayout()->addWidget(customerStack_);
    card->contentLayout()->addSpacing(4);

    auto* shipRow = new QHBoxLayout();
    const QString shipText = wide ? QStringLiteral("Ship To") : QStringLiteral("Add Shipping Address");
    auto* shipLabel = new QLabel(shipText, card);
    shipToSwitch_ = new QCheckBox(card);
    shipToSwitch_->setObjectName(QStringLiteral("shipToSwitch"));
    shipToSwitch_->setAccessibleName(shipText);
    // Set before the toggled connection below, so seeding from state_ does not call setShipTo.
    shipToSwitch_->setChecked(state_.shipTo());
    shipLabel->setBuddy(shipToSwitch_);
    shipRow->addWidget(shipLabel, 1);
    shipRow->addWidget(shipToSwitch_);
    card->contentLayout()->addLayout(shipRow);
    connect(shipToSwitch_, &QCheckBox::toggled, this, &CreateInvoiceScreen::setShipTo);
    card->contentLayout()->addWidget(buildShipToFields(card));
    return card;
}

// Each field starts with state_'s text and writes every change back to it; showShipTo is the way
// back, when state_ changes the values itself.
QWidget* CreateInvoiceScreen::buildShipToFields(QWidget* parent)
{
    shipToFields_ = new QWidget(parent);
    shipToFields_->setProperty("density", QStringLiteral("compact"));
    auto* layout = new QVBoxLayout(shipToFields_);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(8);

    shipNameField_ = new QLineEdit(state_.shipName(), shipToFields_);
    shipNameField_->setObjectName(QStringLiteral("shipToNameField"));
    shipNameField_->setPlaceholderText(QStringLiteral("Ship To Name"));
    shipNameField_->setAccessibleName(QStringLiteral("Ship To Name"));
    shipPhoneField_ = new QLineEdit(state_.shipPhone(), shipToFields_);
    shipPhoneField_->setObjectName(QStringLiteral("shipToPhoneField"));
    shipPhoneField_->setPlaceholderText(QStringLiteral("Ship To Phone"));
    shipPhoneField_->setAccessibleName(QStringLiteral("Ship To Phone"));
    // Only a hint to input methods such as on-screen keyboards; it does not stop other characters
    // being typed or pasted.
    shipPhoneField_->setInputMethodHints(Qt::ImhDialableCharactersOnly);
    shipAddressField_ = new QPlainTextEdit(state_.shipAddress(), shipToFields_);
    shipAddressField_->setObjectName(QStringLiteral("shipToAddressField"));
    shipAddressField_->setPlaceholderText(QStringLiteral("Ship To Address"));
    shipAddressField_->setAccessibleName(QStringLiteral("Ship To Address"));
    // Tab moves to the next field instead of inserting a tab character, which keeps keyboard order
    // through the card.
    shipAddressField_->setTabChangesFocus(true);
    // Two text lines plus 16 px for frame and margins; with a 17 px line spacing that is 50 px.
    shipAddressField_->setFixedHeight(shipAddressField_->fontMetrics().lineSpacing() * 2 + 16);

    layout->addWidget(iconRow(QStringLiteral("person"), shipNameField_, shipToFields_));
    layout->addWidget(iconRow(QStringLiteral("phone"), shipPhoneField_, shipToFields_));
    layout->addWidget(iconRow(QStringLiteral("location_on"), shipAddressField_, shipToFields_));

    connect(shipNameField_, &QLineEdit::textChanged, this, [this](const QString& t) { state_.setShipName(t); });
    connect(shipPhoneField_, &QLineEdit::textChanged, this, [this](const QString& t) { state_.setShipPhone(t); });
    connect(shipAddressField_, &QPlainTextEdit::textChanged, this,
            [this] { state_.setShipAddress(shipAddressField_->toPlainText()); });
    // Hidden unless ship-to is on; setShipTo changes this when the switch is flipped.
    shipToFields_->setVisible(state_.shipTo());
    return shipToFields_;
}

// Each layout makes its own box, with its own empty text; any edit inside a line editor reaches
// cartChanged through edited.
QWidget* CreateInvoiceScreen::buildLinesBox(QWidget* parent, const QString& emptyText)
{
    linesBox_ = new LineEditorBox(emptyText, this, parent);
    linesBox_->setObjectName(QStringLiteral("cartLines"));
    linesBox_->emptyLabel()->setObjectName(QStringLiteral("cartEmpty"));
    connect(linesBox_, &LineEditorBox::edited, this, &CreateInvoiceScreen::cartChanged);
    return linesBox_;
}

// Builds the totals rows and, for invoices only, the payment controls; refreshTotals fills the
// values and shows or hides the rows.
Card* CreateInvoiceScreen::buildSummaryContent(QWidget* parent)
{
    auto* card = new Card(parent);
    card->setObjectName(QStringLiteral("summaryCard"));
    card->contentLayout()->addWidget(cardTitle(QStringLiteral("Summary"), card));

    // Adds a label pair to the card, stores the value label through the reference into its member,
    // and returns the row so callers that need to hide it can keep it.
    const auto row = [card](const QString& label, const QString& objectName, QPointer<QLabel>& value,
                            bool emphasised = false) {
        auto* widget = new QWidget(card);
        auto* layout = new QHBoxLayout(widget);
        layout->setContentsMargins(0, 2, 0, 2);
        auto* name = new QLabel(label, widget);
        value = new QLabel(widget);
        value->setObjectName(objectName);
        value->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        // The emphasised row (the total) gets bold text at 1.2 times size on both label and value,
        // and the value takes the theme's emphasisAmount colour.
        if (emphasised) {
            QFont font = name->font();
            font.setBold(true);
            font = scaledFont(font, 1.2);
            name->setFont(font);
            value->setFont(font);
            AppTheme::followSheet(value, [](const ThemeData& t) { return QStringLiteral("color: %1;").arg(t.emphasisAmount.name()); });
        }
        layout->addWidget(name, 1);
        layout->addWidget(value);
        card->contentLayout()->addWidget(widget);
        return widget;
    };
    grossRow_ = row(QStringLiteral("Gross Amount"), QStringLiteral("grossAmountValue"), grossValue_);
    discountRow_ = row(QStringLiteral("Discount"), QStringLiteral("discountValue"), discountValue_);
    // The discount value is coloured with a fixed stylesheet from InvoiceStyle::paidGreen, not
    // through the theme as the total is.
    discountValue_->setStyleSheet(QStringLiteral("color: %1;").arg(InvoiceStyle::paidGreen().name()));
    // Subtotal and total rows are never hidden, so their row widgets are not kept.
    row(QStringLiteral("Subtotal"), QStringLiteral("subtotalValue"), subtotalValue_);
    gstRow_ = row(QStringLiteral("GST"), QStringLiteral("gstValue"), gstValue_);
    row(QStringLiteral("Total (incl. GST)"), QStringLiteral("totalValue"), totalValue_, true);

    // Quotations stop here: they have no walk-in notice, "Paid in Full" or paid amount, and
    // refreshTotals skips those widgets when options_.quotation is set.
    if (options_.quotation)
        return card;

    card->contentLayout()->addWidget(new Divider(Qt::Horizontal, card));
    // refreshTotals shows this notice only while no customer is chosen and shows the payment
    // controls below only once one is.
    walkInNotice_ = new InfoNotice(QStringLiteral("Walk-in customers must pay in full."),
                                   InvoiceStyle::icon(QStringLiteral("info"),
                                                      AppTheme::readableOn(InvoiceStyle::warningAmber(), AppTheme::active().accents.noticeTint, 3.0),
                                                      18).pixmap(18, 18),
                                   card);
    walkInNotice_->setObjectName(QStringLiteral("walkInNotice"));
    card->contentLayout()->addWidget(walkInNotice_);

    paidInFullBox_ = new QCheckBox(QStringLiteral("Paid in Full"), card);
    paidInFullBox_->setObjectName(QStringLiteral("paidInFullBox"));
    // Seeded before the connection below, so the initial state does not run setPaidInFull.
    paidInFullBox_->setChecked(state_.isPaidInFull());
    connect(paidInFullBox_, &QCheckBox::toggled, this, &CreateInvoiceScreen::setPaidInFull);
    card->contentLayout()->addWidget(paidInFullBox_);

    // addPaymentRows builds the paid amount row and the payment method box and returns their
    // parts, which are kept for refreshTotals, showPaidText and submit.
    const CartEditorParts::PaymentRows rows = CartEditorParts::addPaymentRows(
        card, QStringLiteral("Paid Amount"), QStringLiteral("paidAmountField"), QStringLiteral("paidAmountError"),
        state_.paidText());
    paidRow_ = rows.paidRow;
    paidField_ = rows.paidField;
    paidError_ = rows.paidError;
    methodBox_ = rows.methodBox;
    // Typing leaves "Paid in Full" ticked.
    connect(paidField_, &QLineEdit::textChanged, this, [this](const QString& text) { state_.setPaidText(text); });
    // Selects the item whose data is state_'s payment method; if none matches, findData returns -1
    // and no item is selected.
    methodBox_->setCurrentIndex(methodBox_->findData(int(state_.paymentMethod())));
    connect(methodBox_, &QComboBox::currentIndexChanged, this, [this](int index) {
        // currentIndexChanged also reports -1 when the box has no selection, which would not map
        // to a payment method, so it is skipped.
        if (index >= 0)
            state_.setPaymentMethod(PaymentMethod(methodBox_->itemData(index).toInt()));
    });
    return card;
}

// The lines count only sizes the box (3 in the narrow layout, 4 in the wide one): with 17 px line
// spacing, 3 lines give 63 px.
Card* CreateInvoiceScreen::buildNotesCard(QWidget* parent, int lines)
{
    auto* card = new Card(parent);
    card->setObjectName(QStringLiteral("notesCard"));
    card->contentLayout()->addWidget(cardTitle(QStringLiteral("Notes (optional)"), card));
    auto* notes = new QPlainTextEdit(state_.notes(), card);
    notes->setObjectName(QStringLiteral("notesField"));
    notes->setPlaceholderText(QStringLiteral("Add any notes..."));
    notes->setAccessibleName(QStringLiteral("Notes (optional)"));
    // Frameless and transparent so the text area reads as part of the card.
    notes->setFrameShape(QFrame::NoFrame);
    notes->setTabChangesFocus(true);
    notes->setStyleSheet(QStringLiteral("QPlainTextEdit { border: none; background: transparent; }"));
    notes->setFixedHeight(notes->fontMetrics().lineSpacing() * lines + 12);
    // Every keystroke copies the full text into state_, so a rebuild reseeds the field from it.
    connect(notes, &QPlainTextEdit::textChanged, this, [this, notes] { state_.setNotes(notes->toPlainText()); });
    card->contentLayout()->addWidget(notes);
    return card;
}
