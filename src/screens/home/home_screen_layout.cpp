/*
 * Builds the sale counter screen's widgets: a title bar with logo, business name and actions, then
 * three columns for products (dashboard header, search, category filter, product grid), entry
 * (barcode field, payment summary, notes) and cart (customer, item rows, create-invoice button).
 * buildMiddleColumn builds the payment and notes cards, and buildRightColumn builds the customer
 * card. Each builder makes its widgets children of the screen and keeps in members the ones other
 * methods update. Signals go either into sale_ (codes, payment state, notes, customer) or into
 * screen slots such as refresh, pickTile and submit. buildLeftColumn also gives sale_ the product
 * list it looks codes up in.
 */
#include "screens/home/home_screen.h"

#include "core/theme/app_theme.h"
#include "core/ui/card.h"
#include "core/ui/combo_label.h"
#include "core/ui/elided_label.h"
#include "core/ui/entry_focus.h"
#include "core/ui/field_icon.h"
#include "core/ui/info_notice.h"
#include "core/ui/save_shortcut.h"
#include "screens/home/counter_widgets.h"
#include "core/ui/customer_choice_field.h"
#include "screens/home/dashboard_header.h"
#include "screens/home/desktop_barcode_entry.h"
#include "screens/home/product_grid_model.h"
#include "screens/home/product_grid_view.h"
#include "core/ui/left_out_products_note.h"
#include "core/ui/material_icon.h"
#include "screens/quotations/quotations_route.h"
#include "core/ui/form_fields.h"

#include <QCheckBox>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QScrollArea>
#include <QStackedWidget>
#include <QToolButton>
#include <QVBoxLayout>

// The counter's three columns and its title bar: widgets, their names and their look, and the
// signals each control sends to the sale or the screen.

namespace {

// Fixed pixel widths of the entry and cart columns, applied in buildMiddleColumn and
// buildRightColumn, so those two columns keep their width at any window size.
constexpr int middleColumnWidth = 292;
constexpr int rightColumnWidth = 340;

// Card heading in the theme's TitleSmall font made bold, shared by the Summary, Notes, Customer
// and Items titles.
QLabel* cardTitle(const QString& text, QWidget* parent)
{
    auto* label = new QLabel(text, parent);
    QFont font = AppTheme::active().font(TextStyle::TitleSmall);
    font.setBold(true);
    label->setFont(font);
    return label;
}

}

