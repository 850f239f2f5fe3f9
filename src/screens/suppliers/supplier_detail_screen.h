#pragma once

#include "data/models/app_transaction.h"
#include "data/models/customer_stats.h"
#include "data/models/vendor.h"

#include <QPointer>
#include <QWidget>
#include <optional>

class BarcodeScanner;
class Chip;
class ImagePicker;
class Navigator;
class PartyContactCard;
class PartyPaymentDialog;
class PartySummaryBox;
class PartyTransactionList;
class PartyTransactionModel;
class ProviderScope;
class QLabel;
class QPushButton;
class QStackedWidget;
class QToolButton;
class TopBar;

// One supplier's page, by id: what has been paid to the supplier, what is still to pay and
// what was returned, the contact details, "Record Purchase", "Pay" while something is to pay,
// and the supplier's transactions filtered by kind. Everything is read afresh after each
// action taken from here; while a reload runs the page keeps showing what it had.
class SupplierDetailScreen : public QWidget {
    Q_OBJECT
public:
    enum class Filter { All, Purchases, Payments };

    SupplierDetailScreen(ProviderScope& scope, Navigator& navigator, QString supplierId, QWidget* parent = nullptr);
    ~SupplierDetailScreen() override;

    // The image picker handed to the editor (not owned); null: its own.
    void setImagePicker(ImagePicker* picker) { picker_ = picker; }

    // Reads the supplier, its transactions and its figures again (the three at once).
    void load();
    bool isLoading() const { return loading_; }
    const std::optional<Vendor>& supplier() const { return supplier_; }
    const std::optional<CustomerStats>& stats() const { return stats_; }
    // The transactions the chosen filter lets through, in loaded order.
    QList<AppTransaction> filteredTransactions() const;
    Filter filter() const { return filter_; }
    void setFilter(Filter filter);

    void openEditor();
    void recordPurchase();
    void showRecordPaymentDialog();
    PartyPaymentDialog* paymentDialog() const;

    QString statusText() const; // "Supplier not found" or "Error: ..." while shown, else ""

signals:
    // Each finished load (for openers and tests that wait for the page).
    void loaded();

private:
    QWidget* buildContent();
    void apply(const std::optional<Vendor>& supplier, QList<AppTransaction> transactions, CustomerStats stats);
    void showTransactions();
    void cardTapped(int row);
    void openItems(int row);

    ProviderScope& scope_;
    Navigator& navigator_;
    QString id_;
    ImagePicker* picker_ = nullptr;
    int loadSerial_ = 0;
    bool loading_ = true;
    std::optional<Vendor> supplier_;
    QList<AppTransaction> transactions_;
    std::optional<CustomerStats> stats_;
    Filter filter_ = Filter::All;

    TopBar* bar_ = nullptr;
    QToolButton* editButton_ = nullptr;
    QStackedWidget* faces_ = nullptr;
    QLabel* statusLabel_ = nullptr;
    PartySummaryBox* summary_ = nullptr;
    PartyContactCard* contact_ = nullptr;
    QPushButton* purchaseButton_ = nullptr;
    QPushButton* payButton_ = nullptr;
    QList<Chip*> chips_;
    QStackedWidget* listFaces_ = nullptr;
    PartyTransactionModel* model_ = nullptr;
    PartyTransactionList* list_ = nullptr;
    QPointer<PartyPaymentDialog> paymentDialog_;
};
