#pragma once

#include "data/models/vendor.h"
#include "screens/common/party_detail_page.h"

class ImagePicker;
class QPushButton;

// One supplier's page, by id: what has been paid to the supplier, what is still to pay and
// what was returned, the contact details, "Record Purchase", "Pay" while something is to pay,
// and the supplier's transactions filtered by kind.
class SupplierDetailScreen : public PartyDetailPage {
    Q_OBJECT
public:
    enum class Filter { All, Purchases, Payments };

    SupplierDetailScreen(ProviderScope& scope, Navigator& navigator, QString supplierId, QWidget* parent = nullptr);

    // The image picker handed to the editor (not owned); null: its own.
    void setImagePicker(ImagePicker* picker) { picker_ = picker; }

    void load() override;
    const std::optional<Vendor>& supplier() const { return supplier_; }
    Filter filter() const { return Filter(filterIndex()); }
    void setFilter(Filter filter) { setFilterIndex(int(filter)); }

    void openEditor() override;
    void recordPurchase();
    void showRecordPaymentDialog();

private:
    void apply(const std::optional<Vendor>& supplier, CustomerStats stats);

    ImagePicker* picker_ = nullptr;
    std::optional<Vendor> supplier_;
    QPushButton* purchaseButton_ = nullptr;
    QPushButton* payButton_ = nullptr;
};
