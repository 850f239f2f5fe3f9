/*
 * Instantiates the shared write-routes test for customers, suppliers, party payments and
 * purchases, each done through PartyAccounts. Customer and supplier saves must reach only their
 * own list. A party payment or a purchase must reach every document figure. A purchase that raises
 * stock must also reach the product, low-stock and inventory providers. Every result is wrapped in
 * QFuture<void> to fit WriteRoute::write.
 */
#include "providers/write_routes.h"

#include "data/repositories/customer_repository.h"
#include "data/repositories/product_repository.h"
#include "data/repositories/vendor_repository.h"
#include "providers/party_accounts.h"
#include "support/scope_internals.h"

namespace {

// A stored document reaches the dashboard's counts and figures and the reports over documents.
const std::set<std::string> partyDocumentFigures = { "transactions", "homeStats", "quotations", "reportStats", "revenueChart",
                                                     "topProducts", "plReport", "salesReport" };

// A party as entered on the form: only the name varies, and the phone is fixed.
PartyEntry enteredParty(const QString& name)
{
    PartyEntry entry;
    entry.name = name;
    entry.phone = "9800000000";
    return entry;
}

// A purchase from the seeded supplier of 2 of the seeded product at 40 each, 2 × 40 = 80. The
// paid-now text '80' settles it in full. raisesStock decides whether the stock providers must also
// change.
QFuture<void> purchaseOfTwoBolts(WriteRoutesTest& t, bool raisesStock)
{
    PurchaseDraft draft;
    draft.supplier = internals(t.providers()).vendorRepository().getVendor(t.vendorId).result();
    // Reads the seeded product and dereferences it, so productId must name a stored product.
    PurchaseLine line = PurchaseLine::forProduct(*internals(t.providers()).productRepository().getProduct(t.productId).result());
    line.quantity = 2;
    line.unitCost = Money::fromRupees(40);
    draft.lines = { line };
    draft.paidNowText = "80";
    return QFuture<void>(t.providers().extension<PartyAccounts>().recordPurchase(draft, raisesStock));
}

std::vector<WriteRoute> partiesWrites()
{
    return {
        { "customer added",
          [](WriteRoutesTest& t) {
              // No stored customer is passed for a new one, whereas the edit route passes the
              // stored 'Asha'.
              return QFuture<void>(
                  t.providers().extension<PartyAccounts>().saveCustomer(std::nullopt, enteredParty("Bina")));
          },
          { "customers" } },
        { "customer edited",
          [](WriteRoutesTest& t) {
              // Re-saves the stored customer under the same name, with the fixed phone from
              // enteredParty.
              std::optional<Customer> asha = internals(t.providers()).customerRepository().getCustomer(t.customerId).result();
              return QFuture<void>(t.providers().extension<PartyAccounts>().saveCustomer(asha, enteredParty("Asha")));
          },
          { "customers" } },
        { "supplier added",
          [](WriteRoutesTest& t) {
              return QFuture<void>(
                  t.providers().extension<PartyAccounts>().saveSupplier(std::nullopt, enteredParty("Nova Traders")));
          },
          { "vendors" } },
        { "supplier edited",
          [](WriteRoutesTest& t) {
              // Passes the stored supplier, so the save is an edit of vendorId, not a new
              // supplier.
              std::optional<Vendor> metro = internals(t.providers()).vendorRepository().getVendor(t.vendorId).result();
              return QFuture<void>(
                  t.providers().extension<PartyAccounts>().saveSupplier(metro, enteredParty("Metro Supplies")));
          },
          { "vendors" } },
        { "party payment",
          [](WriteRoutesTest& t) {
              // A UPI payment of 25 from the seeded customer; it reaches only the document
              // figures, not the customer list.
              return QFuture<void>(t.providers().extension<PartyAccounts>().recordPayment(
                  PartyKind::customer, t.customerId, "Asha", Money::fromRupees(25), PaymentMethod::upi));
          },
          partyDocumentFigures },
        { "purchase with stock", [](WriteRoutesTest& t) { return purchaseOfTwoBolts(t, true); },
          { "transactions", "homeStats", "quotations", "reportStats", "revenueChart", "topProducts", "plReport",
            "salesReport", "products", "lowStock", "inventoryReport" } },
        { "purchase without stock", [](WriteRoutesTest& t) { return purchaseOfTwoBolts(t, false); },
          partyDocumentFigures },
    };
}

} // namespace

INSTANTIATE_TEST_SUITE_P(Parties, WriteRoutesTest, testing::ValuesIn(partiesWrites()), writeRouteName);
