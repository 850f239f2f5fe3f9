#pragma once

#include "core/state/provider.h"
#include "data/models/business_profile.h"
#include "data/models/category.h"
#include "data/models/customer.h"
#include "data/models/product.h"
#include "screens/home/counter_sale.h"

#include <QList>
#include <QPointer>
#include <QString>
#include <QWidget>
#include <optional>

class ProviderScope;
class Navigator;
class CreateInvoiceButton;
class ElidedLabel;
class DashboardCartRow;
class CustomerChoiceField;
class DesktopBarcodeEntry;
class ProductGridModel;
class ProductGridView;
class InfoNotice;
class QCheckBox;
class QHBoxLayout;
class QPushButton;
class QComboBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QStackedWidget;
class QToolButton;
class QVBoxLayout;

// The home page of the shell: the point-of-sale counter. Left, the dashboard header above the
// searchable product grid; middle, the code entry above the summary and notes; right, the
// customer, the cart and the button that rings up the sale. The sale in progress (cart,
// customer, amounts, notes) is a CounterSale that this screen shows and drives; it and the
// filters live in memory only. The columns are built in home_screen_layout.cpp.
class HomeScreen : public QWidget {
    Q_OBJECT
public:
    HomeScreen(ProviderScope& scope, Navigator& navigator, QWidget* parent = nullptr);
    ~HomeScreen() override;

    // The empty column slot above the search row, for the dashboard header.
    QWidget* dashboardHeaderContainer() const { return dashboardHeader_; }

    const HomeCart& cart() const { return sale_.cart(); }
    const std::optional<Customer>& chosenCustomer() const { return sale_.customer(); }
    bool isSaving() const { return sale_.isSaving(); }

    // One unit of a product into the cart (a tile's tap and the code entry). Refused (false)
    // while a sale is being stored: the cart being stored does not change.
    bool addToCart(const Product& product) { return sale_.add(product); }
    Money totalAmount() const { return sale_.total(); }

protected:
    void showEvent(QShowEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    // The pages of the stacks, in the order they are added.
    enum GridPage { GridLoading, GridFailed, GridEmpty, GridContent };
    enum CustomerPage { CustomersLoading, CustomersFailed, CustomersContent };
    enum CartPage { CartEmpty, CartLines };
    static constexpr int logoSize = 32;

    // Layout (home_screen_layout.cpp).
    void buildTitleBar(QVBoxLayout* page);
    QWidget* buildLeftColumn();
    QWidget* buildMiddleColumn();
    QWidget* buildRightColumn();
    QWidget* buildPaymentSection();
    QWidget* buildNotesCard();
    QWidget* buildCustomerCard();

    // Binding (home_screen.cpp).
    void observeProviders();
    void showBusinessProfile();
    void showProducts();
    void showCategories();
    void showCustomers();

    void openSettings();
    void openInvoiceEditor();
    void focusBarcodeField();
    void updateTabOrder();
    void refresh();
    void syncCartRows();
    void submit();
    void showNotice(const QString& text, bool stored);
    void pickTile(const QModelIndex& index);

    ProviderScope& scope;
    Navigator& navigator_;

    CounterSale sale_;
    // What the counter shows of the providers, and its filters.
    QString search_;
    QString categoryId_;
    bool productsLoaded_ = false;
    quint64 shownProductsRevision_ = 0; // the products list's revision the grid shows

    // Observations of the providers the counter shows.
    Observer profileObserver_;
    Observer productsObserver_;
    Observer categoriesObserver_;
    Observer customersObserver_;

    // Title bar.
    QLabel* logo_ = nullptr;
    ElidedLabel* title_ = nullptr;
    QHBoxLayout* titleActions_ = nullptr;
    QPushButton* newInvoiceButton_ = nullptr;
    QToolButton* settingsButton_ = nullptr;
    // Left column.
    QWidget* dashboardHeader_ = nullptr;
    QLineEdit* searchField_ = nullptr;
    QComboBox* categoryBox_ = nullptr;
    bool fillingCategories_ = false;
    QStackedWidget* gridPages_ = nullptr;
    ProductGridModel* gridModel_ = nullptr;
    ProductGridView* grid_ = nullptr;
    // Middle column.
    DesktopBarcodeEntry* barcodeEntry_ = nullptr;
    QLabel* subtotal_ = nullptr;
    InfoNotice* walkInNote_ = nullptr;
    QWidget* paidControls_ = nullptr;
    QCheckBox* paidInFullBox_ = nullptr;
    QWidget* paidAmountRow_ = nullptr;
    QLineEdit* paidAmountField_ = nullptr;
    QLabel* paidAmountError_ = nullptr;
    QComboBox* paymentMethodBox_ = nullptr;
    QPlainTextEdit* notesField_ = nullptr;
    // Right column.
    QStackedWidget* customerPages_ = nullptr;
    CustomerChoiceField* customerField_ = nullptr;
    QStackedWidget* cartPages_ = nullptr;
    QWidget* cartRowsHost_ = nullptr;
    QVBoxLayout* cartRowsLayout_ = nullptr;
    QList<DashboardCartRow*> cartRows_;
    CreateInvoiceButton* createButton_ = nullptr;
};
