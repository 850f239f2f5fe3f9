/*
 * Builds the controls shared by the cart editors: the scan and add buttons, the paid amount and
 * payment method rows, and a helper that pops the navigator back to a route. CartProductSource
 * reads the loaded product list from the provider and feeds it to the picker sheet, to a scanner
 * and to a typed-code field. It owns a default scanner screen and uses it until setScanner points
 * elsewhere. scanning_ allows one scan at a time.
 */
#include "screens/common/cart_editor_parts.h"

#include "ui/theme/app_theme.h"
#include "ui/kit/card.h"
#include "ui/kit/combo_label.h"
#include "ui/kit/navigator.h"
#include "data/models/payment_method.h"
#include "ui/kit/affix_line_edit.h"
#include "providers/provider_scope.h"
#include "ui/kit/invoice_style.h"
#include "screens/common/product_picker.h"
#include "ui/kit/form_fields.h"
#include "screens/scanner/barcode_scanner_screen.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QToolButton>

namespace CartEditorParts {

QToolButton* scanButton(QWidget* parent)
{
    auto* scan = new QToolButton(parent);
    scan->setObjectName(QStringLiteral("scanButton"));
    scan->setIcon(InvoiceStyle::icon(QStringLiteral("qr_code_scanner"), &ThemeData::primaryInk, 22));
    scan->setIconSize(QSize(22, 22));
    scan->setToolTip(QStringLiteral("Scan barcode"));
    scan->setAccessibleName(QStringLiteral("Scan barcode"));
    scan->setAutoRaise(true);
    return scan;
}

QPushButton* addItemButton(QWidget* parent)
{
    auto* add = new QPushButton(QStringLiteral("Add Item"), parent);
    add->setObjectName(QStringLiteral("addItemButton"));
    add->setProperty("variant", "text");
    add->setIcon(InvoiceStyle::icon(QStringLiteral("add"), &ThemeData::primaryInk, 18));
    return add;
}

PaymentRows addPaymentRows(Card* card, const QString& paidName, const QString& fieldName, const QString& errorName,
                           const QString& paidText)
{
    PaymentRows rows;
    rows.paidRow = new QWidget(card);
    auto* paidLayout = new QHBoxLayout(rows.paidRow);
    paidLayout->setContentsMargins(0, 0, 0, 0);
    rows.paidLabel = new QLabel(paidName, rows.paidRow);
    rows.paidField = new AffixLineEdit(rows.paidRow);
    rows.paidField->setObjectName(fieldName);
    rows.paidField->setAccessibleName(paidName);
    // The rupee sign sits inside the field's frame as its prefix.
    rows.paidField->setPrefix(QStringLiteral("₹ "));
    rows.paidField->setFixedWidth(140);
    // Asks input methods for a numeric keypad when the amount is typed.
    rows.paidField->setInputMethodHints(Qt::ImhFormattedNumbersOnly);
    rows.paidField->setText(paidText);
    paidLayout->addWidget(rows.paidLabel, 1);
    paidLayout->addWidget(rows.paidField);
    card->contentLayout()->addWidget(rows.paidRow);
    // The error line goes right under the paid row and is right-aligned so it sits below the
    // field.
    rows.paidError = FormFields::errorLine(errorName, card);
    rows.paidError->setAlignment(Qt::AlignRight);
    card->contentLayout()->addWidget(rows.paidError);

    // Created without a parent; addLayout gives it one when it joins the card.
    auto* methodRow = new QHBoxLayout();
    rows.methodLabel = new QLabel(QStringLiteral("Payment Method"), card);
    rows.methodBox = new QComboBox(card);
    rows.methodBox->setObjectName(QStringLiteral("paymentMethodBox"));
    nameComboAfterLabel(rows.methodBox, QStringLiteral("Payment Method"));
    // Each method's int is stored as item data, so readers turn the chosen item back into a
    // PaymentMethod from currentData().
    for (PaymentMethod method : allPaymentMethods())
        rows.methodBox->addItem(label(method), int(method));
    methodRow->addWidget(rows.methodLabel, 1);
    methodRow->addWidget(rows.methodBox);
    card->contentLayout()->addLayout(methodRow);
    return rows;
}

bool closeRoutesAbove(Navigator& navigator, QWidget* route)
{
    // The whole stack is checked first, so a route that is gone pops nothing. With [home, editor,
    // scanner] and route editor, one pop removes the scanner and true is returned.
    bool onStack = false;
    for (int i = 0; i < navigator.depth(); ++i)
        onStack = onStack || navigator.routeAt(i) == route;
    // canPop keeps the loop from emptying the stack.
    while (onStack && navigator.currentRoute() != route && navigator.canPop())
        navigator.pop();
    return onStack;
}

} // namespace CartEditorParts

