#pragma once

#include "data/models/customer.h"
#include "screens/common/party_detail_page.h"

class QPushButton;

// One customer's page, by id: what the customer has paid, still owes and has had returned,
// "Record Payment" while something is owed, "New Invoice" for the customer, and the customer's
// transactions filtered by kind. A sale without lines opens invoice detail.
class CustomerDetailScreen : public PartyDetailPage {
    Q_OBJECT
public:
    enum class Filter { All, Sales, Payments, Returns };

    CustomerDetailScreen(ProviderScope& scope, Navigator& navigator, QString customerId, QWidget* parent = nullptr);

    void load() override;
    const std::optional<Customer>& customer() const { return customer_; }
    Filter filter() const { return Filter(filterIndex()); }
    void setFilter(Filter filter) { setFilterIndex(int(filter)); }

    void openEditor() override;
    void newInvoice();
    void showRecordPaymentDialog();

protected:
    void cardTapped(int row) override;

private:
    void apply(const std::optional<Customer>& customer, CustomerStats stats);

    std::optional<Customer> customer_;
    QPushButton* paymentButton_ = nullptr;
    QPushButton* invoiceButton_ = nullptr;
};
