#include "screens/home/home_screen.h"

#include "core/ui/amount_field.h"
#include "core/ui/combo_label.h"
#include "core/ui/field_icon.h"
#include "core/state/when_ready.h"
#include "core/theme/app_theme.h"
#include "core/ui/card.h"
#include "core/ui/elided_label.h"
#include "core/ui/info_notice.h"
#include "core/ui/message_bar.h"
#include "core/ui/navigator.h"
#include "core/utils/formatters.h"
#include "core/utils/money.h"
#include "providers/provider_scope.h"
#include "screens/home/counter_style.h"
#include "screens/home/counter_widgets.h"
#include "screens/home/dashboard_header.h"
#include "screens/home/dashboard_cart_row.h"
#include "screens/home/dashboard_customer_dialog.h"
#include "screens/home/desktop_barcode_entry.h"
#include "screens/home/product_grid_model.h"
#include "screens/home/product_grid_view.h"
#include "screens/home/product_thumbnail.h"
#include "screens/invoices/create_invoice_screen.h"
#include "screens/main_shell/material_icon.h"
#include "screens/quotations/quotations_button.h"
#include "screens/records/form_fields.h"
#include "screens/settings/settings_screen.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDebug>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPainterPath>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QScrollArea>
#include <QScrollBar>
#include <QStackedWidget>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

constexpr int middleColumnWidth = 292;
constexpr int rightColumnWidth = 340;
constexpr int logoSize = 32;

enum GridPage { GridLoading, GridFailed, GridEmpty, GridContent };
enum CustomerPage { CustomersLoading, CustomersFailed, CustomersContent };
enum CartPage { CartEmpty, CartLines };

QLabel* cardTitle(const QString& text, QWidget* parent)
{
    auto* label = new QLabel(text, parent);
    QFont font = AppTheme::active().font(TextStyle::TitleSmall);
    font.setBold(true);
    label->setFont(font);
    return label;
}

QPixmap roundedLogo(const QString& path, qreal dpr)
{
    const QSize size(logoSize, logoSize);
    QPixmap picture = productThumbnail(path, size, dpr);
    QPixmap result(size * dpr);
    result.setDevicePixelRatio(dpr);
    result.fill(Qt::transparent);
    QPainter painter(&result);
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath clip;
    clip.addRoundedRect(QRectF(0, 0, logoSize, logoSize), 8, 8);
    painter.setClipPath(clip);
    if (!picture.isNull()) {
        painter.drawPixmap(0, 0, picture);
    } else {
        painter.fillRect(QRect(0, 0, logoSize, logoSize), CounterStyle::paleBlue);
        painter.drawPixmap(6, 6, MaterialIcon::pixmap(QStringLiteral("storefront"), MaterialIcon::Variant::Outlined, 20,
                                                      CounterStyle::primaryBlue, dpr));
    }
    return result;
}

}

HomeScreen::HomeScreen(ProviderScope& scope, Navigator& navigator, QWidget* parent)
    : QWidget(parent)
    , scope_(scope)
    , navigator_(navigator)
{
    setObjectName(QStringLiteral("homeScreen"));

    auto* page = new QVBoxLayout(this);
    page->setContentsMargins(0, 0, 0, 0);
    page->setSpacing(0);
    buildTitleBar(page);
    page->addWidget(new Divider(Qt::Horizontal, this));

    auto* body = new QHBoxLayout();
    body->setContentsMargins(0, 0, 0, 0);
    body->setSpacing(0);
    body->addWidget(buildLeftColumn(), 1);
    body->addWidget(new Divider(Qt::Vertical, this));
    body->addWidget(buildMiddleColumn());
    body->addWidget(new Divider(Qt::Vertical, this));
    body->addWidget(buildRightColumn());
    page->addLayout(body, 1);

    observeProviders();
    refresh();
}

HomeScreen::~HomeScreen() = default;

// ---- Layout -------------------------------------------------------------------------------

