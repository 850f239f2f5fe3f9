#pragma once

#include "core/state/provider.h"
#include "rules/edited_lines.h"
#include "rules/purchase_cart.h"
#include "screens/common/cart_editor_parts.h"
#include "data/models/transaction_item.h"

#include <QWidget>
#include <memory>
#include <optional>

class AffixLineEdit;
class BarcodeScanner;
class BusyButton;
class Card;
class Navigator;
class LineEditorBox;
class ProviderScope;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QStackedWidget;
class QToolButton;
class QPushButton;

// Purchase entry: a supplier (or "Unknown / Cash Supplier"), the lines bought with their
// quantity and cost per unit, what was paid now and how, notes, and whether the purchase
// raises the stock. Saving stores the PURCHASE and the stock in one go, then closes the
// screen; it hands nothing back.
//
// Openers: the supplier page passes the supplier's id; "Repeat Order" on a stored purchase
// passes its party id and its lines:
//     CreatePurchaseScreen::Options options;
//     options.supplierId = purchase.partyId;
//     options.items = purchase.items;
//     navigator.push(new CreatePurchaseScreen(scope, navigator, options));
// The supplier and the lines are filled in once the supplier and product lists have loaded.
class CreatePurchaseScreen : public QWidget {
    Q_OBJECT
public:
    struct Options {
        std::optional<QString> supplierId;            // supplier to preselect
        std::optional<QList<TransactionItem>> items;  // lines of a purchase to repeat
    };

    CreatePurchaseScreen(ProviderScope& scope, Navigator& navigator, Options options = {}, QWidget* parent = nullptr);
    ~CreatePurchaseScreen() override;

    // The scanner used by "Scan barcode" (not owned); by default the shared scanner screen.
    void setBarcodeScanner(BarcodeScanner* scanner);

    bool isSaving() const { return saving_; }
    QList<PurchaseLine> cartLines() const;
    std::optional<Vendor> selectedSupplier() const { return supplier_; }
    Money totalAmount() const;
    QString paidNowText() const;
    bool updatesStock() const;

    // The operations behind the controls, for openers and tests.
    void chooseSupplier(const std::optional<Vendor>& supplier);
    void addProduct(const Product& product);
    void showProductPicker();
    void scanAndAddProduct();
    void submit();
    // "Back" and Escape: asks before discarding the lines, if there are any.
    void leave();

protected:
    void showEvent(QShowEvent* event) override;

private:
    Card* buildSupplierCard(QWidget* parent);
    Card* buildItemsCard(QWidget* parent);
    Card* buildSummaryCard(QWidget* parent);
    Card* buildStockCard(QWidget* parent);
    Card* buildNotesCard(QWidget* parent);

    void loadPreselectedVendor();
    void loadPrefilledItems();
    void updatePaidAmount();
    void takeScannedCode(const QList<Product>& products, const QString& code);
    void focusCodeField();
    void removeLine(const std::shared_ptr<PurchaseLine>& line);
    void rebuildLines();
    void refreshSuppliers();
    void refreshProducts();
    void refreshTotals();
    void saveFinished();
    void saveFailed(const QString& message);
    void showMessage(const QString& text, int milliseconds);

    ProviderScope& scope;
    Navigator& navigator_;
    Options options_;
    CartProductSource productSource_;
    Observer vendorsObserver_;
    Observer productsObserver_;
    Observer categoriesObserver_;

    std::optional<Vendor> supplier_;
    EditedLines<PurchaseLine> cart_;
    bool saving_ = false;

    BusyButton* appBarSave_ = nullptr;
    BusyButton* bottomSave_ = nullptr;
    QWidget* bottomBar_ = nullptr;
    QStackedWidget* supplierStack_ = nullptr;
    QComboBox* supplierBox_ = nullptr;
    QToolButton* scanButton_ = nullptr;
    QPushButton* addItemButton_ = nullptr;
    QLineEdit* codeField_ = nullptr;
    LineEditorBox* linesBox_ = nullptr;
    Card* summaryCard_ = nullptr;
    QLabel* subtotalValue_ = nullptr;
    AffixLineEdit* paidField_ = nullptr;
    QLabel* paidError_ = nullptr;
    QComboBox* methodBox_ = nullptr;
    QCheckBox* stockSwitch_ = nullptr;
    QPlainTextEdit* notesField_ = nullptr;
};
