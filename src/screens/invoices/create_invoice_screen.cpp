#include "screens/invoices/create_invoice_screen.h"

#include "core/theme/app_theme.h"
#include "core/state/when_ready.h"
#include "core/ui/amount_field.h"
#include "core/ui/async_view.h"
#include "core/ui/bottom_sheet.h"
#include "core/ui/card.h"
#include "core/ui/combo_label.h"
#include "core/ui/discard_guard.h"
#include "core/ui/info_notice.h"
#include "core/ui/message_bar.h"
#include "core/ui/navigator.h"
#include "core/utils/formatters.h"
#include "rules/invoice_lookup.h"
#include "core/utils/money.h"
#include "providers/provider_scope.h"
#include "screens/invoices/affix_line_edit.h"
#include "screens/invoices/busy_button.h"
#include "screens/invoices/cart_line_editor.h"
#include "screens/invoices/customer_picker.h"
#include "screens/scanner/barcode_scanner_screen.h"
#include "screens/invoices/invoice_style.h"
#include "screens/invoices/product_list.h"
#include "screens/invoices/product_picker.h"
#include "screens/records/form_fields.h"

#include <QCheckBox>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QScrollArea>
#include <QShortcut>
#include <QStackedWidget>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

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
    label->setStyleSheet(QStringLiteral("color: %1; padding: 16px;").arg(InvoiceStyle::secondaryGrey().name()));
    return label;
}

QScrollArea* scrolling(QWidget* content, const QString& name, QWidget* parent)
{
    auto* scroll = new QScrollArea(parent);
    scroll->setAccessibleName(name);
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll->setWidget(content);
    return scroll;
}

QString saveLabel(bool quotation, double total, bool wide)
{
    if (quotation)
        return QStringLiteral("Save Quotation");
    return (wide ? QStringLiteral("Create Invoice · ") : QStringLiteral("Create Invoice  ·  ")) + formatCurrency(total);
}

// A field with an icon before it.
QWidget* iconRow(const QString& icon, QWidget* field, QWidget* parent)
{
    auto* row = new QWidget(parent);
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(8);
    auto* glyph = new QLabel(row);
    glyph->setPixmap(InvoiceStyle::icon(icon, InvoiceStyle::secondaryGrey(), 20).pixmap(20, 20));
    layout->addWidget(glyph, 0, Qt::AlignTop | Qt::AlignHCenter);
    layout->addWidget(field, 1);
    return row;
}

} // namespace

CreateInvoiceScreen::CreateInvoiceScreen(ProviderScope& scope, Navigator& navigator, Options options, QWidget* parent)
    : QWidget(parent)
    , scope_(scope)
    , navigator_(navigator)
    , options_(std::move(options))
{
    setObjectName(QStringLiteral("createInvoiceScreen"));
    setAttribute(Qt::WA_StyledBackground);
    ownScanner_ = std::make_unique<ScreenBarcodeScanner>(
        navigator_, ScannerLook{QStringLiteral("Scan to Add Product"), InvoiceStyle::primaryBlue(), 3,
                                QStringLiteral("Point at a barcode or QR code")});
    scanner_ = ownScanner_.get();
    paidText_ = QStringLiteral("0");

    auto* root = new QVBoxLayout(this);
    root->setContentsMargins(0, 0, 0, 0);
    root->setSpacing(0);

    customersObserver_ = scope_.customersProvider().observe(this, [this] { refreshCustomers(); });
    productsObserver_ = scope_.productsProvider().observe(this, [this] { refreshProducts(); });
    categoriesObserver_ = scope_.categoriesProvider().observe(this, [this] { refreshProducts(); });

    chooseLayout();

    // Escape leaves the editor as its back arrow does (dialogs over it take their own Escape).
    auto* escape = new QShortcut(QKeySequence(Qt::Key_Escape), this);
    escape->setContext(Qt::WidgetWithChildrenShortcut);
    connect(escape, &QShortcut::activated, this, &CreateInvoiceScreen::leave);

    // The preselection and the prefill wait for the first load of their lists, so what they
    // find does not depend on whether the lists happened to be loaded already.
    QTimer::singleShot(0, this, [this] {
        if (options_.customerId)
            loadPreselectedCustomer();
        if (options_.prefilledItems && !options_.prefilledItems->isEmpty())
            loadPrefilledItems();
    });
}