void HomeScreen::buildTitleBar(QVBoxLayout* page)
{
    auto* bar = new QWidget(this);
    bar->setObjectName(QStringLiteral("homeTitleBar"));
    bar->setProperty("role", QStringLiteral("topBar"));
    bar->setAttribute(Qt::WA_StyledBackground);
    bar->setFixedHeight(56);
    auto* row = new QHBoxLayout(bar);
    row->setContentsMargins(16, 0, 8, 0);
    row->setSpacing(10);

    logo_ = new QLabel(bar);
    logo_->setObjectName(QStringLiteral("businessLogo"));
    logo_->setFixedSize(logoSize, logoSize);
    row->addWidget(logo_);

    const ThemeData& theme = AppTheme::active();
    title_ = new ElidedLabel(QStringLiteral("Kestova"), bar);
    title_->setObjectName(QStringLiteral("businessName"));
    QFont titleFont = theme.font(TextStyle::TitleLarge);
    titleFont.setPixelSize(18);
    titleFont.setWeight(QFont::DemiBold);
    title_->setFont(titleFont);
    title_->setColor(theme.topBarForeground);
    row->addWidget(title_, 1);

    // The actions at the right end, in the order they show.
    titleActions_ = new QHBoxLayout();
    titleActions_->setSpacing(4);
    row->addLayout(titleActions_);

    newInvoiceButton_ = new QPushButton(QStringLiteral("New Invoice"), bar);
    newInvoiceButton_->setObjectName(QStringLiteral("newInvoiceButton"));
    newInvoiceButton_->setProperty("variant", QStringLiteral("text"));
    newInvoiceButton_->setIcon(MaterialIcon::icon(QStringLiteral("add"), MaterialIcon::Variant::Outlined, 20,
                                                  theme.topBarForeground));
    newInvoiceButton_->setIconSize(QSize(20, 20));
    newInvoiceButton_->setCursor(Qt::PointingHandCursor);
    titleActions_->addWidget(newInvoiceButton_);
    connect(newInvoiceButton_, &QPushButton::clicked, this, &HomeScreen::openInvoiceEditor);

    settingsButton_ = new QToolButton(bar);
    settingsButton_->setObjectName(QStringLiteral("settingsButton"));
    settingsButton_->setAccessibleName(QStringLiteral("Settings"));
    settingsButton_->setToolTip(QStringLiteral("Settings"));
    settingsButton_->setAutoRaise(true);
    settingsButton_->setIcon(MaterialIcon::icon(QStringLiteral("settings"), MaterialIcon::Variant::Outlined, 24,
                                                theme.topBarForeground));
    settingsButton_->setIconSize(QSize(24, 24));
    settingsButton_->setCursor(Qt::PointingHandCursor);
    titleActions_->addWidget(makeQuotationsButton(scope_, navigator_, bar));
    titleActions_->addWidget(settingsButton_);
    connect(settingsButton_, &QToolButton::clicked, this, &HomeScreen::openSettings);

    page->addWidget(bar);
}

