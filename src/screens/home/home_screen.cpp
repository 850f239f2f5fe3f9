#include "screens/home/home_screen.h"

#include "ui/theme/app_theme.h"
#include "ui/kit/amount_field.h"
#include "ui/kit/card.h"
#include "ui/kit/elided_label.h"
#include "ui/kit/info_notice.h"
#include "ui/kit/message_bar.h"
#include "ui/kit/navigator.h"
#include "core/utils/formatters.h"
#include "core/utils/money.h"
#include "providers/provider_scope.h"
#include "screens/home/counter_style.h"
#include "screens/home/counter_widgets.h"
#include "screens/home/dashboard_cart_row.h"
#include "ui/kit/customer_choice_field.h"
#include "screens/home/desktop_barcode_entry.h"
#include "screens/home/product_grid_model.h"
#include "screens/home/product_grid_view.h"
#include "ui/kit/product_thumbnail.h"
#include "screens/invoices/create_invoice_screen.h"
#include "ui/kit/material_icon.h"
#include "screens/settings/settings_screen.h"

#include <QCheckBox>
#include <QComboBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPainterPath>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QStackedWidget>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// `ready` is called once a logo still being decoded is there.
QPixmap roundedLogo(const QString& path, int logoSize, qreal dpr, QObject* context, const std::function<void()>& ready)
{
    const QSize size(logoSize, logoSize);
    QPixmap picture = productThumbnail(path, size, dpr, context, ready);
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
        painter.fillRect(QRect(0, 0, logoSize, logoSize), CounterStyle::brandTint);
        painter.drawPixmap(6, 6, MaterialIcon::pixmap(QStringLiteral("storefront"), MaterialIcon::Variant::Outlined, 20,
                                                      CounterStyle::brand, dpr));
    }
    return result;
}

}

HomeScreen::HomeScreen(ProviderScope& scope, Navigator& navigator, QWidget* parent)
    : QWidget(parent)
    , scope(scope)
    , navigator_(navigator)
    , sale_(scope)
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

    connect(&sale_, &CounterSale::changed, this, &HomeScreen::refresh);
    connect(&sale_, &CounterSale::notice, this, &HomeScreen::showNotice);
    observeProviders();
    refresh();
}

HomeScreen::~HomeScreen() = default;

void HomeScreen::observeProviders()
{
    profileObserver_ = scope.businessProfileProvider().observe(this, [this] { showBusinessProfile(); });
    productsObserver_ = scope.productsProvider().observe(this, [this] { showProducts(); });
    categoriesObserver_ = scope.categoriesProvider().observe(this, [this] { showCategories(); });
    customersObserver_ = scope.customersProvider().observe(this, [this] { showCustomers(); });
    showBusinessProfile();
    showProducts();
    showCategories();
    showCustomers();
}

void HomeScreen::showBusinessProfile()
{
    const auto& state = scope.businessProfileProvider().state();
    if (!state.value) {
        // Loading for the first time, or failed.
        logo_->setVisible(false);
        title_->setText(QStringLiteral("Kestova"));
        return;
    }
    const std::optional<BusinessProfile>& profile = *state.value;
    logo_->setVisible(true);
    logo_->setPixmap(roundedLogo(profile ? profile->logoPath : QString(), logoSize, devicePixelRatioF(), logo_,
                                 [this] { showBusinessProfile(); }));
    title_->setText(profile ? profile->name : QStringLiteral("My Business"));
}