CreateInvoiceScreen::~CreateInvoiceScreen() = default;

void CreateInvoiceScreen::setBarcodeScanner(BarcodeScanner* scanner)
{
    scanner_ = scanner ? scanner : ownScanner_.get();
}

QList<CartLine> CreateInvoiceScreen::cartLines() const
{
    QList<CartLine> lines;
    for (const auto& line : cart_)
        lines.append(*line);
    return lines;
}

InvoiceTotals CreateInvoiceScreen::totals() const
{
    return InvoiceTotals::of(cartLines());
}

// ---- Start ------------------------------------------------------------------------------

void CreateInvoiceScreen::loadPreselectedCustomer()
{
    whenReady(
        this, scope_.customersProvider().future(),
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
        this, scope_.productsProvider().future(),
        [this](const QList<Product>& products) {
            const QDateTime now = scope_.clock()();
            for (const TransactionItem& item : *options_.prefilledItems) {
                auto found = std::find_if(products.begin(), products.end(),
                                          [&](const Product& p) { return p.id == item.productId; });
                Product product;
                if (found != products.end()) {
                    product = *found;
                } else {
                    // Stands in for a product that no longer exists; never stored. Its stock of
                    // 0 means the line has no quantity limit.
                    product.id = item.productId;
                    product.name = item.productName;
                    product.price = item.price;
                    product.buyPrice = item.price;
                    product.stock = 0;
                    product.gstPercent = 0;
                    product.unit = QStringLiteral("pcs");
                    product.createdAt = now;
                    product.updatedAt = now;
                }
                auto line = std::make_shared<CartLine>();
                line->product = product;
                line->unitPrice = item.price;
                line->quantity = item.quantity;
                line->serialNumber = item.serialNumber;
                line->serialShown = false;
                line->gstPercent = item.gstPercent;
                line->gstEnabled = item.gstPercent > 0;
                line->discountPercent = item.discountPercent;
                cart_.append(line);
            }
            rebuildLines();
            setPaidText(QStringLiteral("0"));
            cartChanged();
        },
        [](const QString& message) { qWarning() << "Products for the invoice editor failed to load:" << message; });
}

// ---- Layouts ----------------------------------------------------------------------------

void CreateInvoiceScreen::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    chooseLayout();
}