QWidget* HomeScreen::buildLeftColumn()
{
    const ThemeData& theme = AppTheme::active();
    auto* column = new QWidget(this);
    column->setObjectName(QStringLiteral("counterProductsColumn"));
    auto* layout = new QVBoxLayout(column);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);

    // Filled by the dashboard header (period chips, summary cards, low-stock banner).
    dashboardHeader_ = new QWidget(column);
    dashboardHeader_->setObjectName(QStringLiteral("dashboardHeaderContainer"));
    auto* headerLayout = new QVBoxLayout(dashboardHeader_);
    headerLayout->setContentsMargins(0, 0, 0, 0);
    headerLayout->setSpacing(0);
    headerLayout->addWidget(new DashboardHeader(scope_, navigator_, dashboardHeader_));
    layout->addWidget(dashboardHeader_);

    auto* searchRow = new QHBoxLayout();
    searchRow->setContentsMargins(12, 10, 12, 10);
    searchRow->setSpacing(8);
    searchField_ = new QLineEdit(column);
    searchField_->setObjectName(QStringLiteral("productSearchField"));
    searchField_->setPlaceholderText(QStringLiteral("Search products..."));
    searchField_->setAccessibleName(QStringLiteral("Search products..."));
    // Narrower sides than other fields, so that the whole hint fits beside the category box
    // in a 1024 px window; the focus border takes its pixel from the padding as elsewhere.
    searchField_->setStyleSheet(QStringLiteral("QLineEdit { padding: 14px 10px; } QLineEdit:focus { padding: 13px 9px; }"));
    addFieldIcon(searchField_,
                 MaterialIcon::icon(QStringLiteral("search"), MaterialIcon::Variant::Outlined, 18,
                                    theme.colors.onSurfaceVariant),
                 QStringLiteral("Search"));
    searchRow->addWidget(searchField_, 1);

    categoryBox_ = new QComboBox(column);
    categoryBox_->setObjectName(QStringLiteral("categoryFilterBox"));
    nameComboAfterLabel(categoryBox_, QStringLiteral("Category"));
    categoryBox_->setFixedWidth(104);
    // Long category names are cut in the box; the list shows them whole.
    categoryBox_->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    categoryBox_->setMinimumContentsLength(3);
    categoryBox_->setIconSize(QSize(16, 16));
    categoryBox_->setVisible(false);
    searchRow->addWidget(categoryBox_);
    layout->addLayout(searchRow);
    layout->addWidget(new Divider(Qt::Horizontal, column));

    gridPages_ = new QStackedWidget(column);
    gridPages_->setObjectName(QStringLiteral("productGridPages"));
    gridPages_->addWidget(makeCentredSpinner(gridPages_));
    gridPages_->addWidget(makeCentredMessage(QStringLiteral("Could not load products"),
                                             QStringLiteral("productGridError"), theme.colors.onSurface, gridPages_));
    gridPages_->addWidget(makeCentredMessage(QStringLiteral("No products found"), QStringLiteral("productGridEmpty"),
                                             theme.secondaryText, gridPages_));
    gridModel_ = new ProductGridModel(this);
    grid_ = new ProductGridView(gridPages_);
    grid_->setModel(gridModel_);
    grid_->setContentsMargins(0, 0, 0, 0);
    auto* gridHost = new QWidget(gridPages_);
    auto* gridLayout = new QVBoxLayout(gridHost);
    gridLayout->setContentsMargins(6, 6, 0, 0);
    gridLayout->addWidget(grid_);
    gridPages_->addWidget(gridHost);
    layout->addWidget(gridPages_, 1);

    connect(searchField_, &QLineEdit::textChanged, this, [this](const QString& text) {
        search_ = text;
        refresh();
    });
    connect(categoryBox_, &QComboBox::currentIndexChanged, this, [this](int index) {
        if (fillingCategories_ || index < 0)
            return;
        categoryId_ = categoryBox_->itemData(index).toString();
        refresh();
    });
    connect(grid_, &ProductGridView::productPicked, this, &HomeScreen::pickTile);
    return column;
}

QWidget* HomeScreen::buildMiddleColumn()
{
    // In a low window the column scrolls rather than squeezing the entry and the payment.
    auto* scroll = new QScrollArea(this);
    scroll->setObjectName(QStringLiteral("counterEntryScroll"));
    scroll->setAccessibleName(QStringLiteral("Summary"));
    scroll->setFixedWidth(middleColumnWidth);
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll->setFocusPolicy(Qt::NoFocus);
    auto* column = new QWidget(scroll);
    column->setObjectName(QStringLiteral("counterEntryColumn"));
    auto* layout = new QVBoxLayout(column);
    layout->setContentsMargins(12, 12, 12, 12);
    layout->setSpacing(12);

    barcodeEntry_ = new DesktopBarcodeEntry([this](const Product& product) { return addToCart(product); }, column);
    layout->addWidget(barcodeEntry_, 1);
    layout->addWidget(buildPaymentSection());
    layout->addWidget(buildNotesCard());
    scroll->setWidget(column);
    return scroll;
}