void HomeScreen::showProducts()
{
    ProductsNotifier& provider = scope.productsProvider();
    const auto& state = provider.state();
    // A patch of the list the grid shows names its rows; anything else is compared whole.
    const std::optional<ProductsNotifier::RowsPatch>& patch = provider.lastPatch();
    const bool followsPatch = patch && patch->from == shownProductsRevision_;
    shownProductsRevision_ = provider.revision();
    if (state.value) {
        productsLoaded_ = true;
        // A reload that moved tiles keeps the grid where the person left it; a sale's patch only
        // repaints the tiles it changed.
        const int scrolled = grid_->verticalScrollBar()->value();
        const bool moved = followsPatch ? gridModel_->patchProducts(*state.value, patch->rows)
                                        : gridModel_->setProducts(*state.value);
        if (moved) {
            grid_->doItemsLayout();
            grid_->verticalScrollBar()->setValue(scrolled);
        }
        barcodeEntry_->showReady();
    } else {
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
    const auto& state = scope.categoriesProvider().state();
    const bool shown = state.value && !state.value->isEmpty();
    categoryBox_->setVisible(shown);
    if (!shown)
        return; // the filter keeps its value and still applies
    fillingCategories_ = true;
    categoryBox_->clear();
    const QIcon icon = MaterialIcon::icon(QStringLiteral("category"), MaterialIcon::Variant::Outlined, 16, &ColorScheme::onSurfaceVariant);
    categoryBox_->addItem(icon, QStringLiteral("All"), QString());
    for (const Category& category : *state.value)
        categoryBox_->addItem(icon, category.name, category.id);
    categoryBox_->setCurrentIndex(categoryBox_->findData(categoryId_));
    fillingCategories_ = false;
}

void HomeScreen::showCustomers()
{
    const auto& state = scope.customersProvider().state();
    if (state.value) {
        customerField_->setCustomers(*state.value);
        customerPages_->setCurrentIndex(CustomersContent);
    } else {
        customerPages_->setCurrentIndex(state.isFailed() ? CustomersFailed : CustomersLoading);
    }
}

// ---- Cart and payment ---------------------------------------------------------------------

void HomeScreen::pickTile(const QModelIndex& index)
{
    if (!index.isValid() || index.row() >= gridModel_->rowCount())
        return;
    const Product& product = gridModel_->productAt(index.row());
    if (counterOutOfStock(product))
        return;
    sale_.add(product);
    focusBarcodeField();
}

void HomeScreen::openSettings()
{
    navigator_.push(new SettingsScreen(scope, navigator_));
}

// The invoice editor over the shell; the sale it stores reloads the counter's lists as a
// counter sale does, and the counter takes the keyboard back when it shows again.
void HomeScreen::openInvoiceEditor()
{
    auto* editor = new CreateInvoiceScreen(scope, navigator_, CreateInvoiceScreen::Options{});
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

void HomeScreen::refresh()
{
    // Grid.
    gridModel_->setFilter(search_, categoryId_);
    gridModel_->setCartProductIds(sale_.cart().productIds());
    const auto& products = scope.productsProvider().state();
    if (!products.value)
        gridPages_->setCurrentIndex(products.isFailed() ? GridFailed : GridLoading);
    else
        gridPages_->setCurrentIndex(gridModel_->rowCount() == 0 ? GridEmpty : GridContent);

    // Summary.
    const bool walkIn = !sale_.customer();
    const bool paidInFull = sale_.isPaidInFull();
    const bool saving = sale_.isSaving();
    const QString total = formatCurrency(sale_.total());
    subtotal_->setText(total);
    walkInNote_->setVisible(walkIn);
    paidControls_->setVisible(!walkIn);
    if (paidInFullBox_->isChecked() != paidInFull) {
        const QSignalBlocker block(paidInFullBox_);
        paidInFullBox_->setChecked(paidInFull);
    }
    paidAmountRow_->setVisible(!paidInFull);
    if (paidAmountField_->text() != sale_.paidText())
        paidAmountField_->setText(sale_.paidText());
    const int methodIndex = int(allPaymentMethods().indexOf(sale_.paymentMethod()));
    if (paymentMethodBox_->currentIndex() != methodIndex) {
        const QSignalBlocker block(paymentMethodBox_);
        paymentMethodBox_->setCurrentIndex(methodIndex);
    }

    // Notes: emptied when a sale is stored.
    if (notesField_->toPlainText() != sale_.notes())
        notesField_->setPlainText(sale_.notes());

    // Customer and cart.
    customerField_->setCustomer(sale_.customer());
    customerField_->setEnabled(!saving);
    syncCartRows();
    cartPages_->setCurrentIndex(sale_.cart().isEmpty() ? CartEmpty : CartLines);
    createButton_->setText(QStringLiteral("Create Invoice · ") + total);
    createButton_->setAccessibleName(saving ? QStringLiteral("Creating invoice") : createButton_->text());
    createButton_->setBusy(saving);
    createButton_->setEnabled(sale_.canComplete());
}

// One row per line in cart order. Rows are kept per product, so text typed into a row stays
// with its own line when a line above it goes away.
void HomeScreen::syncCartRows()
{
    QList<DashboardCartRow*> rows;
    const QList<HomeCartEntry>& entries = sale_.cart().entries();
    for (const HomeCartEntry& entry : entries) {
        DashboardCartRow* row = nullptr;
        for (DashboardCartRow* existing : std::as_const(cartRows_)) {
            if (existing->productId() == entry.product.id) {
                row = existing;
                break;
            }
        }
        if (!row) {
            row = new DashboardCartRow(entry, cartRowsHost_);
            connect(row, &DashboardCartRow::decrementRequested, &sale_, &CounterSale::decrement);
            connect(row, &DashboardCartRow::incrementRequested, &sale_, &CounterSale::increment);
            connect(row, &DashboardCartRow::quantityEntered, &sale_, &CounterSale::applyQuantityText);
            connect(row, &DashboardCartRow::priceCommitted, &sale_, &CounterSale::applyUnitPriceText);
            connect(row, &DashboardCartRow::removeRequested, this, [this](const QString& id) {
                sale_.remove(id);
                focusBarcodeField();
            });
        }
        rows.append(row);
    }
    for (DashboardCartRow* old : std::as_const(cartRows_)) {
        if (!rows.contains(old)) {
            // Its own button may still be delivering the click: let go now, delete later. It
            // keeps its parent meanwhile: leaving the styled page would polish it all again.
            old->hide();
            old->retire();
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
        rows[i]->sync(entries[i]);
        rows[i]->setEnabled(!sale_.isSaving());
    }
    cartRowsLayout_->addStretch(1);
    cartRows_ = rows;
    updateTabOrder();
}

// The order of a sale: the code, the cart's rows, the customer and what they paid, then the
// button that rings it up; the method and notes, which seldom change, come after it, then the
// search, the grid and the title bar.
void HomeScreen::updateTabOrder()
{
    QList<QWidget*> chain{barcodeEntry_->field()};
    for (DashboardCartRow* row : std::as_const(cartRows_))
        chain += row->tabStops();
    chain += {customerField_, paidInFullBox_, paidAmountField_, createButton_, paymentMethodBox_, notesField_,
              searchField_, categoryBox_, grid_, barcodeEntry_->addButton(), newInvoiceButton_, settingsButton_};
    for (int i = 1; i < chain.size(); ++i)
        QWidget::setTabOrder(chain[i - 1], chain[i]);
}

// ---- The sale -----------------------------------------------------------------------------

void HomeScreen::submit()
{
    // A customer's amount that cannot be read is refused at its field, never recorded as nothing paid.
    if (sale_.canComplete() && sale_.takesPaidAmount()
        && !AmountField::read(paidAmountField_, paidAmountError_))
        return;
    sale_.complete();
}

void HomeScreen::showNotice(const QString& text, bool stored)
{
    if (!stored) {
        MessageBar::show(this, text);
        return;
    }
    focusBarcodeField();
    MessageBar* bar = MessageBar::show(this, text);
    if (bar)
        bar->setStyleSheet(QStringLiteral("MessageBar { background: %1; } QLabel { color: %2; }")
                               .arg(CounterStyle::paidMark.name(), AppTheme::css(AppTheme::active().accents.onAccent)));
}