void CreateInvoiceScreen::chooseLayout()
{
    // Desktop windows are wide; the single column is for windows taller than wide.
    const QSize size = window()->size();
    const Layout wanted = size.height() > size.width() ? Layout::Narrow : Layout::Wide;
    if (wanted == layout_)
        return;
    layout_ = wanted;
    delete body_;
    lineEditors_.clear();
    body_ = new QWidget(this);
    body_->setObjectName(wanted == Layout::Wide ? QStringLiteral("wideLayout") : QStringLiteral("narrowLayout"));
    layout()->addWidget(body_);
    if (wanted == Layout::Wide)
        buildWideLayout();
    else
        buildNarrowLayout();
    refreshAll();
}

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
    back->setIcon(InvoiceStyle::icon(QStringLiteral("arrow_back"), palette().color(QPalette::WindowText), 22));
    back->setIconSize(QSize(22, 22));
    back->setAutoRaise(true);
    back->setToolTip(tr("Back"));
    back->setAccessibleName(tr("Back"));
    connect(back, &QToolButton::clicked, this, &CreateInvoiceScreen::leave);
    auto* title = new QLabel(options_.quotation ? QStringLiteral("New Quotation") : QStringLiteral("New Invoice"), bar);
    title->setObjectName(QStringLiteral("screenTitle"));
    title->setProperty("role", "topBarTitle");  // 18 px, weight 600, the bar's text colour
    saveButton->setParent(bar);
    saveButton->setObjectName(QStringLiteral("appBarSaveButton"));
    saveButton->setProperty("variant", "text");
    connect(saveButton, &QPushButton::clicked, this, &CreateInvoiceScreen::submit);
    layout->addWidget(back);
    layout->addWidget(title, 1);
    layout->addWidget(saveButton);
    return bar;
}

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
    auto* scan = new QToolButton(items);
    scan->setObjectName(QStringLiteral("scanButton"));
    scan->setIcon(InvoiceStyle::icon(QStringLiteral("qr_code_scanner"), AppTheme::active().primaryInk, 22));
    scan->setIconSize(QSize(22, 22));
    scan->setToolTip(QStringLiteral("Scan barcode"));
    scan->setAccessibleName(QStringLiteral("Scan barcode"));
    scan->setAutoRaise(true);
    connect(scan, &QToolButton::clicked, this, &CreateInvoiceScreen::scanAndAddProduct);
    auto* add = new QPushButton(QStringLiteral("Add Item"), items);
    add->setObjectName(QStringLiteral("addItemButton"));
    add->setProperty("variant", "text");
    add->setIcon(InvoiceStyle::icon(QStringLiteral("add"), AppTheme::active().primaryInk, 18));
    connect(add, &QPushButton::clicked, this, &CreateInvoiceScreen::showProductPicker);
    header->addWidget(scan);
    header->addWidget(add);
    scanButton_ = scan;
    addItemButton_ = add;
    items->contentLayout()->addLayout(header);
    items->contentLayout()->addWidget(buildLinesBox(items, QStringLiteral("No items added yet")));
    layout->addWidget(items);

    summaryCard_ = buildSummaryContent(column);
    layout->addWidget(summaryCard_);
    layout->addWidget(buildNotesCard(column, 3));
    layout->addStretch(1);
    outer->addWidget(scrolling(column, QStringLiteral("New Invoice"), body_), 1);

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
    appBarSave_ = new BusyButton(QString());
    outer->addWidget(buildAppBar(body_, appBarSave_));

    auto* panes = new QHBoxLayout();
    panes->setContentsMargins(0, 0, 0, 0);
    panes->setSpacing(0);
    outer->addLayout(panes, 1);

    // Left: products.
    productsPane_ = new QStackedWidget(body_);
    productsPane_->setObjectName(QStringLiteral("productsPane"));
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
    tileIcon->setPixmap(InvoiceStyle::icon(QStringLiteral("qr_code_scanner"), AppTheme::active().primaryInk, 56).pixmap(56, 56));
    auto* tileText = new QLabel(QStringLiteral("Tap to Scan Barcode"), tile);
    tileText->setStyleSheet(QStringLiteral("color: %1; font-weight: 600;").arg(AppTheme::active().primaryInk.name()));
    tile->contentLayout()->addStretch(1);
    tile->contentLayout()->addWidget(tileIcon, 0, Qt::AlignHCenter);
    tile->contentLayout()->addWidget(tileText, 0, Qt::AlignHCenter);
    tile->contentLayout()->addStretch(1);
    connect(tile, &Card::clicked, this, [this] {
        if (scope_.productsProvider().state().value)
            scanAndAddProduct();
    });
    middleLayout->addWidget(tile);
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
    bottomSave_ = new BusyButton(QString(), footer);
    bottomSave_->setObjectName(QStringLiteral("createInvoiceButton"));
    bottomSave_->setFixedHeight(52);
    connect(bottomSave_, &QPushButton::clicked, this, &CreateInvoiceScreen::submit);
    footerLayout->addWidget(bottomSave_);
    rightLayout->addWidget(footer);
    panes->addWidget(right);
}

Card* CreateInvoiceScreen::buildCustomerCard(QWidget* parent, bool wide)
{
    auto* card = new Card(parent);
    card->setObjectName(QStringLiteral("customerCard"));
    card->contentLayout()->addWidget(cardTitle(QStringLiteral("Customer"), card));

    customerStack_ = new QStackedWidget(card);
    customerProgress_ = new QProgressBar(customerStack_);
    customerProgress_->setRange(0, 0);
    customerProgress_->setTextVisible(false);
    customerProgress_->setFixedHeight(4);
    customerError_ = new QLabel(QStringLiteral("Could not load customers"), customerStack_);
    customerError_->setObjectName(QStringLiteral("customersError"));
    customerField_ = new CustomerSearchField({}, customer_,
                                             [this](const std::optional<Customer>& c) { chooseCustomer(c); },
                                             customerStack_);
    customerStack_->addWidget(customerProgress_);
    customerStack_->addWidget(customerError_);
    customerStack_->addWidget(customerField_);
    customerStack_->setFixedHeight(48);
    card->contentLayout()->addWidget(customerStack_);
    card->contentLayout()->addSpacing(4);

    auto* shipRow = new QHBoxLayout();
    const QString shipText = wide ? QStringLiteral("Ship To") : QStringLiteral("Add Shipping Address");
    auto* shipLabel = new QLabel(shipText, card);
    shipToSwitch_ = new QCheckBox(card);
    shipToSwitch_->setObjectName(QStringLiteral("shipToSwitch"));
    shipToSwitch_->setAccessibleName(shipText);
    shipToSwitch_->setChecked(shipTo_);
    shipLabel->setBuddy(shipToSwitch_);
    shipRow->addWidget(shipLabel, 1);
    shipRow->addWidget(shipToSwitch_);
    card->contentLayout()->addLayout(shipRow);
    connect(shipToSwitch_, &QCheckBox::toggled, this, &CreateInvoiceScreen::setShipTo);
    card->contentLayout()->addWidget(buildShipToFields(card));
    return card;
}