QWidget* HomeScreen::buildPaymentSection()
{
    const ThemeData& theme = AppTheme::active();
    auto* card = new Card(this);
    card->setObjectName(QStringLiteral("summaryCard"));
    // A narrow column: dense fields, so "Payment Method" and its longest entry fit side by side.
    card->setProperty("density", QStringLiteral("compact"));
    QVBoxLayout* layout = card->contentLayout();
    layout->setSpacing(10);
    layout->addWidget(cardTitle(QStringLiteral("Summary"), card));

    auto* subtotalRow = new QHBoxLayout();
    subtotalRow->addWidget(new QLabel(QStringLiteral("Subtotal"), card));
    subtotalRow->addStretch(1);
    subtotal_ = new QLabel(card);
    subtotal_->setObjectName(QStringLiteral("subtotalLabel"));
    QFont subtotalFont = theme.font(TextStyle::TitleMedium);
    subtotalFont.setBold(true);
    subtotal_->setFont(subtotalFont);
    subtotal_->setStyleSheet(QStringLiteral("color: %1;").arg(theme.emphasisAmount.name()));
    subtotalRow->addWidget(subtotal_);
    layout->addLayout(subtotalRow);
    layout->addWidget(new Divider(Qt::Horizontal, card));

    // No customer: the walk-in note. A customer: "Paid in Full" and, while it is off, the amount.
    walkInNote_ = new InfoNotice(QStringLiteral("Walk-in customers pay in full."),
                                 MaterialIcon::pixmap(QStringLiteral("info"), MaterialIcon::Variant::Outlined, 18,
                                                      QColor(0xF5, 0x7F, 0x17), devicePixelRatioF()),
                                 card);
    walkInNote_->setObjectName(QStringLiteral("walkInNote"));
    layout->addWidget(walkInNote_);

    paidControls_ = new QWidget(card);
    auto* paidLayout = new QVBoxLayout(paidControls_);
    paidLayout->setContentsMargins(0, 0, 0, 0);
    paidLayout->setSpacing(8);
    paidInFullBox_ = new QCheckBox(QStringLiteral("Paid in Full"), paidControls_);
    paidInFullBox_->setObjectName(QStringLiteral("paidInFullBox"));
    paidLayout->addWidget(paidInFullBox_);

    paidAmountRow_ = new QWidget(paidControls_);
    auto* amountRow = new QHBoxLayout(paidAmountRow_);
    amountRow->setContentsMargins(0, 0, 0, 0);
    auto* amountLabel = new QLabel(QStringLiteral("Paid Amount"), paidAmountRow_);
    amountRow->addWidget(amountLabel);
    amountRow->addStretch(1);
    paidAmountField_ = new QLineEdit(paidAmountRow_);
    paidAmountField_->setObjectName(QStringLiteral("paidAmountField"));
    paidAmountField_->setAccessibleName(QStringLiteral("Paid Amount"));
    paidAmountField_->setFixedWidth(120);
    paidAmountField_->setInputMethodHints(Qt::ImhFormattedNumbersOnly);
    // The "₹ " prefix sits inside the field, before the text.
    auto* prefix = new QLabel(QStringLiteral("₹ "), paidAmountField_);
    prefix->setAttribute(Qt::WA_TransparentForMouseEvents);
    auto* prefixLayout = new QHBoxLayout(paidAmountField_);
    prefixLayout->setContentsMargins(10, 0, 0, 0);
    prefixLayout->addWidget(prefix);
    prefixLayout->addStretch(1);
    paidAmountField_->setTextMargins(prefix->sizeHint().width(), 0, 0, 0);
    paidAmountField_->setStyleSheet(QStringLiteral("QLineEdit { padding-left: 8px; } QLineEdit:focus { padding-left: 7px; }"));
    amountLabel->setBuddy(paidAmountField_);
    amountRow->addWidget(paidAmountField_);
    paidLayout->addWidget(paidAmountRow_);
    paidAmountError_ = FormFields::errorLine(QStringLiteral("paidAmountError"), paidControls_);
    paidAmountError_->setAlignment(Qt::AlignRight);
    paidLayout->addWidget(paidAmountError_);
    layout->addWidget(paidControls_);

    auto* methodRow = new QHBoxLayout();
    auto* methodLabel = new QLabel(QStringLiteral("Payment Method"), card);
    methodRow->addWidget(methodLabel);
    methodRow->addStretch(1);
    paymentMethodBox_ = new QComboBox(card);
    paymentMethodBox_->setObjectName(QStringLiteral("paymentMethodBox"));
    nameComboAfterLabel(paymentMethodBox_, QStringLiteral("Payment Method"));
    for (PaymentMethod method : allPaymentMethods())
        paymentMethodBox_->addItem(label(method), toText(method));
    paymentMethodBox_->setMinimumWidth(124);
    methodLabel->setBuddy(paymentMethodBox_);
    methodRow->addWidget(paymentMethodBox_);
    layout->addLayout(methodRow);

    connect(paidInFullBox_, &QCheckBox::toggled, this, &HomeScreen::setPaidInFull);
    // Whatever puts the text there (typing, pasting, an accessibility tool), it is what the sale stores.
    connect(paidAmountField_, &QLineEdit::textChanged, this, [this](const QString& text) { paidText_ = text; });
    connect(paymentMethodBox_, &QComboBox::currentIndexChanged, this, [this](int index) {
        if (index >= 0)
            paymentMethod_ = allPaymentMethods().at(index);
    });
    return card;
}

