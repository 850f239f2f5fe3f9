#pragma once

#include "core/state/provider.h"
#include "data/models/business_profile.h"
#include "data/models/category.h"
#include "data/models/customer.h"
#include "data/models/payment_method.h"
#include "data/models/product.h"
#include "screens/home/home_cart.h"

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
class DashboardCustomerField;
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
// customer, the cart and the button that rings up the sale. Everything the counter holds
// (cart, customer, amounts, notes, filters) lives in memory only.
class HomeScreen : public QWidget {
    Q_OBJECT
public:
    HomeScreen(ProviderScope& scope, Navigator& navigator, QWidget* parent = nullptr);
    ~HomeScreen() override;

    // The empty column slot above the search row, for the dashboard header.
    QWidget* dashboardHeaderContainer() const { return dashboardHeader_; }

    const HomeCart& cart() const { return cart_; }
    const std::optional<Customer>& chosenCustomer() const { return customer_; }
    bool isSaving() const { return saving_; }

    // One unit of a product into the cart (a tile's tap and the code entry). Refused (false)
    // while a sale is being stored: the cart being stored does not change.
    bool addToCart(const Product& product);
    double totalAmount() const { return cart_.total(); }

protected:
    void showEvent(QShowEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void buildTitleBar(QVBoxLayout* page);
    QWidget* buildLeftColumn();
    QWidget* buildMiddleColumn();
    QWidget* buildRightColumn();
    QWidget* buildPaymentSection();
    QWidget* buildNotesCard();
    QWidget* buildCustomerCard();

    void observeProviders();
    void showBusinessProfile();
    void showProducts();
    void showCategories();
    void showCustomers();

    void setPaidInFull(bool value);
    void setCustomer(const std::optional<Customer>& customer);
    void openCustomerDialog();
    void openSettings();
    void openInvoiceEditor();
    void focusBarcodeField();
    void updateTabOrder();
    void cartChanged();
    void refresh();
    void syncCartRows();
    void submit();
    void finishSale(bool succeeded, const QString& error);
    void pickTile(const QModelIndex& index);

    ProviderScope& scope_;
    Navigator& navigator_;

    // Counter state.
    HomeCart cart_;
    std::optional<Customer> customer_;
    PaymentMethod paymentMethod_ = PaymentMethod::cash;
    QString paidText_ = QStringLiteral("0");
    bool saving_ = false;
    bool paidInFull_ = false;
    QString search_;
    QString categoryId_;
    QList<Product> products_;
    QList<Customer> customers_;
    bool productsLoaded_ = false;
    bool customersLoaded_ = false;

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
    DashboardCustomerField* customerField_ = nullptr;
    QStackedWidget* cartPages_ = nullptr;
    QWidget* cartRowsHost_ = nullptr;
    QVBoxLayout* cartRowsLayout_ = nullptr;
    QList<DashboardCartRow*> cartRows_;
    CreateInvoiceButton* createButton_ = nullptr;
};