QWidget* CreateInvoiceScreen::buildShipToFields(QWidget* parent)
{
    shipToFields_ = new QWidget(parent);
    shipToFields_->setProperty("density", QStringLiteral("compact"));
    auto* layout = new QVBoxLayout(shipToFields_);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(8);

    shipNameField_ = new QLineEdit(shipName_, shipToFields_);
    shipNameField_->setObjectName(QStringLiteral("shipToNameField"));
    shipNameField_->setPlaceholderText(QStringLiteral("Ship To Name"));
    shipNameField_->setAccessibleName(QStringLiteral("Ship To Name"));
    shipPhoneField_ = new QLineEdit(shipPhone_, shipToFields_);
    shipPhoneField_->setObjectName(QStringLiteral("shipToPhoneField"));
    shipPhoneField_->setPlaceholderText(QStringLiteral("Ship To Phone"));
    shipPhoneField_->setAccessibleName(QStringLiteral("Ship To Phone"));
    shipPhoneField_->setInputMethodHints(Qt::ImhDialableCharactersOnly);
    shipAddressField_ = new QPlainTextEdit(shipAddress_, shipToFields_);
    shipAddressField_->setObjectName(QStringLiteral("shipToAddressField"));
    shipAddressField_->setPlaceholderText(QStringLiteral("Ship To Address"));
    shipAddressField_->setAccessibleName(QStringLiteral("Ship To Address"));
    shipAddressField_->setTabChangesFocus(true);
    shipAddressField_->setFixedHeight(shipAddressField_->fontMetrics().lineSpacing() * 2 + 16);

    layout->addWidget(iconRow(QStringLiteral("person"), shipNameField_, shipToFields_));
    layout->addWidget(iconRow(QStringLiteral("phone"), shipPhoneField_, shipToFields_));
    layout->addWidget(iconRow(QStringLiteral("location_on"), shipAddressField_, shipToFields_));

    connect(shipNameField_, &QLineEdit::textChanged, this, [this](const QString& t) { shipName_ = t; });
    connect(shipPhoneField_, &QLineEdit::textChanged, this, [this](const QString& t) { shipPhone_ = t; });
    connect(shipAddressField_, &QPlainTextEdit::textChanged, this,
            [this] { shipAddress_ = shipAddressField_->toPlainText(); });
    shipToFields_->setVisible(shipTo_);
    return shipToFields_;
}

QWidget* CreateInvoiceScreen::buildLinesBox(QWidget* parent, const QString& emptyText)
{
    auto* box = new QWidget(parent);
    box->setObjectName(QStringLiteral("cartLines"));
    linesLayout_ = new QVBoxLayout(box);
    linesLayout_->setContentsMargins(0, 0, 0, 0);
    linesLayout_->setSpacing(0);
    linesEmpty_ = hintLabel(emptyText, box);
    linesEmpty_->setObjectName(QStringLiteral("cartEmpty"));
    linesLayout_->addWidget(linesEmpty_);
    return box;
}