QWidget* HomeScreen::buildNotesCard()
{
    auto* card = new Card(this);
    card->setObjectName(QStringLiteral("notesCard"));
    QVBoxLayout* layout = card->contentLayout();
    layout->setSpacing(6);
    layout->addWidget(cardTitle(QStringLiteral("Notes (optional)"), card));
    notesField_ = new QPlainTextEdit(card);
    notesField_->setObjectName(QStringLiteral("notesField"));
    notesField_->setAccessibleName(QStringLiteral("Notes (optional)"));
    notesField_->setPlaceholderText(QStringLiteral("Add any notes..."));
    notesField_->setFrameShape(QFrame::NoFrame);
    notesField_->setStyleSheet(QStringLiteral("QPlainTextEdit#notesField { border: none; background: transparent; }"));
    notesField_->setTabChangesFocus(true);
    const int lineHeight = notesField_->fontMetrics().lineSpacing();
    notesField_->setFixedHeight(lineHeight * 3 + 12);
    layout->addWidget(notesField_);
    return card;
}

QWidget* HomeScreen::buildCustomerCard()
{
    auto* card = new Card(this);
    card->setObjectName(QStringLiteral("customerCard"));
    QVBoxLayout* layout = card->contentLayout();
    layout->setSpacing(8);
    layout->addWidget(cardTitle(QStringLiteral("Customer"), card));

    customerPages_ = new QStackedWidget(card);
    auto* progress = new QProgressBar(customerPages_);
    progress->setObjectName(QStringLiteral("customersProgress"));
    progress->setRange(0, 0);
    progress->setTextVisible(false);
    progress->setFixedHeight(4);
    auto* progressPage = new QWidget(customerPages_);
    auto* progressLayout = new QVBoxLayout(progressPage);
    progressLayout->setContentsMargins(0, 0, 0, 0);
    progressLayout->addWidget(progress);
    progressLayout->addStretch(1);
    customerPages_->addWidget(progressPage);
    auto* failed = new QLabel(QStringLiteral("Could not load customers"), customerPages_);
    failed->setObjectName(QStringLiteral("customersError"));
    customerPages_->addWidget(failed);
    customerField_ = new DashboardCustomerField(customerPages_);
    customerPages_->addWidget(customerField_);
    customerPages_->setFixedHeight(customerField_->sizeHint().height());
    layout->addWidget(customerPages_);

    connect(customerField_, &DashboardCustomerField::clicked, this, &HomeScreen::openCustomerDialog);
    return card;
}

QWidget* HomeScreen::buildRightColumn()
{
    const ThemeData& theme = AppTheme::active();
    auto* column = new QWidget(this);
    column->setObjectName(QStringLiteral("counterCartColumn"));
    column->setFixedWidth(rightColumnWidth);
    auto* layout = new QVBoxLayout(column);
    layout->setContentsMargins(12, 12, 12, 12);
    layout->setSpacing(10);
    layout->addWidget(buildCustomerCard());

    auto* items = cardTitle(QStringLiteral("Items"), column);
    layout->addWidget(items);

    cartPages_ = new QStackedWidget(column);
    cartPages_->setObjectName(QStringLiteral("cartPages"));
    auto* empty = new QWidget(cartPages_);
    auto* emptyLayout = new QVBoxLayout(empty);
    emptyLayout->addStretch(1);
    auto* emptyIcon = new QLabel(empty);
    emptyIcon->setAlignment(Qt::AlignCenter);
    QColor faint = theme.colors.onSurfaceVariant;
    faint.setAlphaF(0.3);
    emptyIcon->setPixmap(MaterialIcon::pixmap(QStringLiteral("shopping_cart"), MaterialIcon::Variant::Outlined, 64, faint,
                                              devicePixelRatioF()));
    emptyLayout->addWidget(emptyIcon);
    auto* emptyText = new QLabel(QStringLiteral("Tap a product to add it"), empty);
    emptyText->setObjectName(QStringLiteral("cartEmptyText"));
    emptyText->setAlignment(Qt::AlignCenter);
    emptyText->setProperty("role", "secondaryText");
    emptyLayout->addWidget(emptyText);
    emptyLayout->addStretch(1);
    cartPages_->addWidget(empty);

    auto* scroll = new QScrollArea(cartPages_);
    scroll->setObjectName(QStringLiteral("cartScroll"));
    scroll->setAccessibleName(QStringLiteral("Items"));
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    cartRowsHost_ = new QWidget(scroll);
    cartRowsHost_->setObjectName(QStringLiteral("cartRows"));
    cartRowsLayout_ = new QVBoxLayout(cartRowsHost_);
    cartRowsLayout_->setContentsMargins(0, 0, 4, 0);
    cartRowsLayout_->setSpacing(0);
    cartRowsLayout_->addStretch(1);
    scroll->setWidget(cartRowsHost_);
    cartPages_->addWidget(scroll);
    layout->addWidget(cartPages_, 1);

    createButton_ = new CreateInvoiceButton(column);
    createButton_->setObjectName(QStringLiteral("createInvoiceButton"));
    createButton_->setFixedHeight(52);
    createButton_->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    QFont buttonFont = theme.font(TextStyle::TitleMedium);
    buttonFont.setBold(true);
    createButton_->setFont(buttonFont);
    createButton_->setCursor(Qt::PointingHandCursor);
    layout->addWidget(createButton_);
    connect(createButton_, &QPushButton::clicked, this, &HomeScreen::submit);
    return column;
}

