#pragma once

#include <QList>
#include <QSet>
#include <QString>
#include <functional>
#include <memory>

class AffixLineEdit;
class BarcodeScanner;
class Card;
class Navigator;
class ProviderScope;
struct Product;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QToolButton;
class QWidget;

// The controls and steps that the invoice editor and purchase entry share.
namespace CartEditorParts {

// The items card's "Scan barcode" icon button and "Add Item" text button.
QToolButton* scanButton(QWidget* parent);
QPushButton* addItemButton(QWidget* parent);

// The payment rows at the foot of a summary card: the paid amount ("₹ " inside its frame,
// starting at paidText) with its error line under it, then "Payment Method" with every method
// by its label and the method's int as the item data.
struct PaymentRows {
    QWidget* paidRow = nullptr;
    QLabel* paidLabel = nullptr;
    AffixLineEdit* paidField = nullptr;
    QLabel* paidError = nullptr;
    QLabel* methodLabel = nullptr;
    QComboBox* methodBox = nullptr;
};
PaymentRows addPaymentRows(Card* card, const QString& paidName, const QString& fieldName, const QString& errorName,
                           const QString& paidText);

// After a save: a scanner opened while the save ran may still be on top of route; closes what
// is above it so that route's result reaches its opener. False when route is no longer on the
// stack at all.
bool closeRoutesAbove(Navigator& navigator, QWidget* route);

} // namespace CartEditorParts

// Where a cart editor's products come from: the picker sheet and the barcode scanner, both
// over the loaded product list and doing nothing while it loads; one scan at a time.
class CartProductSource {
public:
    // frameWidth: of the scanner screen's aiming frame.
    CartProductSource(ProviderScope& scope, Navigator& navigator, double frameWidth);
    ~CartProductSource();

    // The scanner behind the scan buttons (not owned); null: the shared scanner screen.
    void setScanner(BarcodeScanner* scanner);
    bool isScanning() const { return scanning_; }

    // Opens the picker as a bottom sheet over host; a choice runs `chosen`.
    void pick(QWidget* host, const QSet<QString>& inCart, bool purchase, std::function<void(const Product&)> chosen);
    // Starts a scan over host; `scanned` gets the products as loaded when it began and the code,
    // and never runs once host is gone.
    void scan(QWidget* host, std::function<void(const QList<Product>&, const QString&)> scanned);
    // The field a USB scanner types its code and Enter into. Enter hands the loaded products
    // and the code to `scanned`, empties the field and keeps the focus in it, so codes scanned
    // one after another each add their product; while the list loads the code stays, for an
    // Enter once it has loaded.
    QLineEdit* codeField(QWidget* parent, std::function<void(const QList<Product>&, const QString&)> scanned);

private:
    ProviderScope& scope;
    std::unique_ptr<BarcodeScanner> ownScanner_;
    BarcodeScanner* scanner_ = nullptr;
    bool scanning_ = false;
};