Card* CreateInvoiceScreen::buildSummaryContent(QWidget* parent)
{
    auto* card = new Card(parent);
    card->setObjectName(QStringLiteral("summaryCard"));
    card->contentLayout()->addWidget(cardTitle(QStringLiteral("Summary"), card));

    const auto row = [card](const QString& label, const QString& objectName, QPointer<QLabel>& value,
                            bool emphasised = false) {
        auto* widget = new QWidget(card);
        auto* layout = new QHBoxLayout(widget);
        layout->setContentsMargins(0, 2, 0, 2);
        auto* name = new QLabel(label, widget);
        value = new QLabel(widget);
        value->setObjectName(objectName);
        value->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        if (emphasised) {
            QFont font = name->font();
            font.setBold(true);
            font = scaledFont(font, 1.2);
            name->setFont(font);
            value->setFont(font);
            value->setStyleSheet(QStringLiteral("color: %1;").arg(AppTheme::active().emphasisAmount.name()));
        }
        layout->addWidget(name, 1);
        layout->addWidget(value);
        card->contentLayout()->addWidget(widget);
        return widget;
    };
    grossRow_ = row(QStringLiteral("Gross Amount"), QStringLiteral("grossAmountValue"), grossValue_);
    discountRow_ = row(QStringLiteral("Discount"), QStringLiteral("discountValue"), discountValue_);
    discountValue_->setStyleSheet(QStringLiteral("color: %1;").arg(InvoiceStyle::paidGreen().name()));
    row(QStringLiteral("Subtotal"), QStringLiteral("subtotalValue"), subtotalValue_);
    gstRow_ = row(QStringLiteral("GST"), QStringLiteral("gstValue"), gstValue_);
    row(QStringLiteral("Total (incl. GST)"), QStringLiteral("totalValue"), totalValue_, true);

    if (options_.quotation)
        return card;

    card->contentLayout()->addWidget(new Divider(Qt::Horizontal, card));
    walkInNotice_ = new InfoNotice(QStringLiteral("Walk-in customers must pay in full."),
                                   InvoiceStyle::icon(QStringLiteral("info"), InvoiceStyle::warningAmber(), 18).pixmap(18, 18),
                                   card);
    walkInNotice_->setObjectName(QStringLiteral("walkInNotice"));
    card->contentLayout()->addWidget(walkInNotice_);

    paidInFullBox_ = new QCheckBox(QStringLiteral("Paid in Full"), card);
    paidInFullBox_->setObjectName(QStringLiteral("paidInFullBox"));
    paidInFullBox_->setChecked(paidInFull_);
    connect(paidInFullBox_, &QCheckBox::toggled, this, &CreateInvoiceScreen::setPaidInFull);
    card->contentLayout()->addWidget(paidInFullBox_);

    paidRow_ = new QWidget(card);
    auto* paidLayout = new QHBoxLayout(paidRow_);
    paidLayout->setContentsMargins(0, 0, 0, 0);
    paidLayout->addWidget(new QLabel(QStringLiteral("Paid Amount"), paidRow_), 1);
    paidField_ = new AffixLineEdit(paidRow_);
    paidField_->setObjectName(QStringLiteral("paidAmountField"));
    paidField_->setAccessibleName(QStringLiteral("Paid Amount"));
    paidField_->setPrefix(QStringLiteral("₹ "));
    paidField_->setFixedWidth(140);
    paidField_->setInputMethodHints(Qt::ImhFormattedNumbersOnly);
    paidField_->setText(paidText_);
    // Typing leaves "Paid in Full" ticked.
    connect(paidField_, &QLineEdit::textChanged, this, [this](const QString& text) { paidText_ = text; });
    paidLayout->addWidget(paidField_);
    card->contentLayout()->addWidget(paidRow_);
    paidError_ = FormFields::errorLine(QStringLiteral("paidAmountError"), card);
    paidError_->setAlignment(Qt::AlignRight);
    card->contentLayout()->addWidget(paidError_);

    auto* methodRow = new QHBoxLayout();
    methodRow->addWidget(new QLabel(QStringLiteral("Payment Method"), card), 1);
    methodBox_ = new QComboBox(card);
    methodBox_->setObjectName(QStringLiteral("paymentMethodBox"));
    nameComboAfterLabel(methodBox_, QStringLiteral("Payment Method"));
    for (PaymentMethod method : allPaymentMethods())
        methodBox_->addItem(label(method), int(method));
    methodBox_->setCurrentIndex(methodBox_->findData(int(paymentMethod_)));
    connect(methodBox_, &QComboBox::currentIndexChanged, this, [this](int index) {
        if (index >= 0)
            paymentMethod_ = PaymentMethod(methodBox_->itemData(index).toInt());
    });
    methodRow->addWidget(methodBox_);
    card->contentLayout()->addLayout(methodRow);
    return card;
}

