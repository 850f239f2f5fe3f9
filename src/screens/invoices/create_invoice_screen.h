#pragma once

#include "core/state/provider.h"
#include "data/models/transaction_item.h"
#include "rules/invoice_editor_state.h"
#include "screens/common/cart_editor_parts.h"

#include <QPointer>
#include <QWidget>
#include <memory>
#include <optional>

class AffixLineEdit;
class BarcodeScanner;
class BusyButton;
class Card;
class InfoNotice;
class CustomerChoiceField;
class LineEditorBox;
class Navigator;
class ProductPicker;
class ProviderScope;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QProgressBar;
class QStackedWidget;
class QToolButton;

// The editor of a new sales invoice or, in quotation mode, of a new quotation. Wide windows get
// three panes (products, summary, customer and lines); windows taller than wide one column.
// After a save it pops itself, handing the stored AppTransaction back to its opener.
class CreateInvoiceScreen : public QWidget {
    Q_OBJECT
public:
    struct Options {
        bool quotation = false;
        std::optional<QString> customerId;                     // customer to preselect
        std::optional<QList<TransactionItem>> prefilledItems;  // lines of an order to repeat
    };

    CreateInvoiceScreen(ProviderScope& scope, Navigator& navigator, Options options, QWidget* parent = nullptr);
    ~CreateInvoiceScreen() override;

    // The scanner used by the scan buttons (not owned); by default the camera or manual entry.
    void setBarcodeScanner(BarcodeScanner* scanner);

    bool isQuotation() const { return options_.quotation; }
    bool isWideLayout() const { return layout_ == Layout::Wide; }
    bool isSaving() const { return state_.isSaving(); }
    bool isScanning() const { return productSource_.isScanning(); }
    QList<CartLine> cartLines() const { return state_.cartLines(); }
    std::optional<Customer> chosenCustomer() const { return state_.customer(); }
    InvoiceTotals totals() const { return state_.totals(); }

    // The operations behind the controls, for openers and tests.
    void chooseCustomer(const std::optional<Customer>& customer);
    void addProduct(const Product& product);
    void showProductPicker();
    void scanAndAddProduct();
    void submit();

protected:
    void showEvent(QShowEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    enum class Layout { None, Narrow, Wide };

    void chooseLayout();
    void buildNarrowLayout();
    void buildWideLayout();
    QWidget* buildAppBar(QWidget* parent, BusyButton* saveButton);
    Card* buildCustomerCard(QWidget* parent, bool wide);
    QWidget* buildShipToFields(QWidget* parent);
    Card* buildSummaryContent(QWidget* parent);
    Card* buildNotesCard(QWidget* parent, int lines);
    QLineEdit* buildCodeField(QWidget* parent);
    QWidget* buildLinesBox(QWidget* parent, const QString& emptyText);

    void takeScannedCode(const QList<Product>& products, const QString& code);
    void focusCodeField();

    void loadPreselectedCustomer();
    void loadPrefilledItems();
    void setPaidInFull(bool on);
    void showPaidText();
    void setShipTo(bool on);
    void showShipTo();
    void removeLine(const std::shared_ptr<CartLine>& line);
    void cartChanged();
    void saveFinished(const AppTransaction& stored);
    void saveFailed(const QString& message);
    void showMessage(const QString& text, int milliseconds = 4000);
    void leave();

    void refreshAll();
    void refreshCustomers();
    void refreshProducts();
    void rebuildLines();
    void refreshTotals();
    void refreshButtons();

    ProviderScope& scope;
    Navigator& navigator_;
    Options options_;
    CartProductSource productSource_;
    Observer customersObserver_;
    Observer productsObserver_;
    Observer categoriesObserver_;

    InvoiceEditorState state_;

    // Widgets of the layout on screen; rebuilt when the layout changes.
    Layout layout_ = Layout::None;
    QPointer<QWidget> body_;
    QPointer<BusyButton> appBarSave_;
    QPointer<BusyButton> bottomSave_;
    QPointer<QStackedWidget> customerStack_;
    QPointer<QProgressBar> customerProgress_;
    QPointer<QLabel> customerError_;
    QPointer<CustomerChoiceField> customerField_;
    QPointer<QCheckBox> shipToSwitch_;
    QPointer<QWidget> shipToFields_;
    QPointer<QLineEdit> shipNameField_;
    QPointer<QLineEdit> shipPhoneField_;
    QPointer<QPlainTextEdit> shipAddressField_;
    QPointer<LineEditorBox> linesBox_;
    QPointer<Card> summaryCard_;
    QPointer<QWidget> grossRow_, discountRow_, gstRow_;
    QPointer<QLabel> grossValue_, discountValue_, subtotalValue_, gstValue_, totalValue_;
    QPointer<InfoNotice> walkInNotice_;
    QPointer<QCheckBox> paidInFullBox_;
    QPointer<QWidget> paidRow_;
    QPointer<AffixLineEdit> paidField_;
    QPointer<QLabel> paidError_;
    QPointer<QComboBox> methodBox_;
    QPointer<QToolButton> scanButton_;
    QPointer<QLineEdit> codeField_;
    QPointer<QWidget> addItemButton_;
    QPointer<QStackedWidget> productsPane_;
    QPointer<ProductPicker> inlinePicker_;
};