// ---- Providers ----------------------------------------------------------------------------

void HomeScreen::observeProviders()
{
    profileObserver_ = scope_.businessProfileProvider().observe(this, [this] { showBusinessProfile(); });
    productsObserver_ = scope_.productsProvider().observe(this, [this] { showProducts(); });
    categoriesObserver_ = scope_.categoriesProvider().observe(this, [this] { showCategories(); });
    customersObserver_ = scope_.customersProvider().observe(this, [this] { showCustomers(); });
    showBusinessProfile();
    showProducts();
    showCategories();
    showCustomers();
}

void HomeScreen::showBusinessProfile()
{
    const auto& state = scope_.businessProfileProvider().state();
    if (!state.value) {
        // Loading for the first time, or failed.
        logo_->setVisible(false);
        title_->setText(QStringLiteral("Kestova"));
        return;
    }
    const std::optional<BusinessProfile>& profile = *state.value;
    logo_->setVisible(true);
    logo_->setPixmap(roundedLogo(profile ? profile->logoPath : QString(), devicePixelRatioF()));
    title_->setText(profile ? profile->name : QStringLiteral("My Business"));
}

void HomeScreen::showProducts()
{
    const auto& state = scope_.productsProvider().state();
    if (state.value) {
        products_ = *state.value;
        productsLoaded_ = true;
        // A reload after a sale keeps the grid where the person left it.
        const int scrolled = grid_->verticalScrollBar()->value();
        gridModel_->setProducts(products_);
        grid_->doItemsLayout();
        grid_->verticalScrollBar()->setValue(scrolled);
        barcodeEntry_->setProducts(products_);
    } else {
        products_.clear();
        productsLoaded_ = false;
        gridModel_->setProducts({});
        if (state.isFailed())
            barcodeEntry_->showFailed();
        else
            barcodeEntry_->showLoading();
    }
    refresh();
}

void HomeScreen::showCategories()
{
    const auto& state = scope_.categoriesProvider().state();
    const bool shown = state.value && !state.value->isEmpty();
    categoryBox_->setVisible(shown);
    if (!shown)
        return; // the filter keeps its value and still applies
    fillingCategories_ = true;
    categoryBox_->clear();
    const QIcon icon = MaterialIcon::icon(QStringLiteral("category"), MaterialIcon::Variant::Outlined, 16,
                                          AppTheme::active().colors.onSurfaceVariant);
    categoryBox_->addItem(icon, QStringLiteral("All"), QString());
    for (const Category& category : *state.value)
        categoryBox_->addItem(icon, category.name, category.id);
    categoryBox_->setCurrentIndex(categoryBox_->findData(categoryId_));
    fillingCategories_ = false;
}

void HomeScreen::showCustomers()
{
    const auto& state = scope_.customersProvider().state();
    if (state.value) {
        customers_ = *state.value;
        customersLoaded_ = true;
        customerPages_->setCurrentIndex(CustomersContent);
    } else {
        customersLoaded_ = false;
        customerPages_->setCurrentIndex(state.isFailed() ? CustomersFailed : CustomersLoading);
    }
}

// ---- Cart and payment ---------------------------------------------------------------------

bool HomeScreen::addToCart(const Product& product)
{
    if (saving_)
        return false;
    cart_.add(product);
    cartChanged();
    return true;
}

void HomeScreen::pickTile(const QModelIndex& index)
{
    if (!index.isValid() || index.row() >= gridModel_->rowCount())
        return;
    const Product& product = gridModel_->productAt(index.row());
    if (counterOutOfStock(product))
        return;
    addToCart(product);
    focusBarcodeField();
}

void HomeScreen::setPaidInFull(bool value)
{
    paidInFull_ = value;
    paidText_ = value ? cartPriceText(totalAmount()) : QStringLiteral("0");
    refresh();
}