// The default scanner is the shared scanner screen with this look, and scanner_ starts pointing at
// it.
CartProductSource::CartProductSource(ProviderScope& scope, Navigator& navigator, double frameWidth)
    : scope(scope)
    , ownScanner_(std::make_unique<ScreenBarcodeScanner>(
          navigator, ScannerLook{QStringLiteral("Scan to Add Product"), InvoiceStyle::brand(), frameWidth,
                                 QStringLiteral("Point at a barcode or QR code")}))
    , scanner_(ownScanner_.get())
{
}

CartProductSource::~CartProductSource() = default;

void CartProductSource::setScanner(BarcodeScanner* scanner)
{
    // Passing null goes back to the owned scanner.
    scanner_ = scanner ? scanner : ownScanner_.get();
}

void CartProductSource::pick(QWidget* host, const QSet<QString>& inCart, bool purchase,
                             std::function<void(const Product&)> chosen)
{
    const LoadState<QList<Product>>& products = scope.productsProvider().state();
    // While the product list loads, no sheet opens.
    if (!products.value)
        return;
    // Categories not loaded yet give the picker an empty list.
    ProductPicker::openSheet(host, *products.value, scope.categoriesProvider().valueOr({}), inCart, purchase,
                             std::move(chosen));
}

void CartProductSource::scan(QWidget* host, std::function<void(const QList<Product>&, const QString&)> scanned)
{
    const LoadState<QList<Product>>& state = scope.productsProvider().state();
    // A scan already running, a list still loading or no scanner all leave this call doing
    // nothing.
    if (!state.value || scanning_ || !scanner_)
        return;
    // The list is copied now, so the callback gets the products as they were when the scan began.
    const QList<Product> products = *state.value;
    scanning_ = true;
    // The source lives as long as its host: a host still here means this is still here.
    QPointer<QWidget> guard(host);
    scanner_->scan(host, [this, guard, products, scanned = std::move(scanned)](const QString& code) {
        if (!guard)
            return;
        // Cleared before calling scanned, so the callback can start the next scan.
        scanning_ = false;
        scanned(products, code);
    });
}

QLineEdit* CartProductSource::codeField(QWidget* parent,
                                        std::function<void(const QList<Product>&, const QString&)> scanned)
{
    auto* field = new QLineEdit(parent);
    field->setObjectName(QStringLiteral("scanCodeField"));
    field->setPlaceholderText(QStringLiteral("Scan or type a barcode"));
    field->setAccessibleName(QStringLiteral("Barcode"));
    // Tied to the field, so the handler goes away with it.
    QObject::connect(field, &QLineEdit::returnPressed, field, [this, field, scanned = std::move(scanned)] {
        const LoadState<QList<Product>>& products = scope.productsProvider().state();
        // Returning before clear() keeps the typed code in the field for an Enter once the list
        // has loaded.
        if (!products.value)
            return;
        const QString code = field->text();
        // The field is emptied before the callback, ready for the next code.
        field->clear();
        scanned(*products.value, code);
        field->setFocus(Qt::OtherFocusReason);
    });
    return field;
}