Card* CreateInvoiceScreen::buildNotesCard(QWidget* parent, int lines)
{
    auto* card = new Card(parent);
    card->setObjectName(QStringLiteral("notesCard"));
    card->contentLayout()->addWidget(cardTitle(QStringLiteral("Notes (optional)"), card));
    auto* notes = new QPlainTextEdit(notes_, card);
    notes->setObjectName(QStringLiteral("notesField"));
    notes->setPlaceholderText(QStringLiteral("Add any notes..."));
    notes->setAccessibleName(QStringLiteral("Notes (optional)"));
    notes->setFrameShape(QFrame::NoFrame);
    notes->setTabChangesFocus(true);
    notes->setStyleSheet(QStringLiteral("QPlainTextEdit { border: none; background: transparent; }"));
    notes->setFixedHeight(notes->fontMetrics().lineSpacing() * lines + 12);
    connect(notes, &QPlainTextEdit::textChanged, this, [this, notes] { notes_ = notes->toPlainText(); });
    card->contentLayout()->addWidget(notes);
    return card;
}

// ---- Refreshing -------------------------------------------------------------------------

void CreateInvoiceScreen::refreshAll()
{
    refreshCustomers();
    refreshProducts();
    rebuildLines();
    refreshTotals();
}

void CreateInvoiceScreen::refreshCustomers()
{
    if (!customerStack_)
        return;
    const LoadState<QList<Customer>>& state = scope_.customersProvider().state();
    if (state.value) {
        customerField_->setCustomers(*state.value, customer_);
        customerStack_->setCurrentWidget(customerField_);
    } else if (state.isFailed()) {
        customerStack_->setCurrentWidget(customerError_);
    } else {
        customerStack_->setCurrentWidget(customerProgress_);
    }
}

void CreateInvoiceScreen::refreshProducts()
{
    const LoadState<QList<Product>>& products = scope_.productsProvider().state();
    if (scanButton_)
        scanButton_->setVisible(products.value.has_value());
    if (addItemButton_)
        addItemButton_->setVisible(products.value.has_value());
    if (productsPane_) {
        if (products.value) {
            const QList<Category> categories = scope_.categoriesProvider().valueOr({});
            inlinePicker_->setData(*products.value, categories, productIdsInCart(cartLines()));
            productsPane_->setCurrentWidget(inlinePicker_);
        } else {
            productsPane_->setCurrentIndex(products.isFailed() ? 1 : 0);
        }
    }
}

void CreateInvoiceScreen::rebuildLines()
{
    if (!linesLayout_)
        return;
    for (const QPointer<CartLineEditor>& editor : lineEditors_)
        delete editor.data();
    lineEditors_.clear();
    // Dividers between lines are children of the box too; drop everything but the empty text.
    while (linesLayout_->count() > 1) {
        QLayoutItem* item = linesLayout_->takeAt(1);
        delete item->widget();
        delete item;
    }
    linesEmpty_->setVisible(cart_.isEmpty());
    QWidget* box = linesLayout_->parentWidget();
    for (int i = 0; i < cart_.size(); ++i) {
        if (i > 0)
            linesLayout_->addWidget(new Divider(Qt::Horizontal, box));
        auto* editor = new CartLineEditor(cart_.at(i), box);
        const std::shared_ptr<CartLine> line = cart_.at(i);
        connect(editor, &CartLineEditor::changed, this, &CreateInvoiceScreen::cartChanged);
        connect(editor, &CartLineEditor::removeRequested, this, [this, line] {
            // Deleting the editor from inside its own click would pull the widget out from under
            // the event: remove on the next turn of the event loop.
            QTimer::singleShot(0, this, [this, line] { removeLine(line); });
        });
        connect(editor, &CartLineEditor::notice, this,
                [this](const QString& text, int ms) { showMessage(text, ms); });
        linesLayout_->addWidget(editor);
        lineEditors_.append(editor);
    }
}

