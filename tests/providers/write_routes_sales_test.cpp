// The writes of sales documents, each through the door its screen calls.
#include "providers/write_routes.h"

#include "providers/provider_scope.h"
#include "providers/sales_documents_reads.h"
#include "providers/sales_documents.h"
#include "providers/sales_documents_refunds.h"

namespace {

// What every stored document reaches: the lists and figures of documents and the reports over them.
const std::set<std::string> storedDocument = { "transactions", "homeStats",   "quotations", "reportStats",
                                               "revenueChart", "topProducts", "plReport",   "salesReport" };

// Takes the set by value, so the shared storedDocument stays unchanged. andStock(storedDocument)
// yields 8 + 3 = 11 names.
std::set<std::string> andStock(std::set<std::string> names)
{
    names.insert({ "products", "lowStock", "inventoryReport" });
    return names;
}

// Shorthand for the sales-documents extension that the screens write through.
SalesDocuments& door(WriteRoutesTest& t)
{
    return t.providers().extension<SalesDocuments>();
}

std::vector<WriteRoute> salesDocumentWrites()
{
    return {
        { "counter sale",
          [](WriteRoutesTest& t) {
              // A fully paid sale, 100 of 100, of 2 units of the seeded product. It goes through
              // the same extension as door().
              return QFuture<void>(t.providers().extension<SalesDocuments>().saveInvoice(WriteRoutesTest::document(TransactionType::sale, 100, 100, t.productId),
                                                            { { t.productId, 2 } }));
          },
          andStock(storedDocument) },
        { "invoice saved",
          [](WriteRoutesTest& t) {
              // The same invoice left unpaid, 100 with 0 paid; it must reach the same providers as
              // the counter sale, stock included.
              return QFuture<void>(door(t).saveInvoice(WriteRoutesTest::document(TransactionType::sale, 100, 0, t.productId),
                                                       { { t.productId, 2 } }));
          },
          andStock(storedDocument) },
        { "quotation saved",
          [](WriteRoutesTest& t) {
              // A quotation must reach the document figures but not the stock providers.
              return QFuture<void>(
                  door(t).saveQuotation(WriteRoutesTest::document(TransactionType::quotation, 100, 0, t.productId)));
          },
          storedDocument },
        { "payment on a sale",
          [](WriteRoutesTest& t) {
              // Loads the seeded sale through the Reads extension and dereferences it, then
              // records 10 against it; stock is not expected to change.
              const AppTransaction sale = *t.providers().extension<SalesDocuments::Reads>().load(t.saleId).result();
              return door(t).recordPayment(sale, Money::fromRupees(10));
          },
          storedDocument },
        { "return", [](WriteRoutesTest& t) { return QFuture<void>(door(t).recordReturn(t.saleId, { 1 })); },
          andStock(storedDocument) },
        { "quotation converted",
          [](WriteRoutesTest& t) {
              // Converts the seeded quotation with cash and nothing paid now; unlike saving a
              // quotation, this must reach the stock providers.
              return QFuture<void>(door(t).convertQuotation(t.quotationId, PaymentMethod::cash, Money::fromRupees(0)));
          },
          andStock(storedDocument) },
        { "refund",
          [](WriteRoutesTest& t) {
              // Unlike a return, this refund must reach only the document figures and not the
              // stock providers.
              const AppTransaction sale = *t.providers().extension<SalesDocuments::Reads>().load(t.saleId).result();
              return QFuture<void>(
                  t.providers().extension<SalesDocuments::Refunds>().issueRefund(sale, { { 0, 1 } }, Money::fromRupees(20), "Damaged", {}));
          },
          storedDocument },
    };
}

} // namespace

INSTANTIATE_TEST_SUITE_P(SalesDocuments, WriteRoutesTest, testing::ValuesIn(salesDocumentWrites()), writeRouteName);