void HomeScreen::buildTitleBar(QVBoxLayout* page)
{
    auto* bar = new QWidget(this);
    bar->setObjectName(QStringLiteral("homeTitleBar"));
    bar->setProperty("role", QStringLiteral("topBar"));
    // A plain QWidget paints a style-sheet background only with WA_StyledBackground; the role
    // property lets the sheet style it as a top bar.
    bar->setAttribute(Qt::WA_StyledBackground);
    // The bar stays 56 px high whatever its contents ask for, and the row has no vertical margins
    // inside it.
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
    // The ink is a pointer to a ThemeData member, the same top-bar foreground the button icons
    // use.
    title_->setInk(&ThemeData::topBarForeground);
    // Stretch 1 gives the name all spare width, so the action buttons keep their size and a long
    // name is cut instead of pushing them aside.
    row->addWidget(title_, 1);

    // The actions at the right end, in the order they show.
    titleActions_ = new QHBoxLayout();
    titleActions_->setSpacing(4);
    row->addLayout(titleActions_);

    newInvoiceButton_ = new QPushButton(QStringLiteral("New Invoice"), bar);
    newInvoiceButton_->setObjectName(QStringLiteral("newInvoiceButton"));
    newInvoiceButton_->setProperty("variant", QStringLiteral("text"));
    newInvoiceButton_->setIcon(MaterialIcon::icon(QStringLiteral("add"), MaterialIcon::Variant::Outlined, 20, &ThemeData::topBarForeground));
    newInvoiceButton_->setIconSize(QSize(20, 20));
    newInvoiceButton_->setCursor(Qt::PointingHandCursor);
    titleActions_->addWidget(newInvoiceButton_);
    connect(newInvoiceButton_, &QPushButton::clicked, this, &HomeScreen::openInvoiceEditor);

    settingsButton_ = new QToolButton(bar);
    settingsButton_->setObjectName(QStringLiteral("settingsButton"));
    // The button shows only an icon, so the accessible name and tooltip carry its text.
    settingsButton_->setAccessibleName(QStringLiteral("Settings"));
    settingsButton_->setToolTip(QStringLiteral("Settings"));
    settingsButton_->setAutoRaise(true);
    settingsButton_->setIcon(MaterialIcon::icon(QStringLiteral("settings"), MaterialIcon::Variant::Outlined, 24, &ThemeData::topBarForeground));
    settingsButton_->setIconSize(QSize(24, 24));
    settingsButton_->setCursor(Qt::PointingHandCursor);
    // Added between the two buttons, giving the order New Invoice, Quotations, Settings; it is
    // built from the scope and navigator rather than wired to a slot of this screen.
    titleActions_->addWidget(makeQuotationsButton(scope, navigator_, bar));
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
    headerLayout->addWidget(new DashboardHeader(scope, navigator_, dashboardHeader_));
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
                 MaterialIcon::icon(QStringLiteral("search"), MaterialIcon::Variant::Outlined, 18, &ColorScheme::onSurfaceVariant));
    searchRow->addWidget(searchField_, 1);

    categoryBox_ = new QComboBox(column);
    categoryBox_->setObjectName(QStringLiteral("categoryFilterBox"));
    nameComboAfterLabel(categoryBox_, QStringLiteral("Category"));
    categoryBox_->setFixedWidth(104);
    // Long category names are cut in the box; the list shows them whole.
    categoryBox_->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    categoryBox_->setMinimumContentsLength(3);
    categoryBox_->setIconSize(QSize(16, 16));
    // Hidden at first, so the search field, with stretch 1, takes the whole row.
    categoryBox_->setVisible(false);
    searchRow->addWidget(categoryBox_);
    layout->addLayout(searchRow);
    layout->addWidget(new LeftOutProductsNote(scope, column));
    layout->addWidget(new Divider(Qt::Horizontal, column));

    gridPages_ = new QStackedWidget(column);
    gridPages_->setObjectName(QStringLiteral("productGridPages"));
    // The order of addWidget fixes the page indices: spinner 0, load error 1, no products 2, grid
    // 3.
    gridPages_->addWidget(makeCentredSpinner(gridPages_));
    gridPages_->addWidget(makeCentredMessage(QStringLiteral("Could not load products"),
                                             QStringLiteral("productGridError"), theme.colors.onSurface, gridPages_));
    gridPages_->addWidget(makeCentredMessage(QStringLiteral("No products found"), QStringLiteral("productGridEmpty"),
                                             theme.secondaryText, gridPages_));
    // The model is parented to the screen, so the product list whose address sale_ keeps lives as
    // long as the screen does.
    gridModel_ = new ProductGridModel(this);
    sale_.setProducts(&gridModel_->products()); // codes are looked up in the list the grid shows
    grid_ = new ProductGridView(gridPages_);
    grid_->setModel(gridModel_);
    grid_->setContentsMargins(0, 0, 0, 0);
    auto* gridHost = new QWidget(gridPages_);
    auto* gridLayout = new QVBoxLayout(gridHost);
    // Only the top and left get 6 px, so the grid runs to the right and bottom edges of its page.
    gridLayout->setContentsMargins(6, 6, 0, 0);
    gridLayout->addWidget(grid_);
    gridPages_->addWidget(gridHost);
    layout->addWidget(gridPages_, 1);

    // Every keystroke stores the text and calls refresh at once, with no delay between typing and
    // the refresh.
    connect(searchField_, &QLineEdit::textChanged, this, [this](const QString& text) {
        search_ = text;
        refresh();
    });
    connect(categoryBox_, &QComboBox::currentIndexChanged, this, [this](int index) {
        // Index changes are ignored while fillingCategories_ is true, so filling the box does not
        // trigger a refresh per item; index -1, which Qt sends when the box is emptied, is ignored
        // too.
        if (fillingCategories_ || index < 0)
            return;
        // The category id is the item's data read as a string, kept in categoryId_ beside search_
        // before refresh.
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
    // The column fills the viewport's width and sideways scrolling is off, so its content must fit
    // 292 px less 12 px margins on each side, 268 px.
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // The scroll area takes no focus itself, so Tab moves between the fields inside it.
    scroll->setFocusPolicy(Qt::NoFocus);
    auto* column = new QWidget(scroll);
    column->setObjectName(QStringLiteral("counterEntryColumn"));
    auto* layout = new QVBoxLayout(column);
    layout->setContentsMargins(12, 12, 12, 12);
    layout->setSpacing(12);

    // The entry gets a function rather than the sale: each code typed or scanned goes to
    // sale_.addCode and its return value comes back to the entry.
    barcodeEntry_ = new DesktopBarcodeEntry([this](const QString& code) { return sale_.addCode(code); }, column);
    // Stretch 1 gives the entry any spare height; the payment and notes cards below keep their
    // natural height.
    layout->addWidget(barcodeEntry_, 1);
    // The counter is entered at its code field, whichever control had the focus before.
    EntryFocus::forward(this, barcodeEntry_);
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
    // No text is set here, only the font and colour.
    subtotal_ = new QLabel(card);
    subtotal_->setObjectName(QStringLiteral("subtotalLabel"));
    QFont subtotalFont = theme.font(TextStyle::TitleMedium);
    subtotalFont.setBold(true);
    subtotal_->setFont(subtotalFont);
    // The sheet comes from a function of the theme data, not a fixed string, with emphasisAmount
    // as the text colour.
    AppTheme::followSheet(subtotal_, [](const ThemeData& t) { return QStringLiteral("color: %1;").arg(t.emphasisAmount.name()); });
    subtotalRow->addWidget(subtotal_);
    layout->addLayout(subtotalRow);
    layout->addWidget(new Divider(Qt::Horizontal, card));

    // No customer: the walk-in note. A customer: "Paid in Full" and, while it is off, the amount.
    walkInNote_ = new InfoNotice(QStringLiteral("Walk-in customers pay in full."),
                                 MaterialIcon::pixmap(QStringLiteral("info"), MaterialIcon::Variant::Outlined, 18,
                                                      AppTheme::readableOn(AppTheme::active().accents.noticeMark, AppTheme::active().accents.noticeTint, 3.0),
                                                      devicePixelRatioF()),
                                 card);
    walkInNote_->setObjectName(QStringLiteral("walkInNote"));
    layout->addWidget(walkInNote_);

    // One widget holds the checkbox, the amount row and its error line, and paidAmountRow_ is a
    // widget of its own inside it, matching the two levels of the rule above: customer or not,
    // then Paid in Full on or off.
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
    // The number hint only guides input methods; no validator is set, so any text can still be
    // typed or pasted, and all of it reaches the sale.
    paidAmountField_->setInputMethodHints(Qt::ImhFormattedNumbersOnly);
    // The "₹ " prefix sits inside the field, before the text.
    auto* prefix = new QLabel(QStringLiteral("₹ "), paidAmountField_);
    prefix->setAttribute(Qt::WA_TransparentForMouseEvents);
    // The prefix label is a child of the field, laid out 10 px from its left edge; the text margin
    // of its width moves typed text past it, and mouse transparency lets clicks on it reach the
    // field.
    auto* prefixLayout = new QHBoxLayout(paidAmountField_);
    prefixLayout->setContentsMargins(10, 0, 0, 0);
    prefixLayout->addWidget(prefix);
    prefixLayout->addStretch(1);
    paidAmountField_->setTextMargins(prefix->sizeHint().width(), 0, 0, 0);
    // The focused padding is one pixel smaller, so the focus border does not shift the text.
    paidAmountField_->setStyleSheet(QStringLiteral("QLineEdit { padding-left: 8px; } QLineEdit:focus { padding-left: 7px; }"));
    amountLabel->setBuddy(paidAmountField_);
    amountRow->addWidget(paidAmountField_);
    paidLayout->addWidget(paidAmountRow_);
    // Right-aligned, the error line sits under the amount field at the right end of its row.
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
    // Items follow the order of allPaymentMethods(), showing the label and storing toText as item
    // data; the index handler below relies on that order.
    for (PaymentMethod method : allPaymentMethods())
        paymentMethodBox_->addItem(label(method), toText(method));
    paymentMethodBox_->setMinimumWidth(124);
    methodLabel->setBuddy(paymentMethodBox_);
    methodRow->addWidget(paymentMethodBox_);
    layout->addLayout(methodRow);

    // These connections are made after the method box is filled, so the selection of item 0 that
    // the first addItem makes never reaches sale_.
    connect(paidInFullBox_, &QCheckBox::toggled, &sale_, &CounterSale::setPaidInFull);
    // Whatever puts the text there (typing, pasting, an accessibility tool), it is what the sale stores.
    connect(paidAmountField_, &QLineEdit::textChanged, &sale_, &CounterSale::setPaidText);
    connect(paymentMethodBox_, &QComboBox::currentIndexChanged, this, [this](int index) {
        // The index maps back through allPaymentMethods(), so the box must hold exactly that list
        // in that order; -1 (an empty box) is skipped.
        if (index >= 0)
            sale_.setPaymentMethod(allPaymentMethods().at(index));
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
    // Borderless and transparent, the field blends into the card; the selector's object name keeps
    // the rule to this one edit.
    notesField_->setStyleSheet(QStringLiteral("QPlainTextEdit#notesField { border: none; background: transparent; }"));
    // Tab moves the focus on instead of inserting a tab character.
    notesField_->setTabChangesFocus(true);
    const int lineHeight = notesField_->fontMetrics().lineSpacing();
    // Three lines of the field's font plus 12 px; with a line spacing of 20 px that is 72 px.
    notesField_->setFixedHeight(lineHeight * 3 + 12);
    layout->addWidget(notesField_);
    // Each change sends the whole plain text to sale_.
    connect(notesField_, &QPlainTextEdit::textChanged, this, [this] { sale_.setNotes(notesField_->toPlainText()); });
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
    // A 0 to 0 range makes Qt draw a busy bar with no percentage.
    progress->setRange(0, 0);
    progress->setTextVisible(false);
    progress->setFixedHeight(4);
    auto* progressPage = new QWidget(customerPages_);
    auto* progressLayout = new QVBoxLayout(progressPage);
    progressLayout->setContentsMargins(0, 0, 0, 0);
    progressLayout->addWidget(progress);
    progressLayout->addStretch(1);
    // The pages go in as progress 0, load error 1, customer field 2.
    customerPages_->addWidget(progressPage);
    auto* failed = new QLabel(QStringLiteral("Could not load customers"), customerPages_);
    failed->setObjectName(QStringLiteral("customersError"));
    customerPages_->addWidget(failed);
    customerField_ = new CustomerChoiceField(customerPages_);
    customerPages_->addWidget(customerField_);
    // The stack is fixed at the field's size hint, so all three pages share that height and the
    // card keeps its height when the page changes.
    customerPages_->setFixedHeight(customerField_->sizeHint().height());
    layout->addWidget(customerPages_);

    connect(customerField_, &CustomerChoiceField::chosen, this,
            [this](const std::optional<Customer>& customer) {
                sale_.setCustomer(customer);
                // The next scan goes to the code field, not to the customer field the picker closed over.
                focusBarcodeField();
            });
    return card;
}

QWidget* HomeScreen::buildRightColumn()
{
    const ThemeData& theme = AppTheme::active();
    auto* column = new QWidget(this);
    column->setObjectName(QStringLiteral("counterCartColumn"));
    // Fixed at 340 px; after the 12 px margins on each side, the cards get 316 px.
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
    // Stretches above and below centre the icon and text vertically.
    emptyLayout->addStretch(1);
    auto* emptyIcon = new QLabel(empty);
    emptyIcon->setAlignment(Qt::AlignCenter);
    MaterialIcon::show(emptyIcon, QStringLiteral("shopping_cart"), MaterialIcon::Variant::Outlined, 64,
                       &ThemeData::secondaryText);
    emptyLayout->addWidget(emptyIcon);
    auto* emptyText = new QLabel(QStringLiteral("Tap a product to add it"), empty);
    emptyText->setObjectName(QStringLiteral("cartEmptyText"));
    emptyText->setAlignment(Qt::AlignCenter);
    emptyText->setProperty("role", "secondaryText");
    emptyLayout->addWidget(emptyText);
    emptyLayout->addStretch(1);
    // Cart pages: the empty hint is 0, the item rows are 1.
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
    // The 4 px on the right keeps the rows clear of the vertical scroll bar.
    cartRowsLayout_->setContentsMargins(0, 0, 4, 0);
    cartRowsLayout_->setSpacing(0);
    // The trailing stretch takes the spare height, so rows placed before it stay packed at the
    // top.
    cartRowsLayout_->addStretch(1);
    scroll->setWidget(cartRowsHost_);
    cartPages_->addWidget(scroll);
    layout->addWidget(cartPages_, 1);

    createButton_ = new CreateInvoiceButton(column);
    createButton_->setObjectName(QStringLiteral("createInvoiceButton"));
    createButton_->setFixedHeight(52);
    // Expanding width with a fixed 52 px height makes the button span the column.
    createButton_->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    QFont buttonFont = theme.font(TextStyle::TitleMedium);
    buttonFont.setBold(true);
    createButton_->setFont(buttonFont);
    createButton_->setCursor(Qt::PointingHandCursor);
    layout->addWidget(createButton_);
    connect(createButton_, &QPushButton::clicked, this, &HomeScreen::submit);
    SaveShortcut::name(createButton_, QStringLiteral("Create Invoice"));
    // From any control of the counter, the barcode field's Return included.
    SaveShortcut::install(this, [this] { submit(); });
    return column;
}

// ---- Providers ----------------------------------------------------------------------------