void CreateInvoiceScreen::refreshTotals()
{
    const InvoiceTotals t = totals();
    if (summaryCard_) {
        const bool discounted = t.discount > 0;
        grossRow_->setVisible(discounted);
        discountRow_->setVisible(discounted);
        grossValue_->setText(formatCurrency(t.gross));
        discountValue_->setText(QStringLiteral("- ") + formatCurrency(t.discount));
        subtotalValue_->setText(formatCurrency(t.subtotal));
        gstRow_->setVisible(t.gst > 0);
        gstValue_->setText(formatCurrency(t.gst));
        totalValue_->setText(formatCurrency(t.total));
        if (layout_ == Layout::Narrow)
            summaryCard_->setVisible(!cart_.isEmpty());
        if (!options_.quotation) {
            walkInNotice_->setVisible(!customer_);
            paidInFullBox_->setVisible(customer_.has_value());
            paidRow_->setVisible(customer_.has_value());
        }
    }
    refreshButtons();
}

void CreateInvoiceScreen::refreshButtons()
{
    const double total = totals().total;
    const bool wide = layout_ == Layout::Wide;
    if (appBarSave_) {
        if (wide)
            appBarSave_->setLabel(saveLabel(options_.quotation, total, true));
        appBarSave_->setBusy(saving_);
        appBarSave_->setEnabled(!saving_);
    }
    if (bottomSave_) {
        bottomSave_->setLabel(saveLabel(options_.quotation, total, wide));
        bottomSave_->setBusy(saving_);
        if (wide) {
            bottomSave_->setEnabled(!cart_.isEmpty() && !saving_);
        } else {
            bottomSave_->parentWidget()->setVisible(!cart_.isEmpty());
            bottomSave_->setEnabled(!saving_);
        }
    }
}

// ---- Editing ----------------------------------------------------------------------------

void CreateInvoiceScreen::chooseCustomer(const std::optional<Customer>& customer)
{
    customer_ = customer;
    if (shipTo_ && customer_)
        fillShipToFromCustomer();
    refreshCustomers();
    refreshTotals();
}

void CreateInvoiceScreen::setShipTo(bool on)
{
    shipTo_ = on;
    if (shipToSwitch_ && shipToSwitch_->isChecked() != on)
        shipToSwitch_->setChecked(on);
    if (on && customer_)
        fillShipToFromCustomer();
    if (shipToFields_)
        shipToFields_->setVisible(on);
}

void CreateInvoiceScreen::fillShipToFromCustomer()
{
    shipName_ = customer_->name;
    shipAddress_ = customer_->address;
    shipPhone_ = customer_->phone;
    if (shipNameField_)
        shipNameField_->setText(shipName_);
    if (shipPhoneField_)
        shipPhoneField_->setText(shipPhone_);
    if (shipAddressField_)
        shipAddressField_->setPlainText(shipAddress_);
}

void CreateInvoiceScreen::setPaidInFull(bool on)
{
    paidInFull_ = on;
    if (paidInFullBox_ && paidInFullBox_->isChecked() != on)
        paidInFullBox_->setChecked(on);
    setPaidText(on ? paidInFullText(totals().total) : QStringLiteral("0"));
}

void CreateInvoiceScreen::setPaidText(const QString& text)
{
    paidText_ = text;
    if (paidField_ && paidField_->text() != text)
        paidField_->setText(text);
}

void CreateInvoiceScreen::addProduct(const Product& product)
{
    cart_.append(std::make_shared<CartLine>(CartLine::forProduct(product)));
    rebuildLines();
    cartChanged();
}

void CreateInvoiceScreen::removeLine(const std::shared_ptr<CartLine>& line)
{
    const qsizetype index = cart_.indexOf(line);
    if (index < 0)
        return;
    cart_.removeAt(index);
    rebuildLines();
    cartChanged();
}

void CreateInvoiceScreen::cartChanged()
{
    if (paidInFull_)
        setPaidText(paidInFullText(totals().total));
    refreshTotals();
    if (inlinePicker_ && scope_.productsProvider().state().value)
        refreshProducts();
}

void CreateInvoiceScreen::showProductPicker()
{
    const LoadState<QList<Product>>& products = scope_.productsProvider().state();
    if (!products.value)
        return;
    ProductPicker::openSheet(this, *products.value, scope_.categoriesProvider().valueOr({}),
                             productIdsInCart(cartLines()), false, [this](const Product& product) { addProduct(product); });
}