void HomeScreen::setCustomer(const std::optional<Customer>& customer)
{
    customer_ = customer;
    cartChanged();
}

void HomeScreen::openCustomerDialog()
{
    if (!customersLoaded_)
        return;
    DashboardCustomerDialog::pick(this, customers_, customer_,
                                  [this](const DashboardCustomerResult& result) { setCustomer(result.customer); });
}

void HomeScreen::openSettings()
{
    navigator_.push(new SettingsScreen(scope_, navigator_));
}

// The invoice editor over the shell; the sale it stores reloads the counter's lists as a
// counter sale does, and the counter takes the keyboard back when it shows again.
void HomeScreen::openInvoiceEditor()
{
    auto* editor = new CreateInvoiceScreen(scope_, navigator_, CreateInvoiceScreen::Options{});
    navigator_.push(editor, this, [this](const QVariant&) { focusBarcodeField(); });
}

void HomeScreen::focusBarcodeField()
{
    barcodeEntry_->focusField();
}

void HomeScreen::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    focusBarcodeField();
}

// Text typed while a button, a tile or the cart has the focus is a scanned code on its way:
// it goes into the code entry, so the scanner's Enter cannot press what had the focus.
void HomeScreen::keyPressEvent(QKeyEvent* event)
{
    if (barcodeEntry_->takeTypedKey(event))
        return;
    QWidget::keyPressEvent(event);
}

// Every change of the cart or the customer: "Paid in Full" keeps the paid amount at the total.
void HomeScreen::cartChanged()
{
    if (paidInFull_)
        paidText_ = cartPriceText(totalAmount());
    refresh();
}

void HomeScreen::refresh()
{
    // Grid.
    gridModel_->setFilter(search_, categoryId_);
    gridModel_->setCartProductIds(cart_.productIds());
    const auto& products = scope_.productsProvider().state();
    if (!products.value)
        gridPages_->setCurrentIndex(products.isFailed() ? GridFailed : GridLoading);
    else
        gridPages_->setCurrentIndex(gridModel_->rowCount() == 0 ? GridEmpty : GridContent);

    // Summary.
    const QString total = formatCurrency(totalAmount());
    subtotal_->setText(total);
    walkInNote_->setVisible(!customer_);
    paidControls_->setVisible(customer_.has_value());
    if (paidInFullBox_->isChecked() != paidInFull_) {
        const QSignalBlocker block(paidInFullBox_);
        paidInFullBox_->setChecked(paidInFull_);
    }
    paidAmountRow_->setVisible(!paidInFull_);
    if (paidAmountField_->text() != paidText_)
        paidAmountField_->setText(paidText_);
    const int methodIndex = int(allPaymentMethods().indexOf(paymentMethod_));
    if (paymentMethodBox_->currentIndex() != methodIndex) {
        const QSignalBlocker block(paymentMethodBox_);
        paymentMethodBox_->setCurrentIndex(methodIndex);
    }

    // Customer and cart.
    customerField_->setCustomer(customer_);
    customerField_->setEnabled(!saving_);
    syncCartRows();
    cartPages_->setCurrentIndex(cart_.isEmpty() ? CartEmpty : CartLines);
    createButton_->setText(QStringLiteral("Create Invoice · ") + total);
    createButton_->setAccessibleName(saving_ ? QStringLiteral("Creating invoice") : createButton_->text());
    createButton_->setBusy(saving_);
    createButton_->setEnabled(!cart_.isEmpty() && !saving_);
}

// One row per line in cart order. Rows are kept per product, so text typed into a row stays
// with its own line when a line above it goes away.
void HomeScreen::syncCartRows()
{
    QList<DashboardCartRow*> rows;
    for (const HomeCartEntry& entry : cart_.entries()) {
        DashboardCartRow* row = nullptr;
        for (DashboardCartRow* existing : std::as_const(cartRows_)) {
            if (existing->productId() == entry.product.id) {
                row = existing;
                break;
            }
        }
        if (!row) {
            row = new DashboardCartRow(entry, cartRowsHost_);
            connect(row, &DashboardCartRow::decrementRequested, this, [this](const QString& id) {
                cart_.decrement(cart_.indexOf(id));
                cartChanged();
            });
            connect(row, &DashboardCartRow::incrementRequested, this, [this](const QString& id) {
                cart_.increment(cart_.indexOf(id));
                cartChanged();
            });
            connect(row, &DashboardCartRow::quantityEntered, this, [this](const QString& id, const QString& text) {
                cart_.applyQuantityText(cart_.indexOf(id), text);
                cartChanged();
            });
            connect(row, &DashboardCartRow::priceCommitted, this, [this](const QString& id, const QString& text) {
                cart_.applyUnitPriceText(cart_.indexOf(id), text);
                cartChanged();
            });
            connect(row, &DashboardCartRow::removeRequested, this, [this](const QString& id) {
                cart_.remove(cart_.indexOf(id));
                cartChanged();
                focusBarcodeField();
            });
        }
        rows.append(row);
    }
    for (DashboardCartRow* old : std::as_const(cartRows_)) {
        if (!rows.contains(old)) {
            // Its own button may still be delivering the click: let go now, delete later.
            old->hide();
            old->setParent(nullptr);
            old->deleteLater();
        }
    }
    // Re-lay the rows in cart order with a thin line between neighbours.
    const QSet<QWidget*> kept(rows.cbegin(), rows.cend());
    while (cartRowsLayout_->count() > 0) {
        QLayoutItem* item = cartRowsLayout_->takeAt(0);
        if (QWidget* separator = item->widget(); separator && !kept.contains(separator)) {
            separator->hide();
            separator->deleteLater();
        }
        delete item;
    }
    for (int i = 0; i < rows.size(); ++i) {
        if (i > 0)
            cartRowsLayout_->addWidget(new Divider(Qt::Horizontal, cartRowsHost_));
        cartRowsLayout_->addWidget(rows[i]);
        rows[i]->sync(cart_.entries()[i]);
        rows[i]->setEnabled(!saving_);
    }
    cartRowsLayout_->addStretch(1);
    cartRows_ = rows;
    updateTabOrder();
}

// The order of a sale: the code, the cart's rows, then customer, payment and notes, the button
// that rings it up; after it the search, the grid and the title bar.
void HomeScreen::updateTabOrder()
{
    QList<QWidget*> chain{barcodeEntry_->field()};
    for (DashboardCartRow* row : std::as_const(cartRows_))
        chain += row->tabStops();
    chain += {customerField_, paidInFullBox_, paidAmountField_, paymentMethodBox_, notesField_, createButton_,
              searchField_, categoryBox_, grid_, barcodeEntry_->addButton(), newInvoiceButton_, settingsButton_};
    for (int i = 1; i < chain.size(); ++i)
        QWidget::setTabOrder(chain[i - 1], chain[i]);
}

// ---- The sale -----------------------------------------------------------------------------

void HomeScreen::submit()
{
    if (saving_)
        return;
    if (cart_.isEmpty()) {
        MessageBar::show(this, QStringLiteral("Add at least one item"));
        return;
    }
    // A customer's amount that cannot be read is refused, never recorded as nothing paid.
    if (customer_ && !paidInFull_ && !AmountField::read(paidAmountField_, paidAmountError_, 0.0, -Money::maxAmount))
        return;
    saving_ = true;
    refresh();
    try {
        const AppTransaction sale = buildCounterSale(cart_.entries(), customer_, paidText_, paymentMethod_,
                                                     notesField_->toPlainText(), scope_.clock()());
        QList<QPair<QString, double>> stockDecreases;
        for (const HomeCartEntry& entry : cart_.entries())
            stockDecreases.append({entry.product.id, entry.quantity});
        whenReady(this, scope_.recordSale(sale, stockDecreases),
                  [this](const AppTransaction&) { finishSale(true, {}); },
                  [this](const QString& error) { finishSale(false, error); });
    } catch (...) {
        finishSale(false, errorMessage(std::current_exception()));
    }
}

void HomeScreen::finishSale(bool succeeded, const QString& error)
{
    saving_ = false;
    if (!succeeded) {
        // Nothing was stored: the cart, customer and amounts stay for another try.
        qWarning() << "Sale failed:" << error;
        refresh();
        MessageBar::show(this, QStringLiteral("Sale failed: ") + error);
        return;
    }
    cart_.clear();
    customer_.reset();
    paidInFull_ = false;
    paidText_ = QStringLiteral("0");
    notesField_->clear();
    refresh();
    focusBarcodeField();
    MessageBar* bar = MessageBar::show(this, QStringLiteral("Invoice created!"));
    if (bar)
        bar->setStyleSheet(QStringLiteral("MessageBar { background: %1; } QLabel { color: white; }")
                               .arg(CounterStyle::paidGreen.name()));
}