void CreateInvoiceScreen::scanAndAddProduct()
{
    const LoadState<QList<Product>>& state = scope_.productsProvider().state();
    if (!state.value || scanning_ || !scanner_)
        return;
    const QList<Product> products = *state.value;
    scanning_ = true;
    QPointer<CreateInvoiceScreen> self(this);
    scanner_->scan(this, [self, products](const QString& code) {
        if (!self)
            return;
        self->scanning_ = false;
        QList<CartLine> lines = self->cartLines();
        const ScanOutcome outcome = addScannedCode(lines, products, code);
        if (outcome.kind == ScanOutcome::nothing)
            return;
        if (outcome.kind != ScanOutcome::added) {
            self->showMessage(outcome.message, 4000);
            return;
        }
        if (lines.size() > self->cart_.size()) {
            self->cart_.append(std::make_shared<CartLine>(lines.last()));
            self->rebuildLines();
        } else {
            for (int i = 0; i < lines.size(); ++i) {
                if (self->cart_[i]->quantity != lines[i].quantity) {
                    self->cart_[i]->quantity = lines[i].quantity;
                    if (i < self->lineEditors_.size() && self->lineEditors_[i])
                        self->lineEditors_[i]->refresh();
                }
            }
        }
        self->cartChanged();
        self->showMessage(outcome.message, 1000);
    });
}

// ---- Saving -----------------------------------------------------------------------------

void CreateInvoiceScreen::submit()
{
    if (saving_)
        return;  // one save at a time
    if (cart_.isEmpty()) {
        showMessage(QStringLiteral("Please add at least one item"), 4000);
        return;
    }
    // An amount that cannot be read is refused, never recorded as nothing paid.
    if (paidField_ && !AmountField::read(paidField_, paidError_, 0.0, -Money::maxAmount))
        return;
    saving_ = true;
    refreshButtons();

    InvoiceDraft draft;
    draft.quotation = options_.quotation;
    draft.customer = customer_;
    draft.lines = cartLines();
    draft.paidAmountText = paidText_;
    draft.paymentMethod = paymentMethod_;
    draft.notes = notes_;
    draft.shipTo = shipTo_;
    draft.shipToName = shipName_;
    draft.shipToAddress = shipAddress_;
    draft.shipToPhone = shipPhone_;
    draft.now = scope_.clock()();
    const AppTransaction transaction = buildInvoiceTransaction(draft);

    try {
        if (options_.quotation) {
            whenReady(
                this, scope_.transactionsProvider().add(transaction),
                [this](const AppTransaction& stored) {
                    scope_.invoicesProvider().invalidate();
                    scope_.quotationsProvider().invalidate();
                    scope_.homeStatsProvider().invalidate();
                    saveFinished(stored);
                },
                [this](const QString& message) { saveFailed(message); });
        } else {
            // The sale and its stock movements are one database transaction; stock is lowered
            // relatively, so a line whose product no longer exists changes nothing.
            QList<QPair<QString, double>> decreases;
            for (const CartLine& line : draft.lines)
                decreases.append({line.product.id, line.quantity});
            whenReady(
                this, scope_.recordSale(transaction, decreases),
                [this](const AppTransaction& stored) { saveFinished(stored); },
                [this](const QString& message) { saveFailed(message); });
        }
    } catch (...) {
        saveFailed(errorMessage(std::current_exception()));
    }
}

void CreateInvoiceScreen::saveFinished(const AppTransaction& stored)
{
    saving_ = false;
    // A scanner opened while the save ran may still be on top: close it first, so the stored
    // record reaches the editor's opener and not the scanner's.
    bool onStack = false;
    for (int i = 0; i < navigator_.depth(); ++i)
        onStack = onStack || navigator_.routeAt(i) == this;
    while (onStack && navigator_.currentRoute() != this && navigator_.canPop())
        navigator_.pop();
    navigator_.pop(QVariant::fromValue(stored));
}

void CreateInvoiceScreen::saveFailed(const QString& message)
{
    qWarning() << "Saving the invoice failed:" << message;
    saving_ = false;
    refreshButtons();
    showMessage(QStringLiteral("Save failed: ") + message, 4000);
}

void CreateInvoiceScreen::leave()
{
    if (navigator_.currentRoute() != this)
        return;
    leaveAfterAsking(this, !cart_.isEmpty(), isQuotation() ? QStringLiteral("Quotation") : QStringLiteral("Invoice"),
                     [this] {
                         if (navigator_.currentRoute() == this)
                             navigator_.pop();
                     });
}

void CreateInvoiceScreen::showMessage(const QString& text, int milliseconds)
{
    MessageBar::show(this, text, milliseconds);
}
