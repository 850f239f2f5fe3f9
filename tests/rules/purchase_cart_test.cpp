/*
 * Checks how a purchase cart becomes a stored purchase: the lines built from products, the typed
 * Paid Now text, the total in paise, the supplier as party and the stock each line adds. It also
 * covers reading and writing a unit cost, finding a product by a scanned code and raising its cart
 * line, and rebuilding lines from an earlier purchase when some of its products no longer exist.
 * Each test builds a PurchaseDraft or a list of lines with the helpers and reads back the
 * AppTransaction or lines the rules return.
 */
#include "rules/purchase_cart.h"

#include "rules/invoice_lookup.h"

#include <gtest/gtest.h>

namespace {

// A product with GST of 18, unit kg, stock 7 and a buy price of half its price. These are set so
// the tests can show that purchase lines take none of them and that a new line's cost is the
// selling price.
Product product(const QString& id, double price, const QString& sku = {}, const QString& barcode = {})
{
    Product p;
    p.id = id;
    p.name = "Product " + id;
    p.price = Money::fromRupees(price);
    p.buyPrice = Money::fromRupees(price / 2);
    p.stock = 7;
    p.sku = sku;
    p.barcode = barcode;
    p.gstPercent = 18;
    p.unit = "kg";
    return p;
}

PurchaseLine cartLine(const Product& p, double quantity, double cost)
{
    // Starts from the line forProduct gives, then overrides quantity and cost so each case states
    // its own figures.
    PurchaseLine l = PurchaseLine::forProduct(p);
    l.quantity = quantity;
    l.unitCost = Money::fromRupees(cost);
    return l;
}

TEST(PurchaseCart, PaidNowAndStatusOfTheStoredPurchase)
{
    struct Case {
        const char* name;
        QList<PurchaseLine> lines;
        QString paidText;
        double total;
        double paid;
        TransactionStatus status;
    };
    const Product a = product("a", 100);
    // A paid amount equal to or above the total gives completed and is stored as typed, even above
    // the total. Text that does not read as a non-negative finite amount is stored as 0 and leaves
    // the purchase pending. A zero total with zero paid counts as completed.
    const Case cases[] = {
        {"paid the total", {cartLine(a, 2, 250)}, "500.00", 500, 500, TransactionStatus::completed},
        {"a paisa short", {cartLine(a, 2, 250)}, "499.99", 500, 499.99, TransactionStatus::pending},
        {"letters", {cartLine(a, 1, 500)}, "abc", 500, 0, TransactionStatus::pending},
        {"empty", {cartLine(a, 1, 500)}, "", 500, 0, TransactionStatus::pending},
        {"not finite", {cartLine(a, 1, 500)}, "inf", 500, 0, TransactionStatus::pending},
        {"negative", {cartLine(a, 1, 500)}, "-20", 500, 0, TransactionStatus::pending},
        {"more than the total", {cartLine(a, 1, 100)}, "150", 100, 150, TransactionStatus::completed},
        {"every cost 0", {cartLine(a, 3, 0)}, "0", 0, 0, TransactionStatus::completed},
        // 2.5 x 3.33 = 8.325: the total is rounded to paise and "Paid Now" written from it.
        {"fraction of a paisa", {cartLine(a, 2.5, 3.33)}, paidNowText(purchaseTotal({cartLine(a, 2.5, 3.33)})), 8.33, 8.33,
         TransactionStatus::completed},
        // Each line stores 8.33: the total is their sum, not the rounded 16.65 of the raw sum.
        {"two lines of a fraction each", {cartLine(a, 2.5, 3.33), cartLine(product("b", 1), 2.5, 3.33)}, "16.65", 16.66, 16.65,
         TransactionStatus::pending},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PurchaseDraft draft;
        draft.lines = c.lines;
        draft.paidNowText = c.paidText;
        const AppTransaction t = buildPurchaseTransaction(draft);
        EXPECT_DOUBLE_EQ(t.totalAmount.rupees(), c.total);
        EXPECT_DOUBLE_EQ(t.paidAmount.rupees(), c.paid);
        EXPECT_EQ(t.status, c.status);
    }
    // Pins the Paid Now text used by the fraction case, so that case does not only compare the
    // function with itself.
    EXPECT_EQ(paidNowText(purchaseTotal({cartLine(a, 2.5, 3.33)})), "8.33");
}

TEST(PurchaseCart, LinesCarryNoTaxDiscountOrUnitAndTheSupplierIsAVendor)
{
    const Product a = product("a", 40);
    PurchaseDraft draft;
    draft.lines = {cartLine(a, 3, 40), cartLine(product("b", 10), 2, 12.5)};
    draft.paidNowText = "0";
    draft.paymentMethod = PaymentMethod::upi;
    draft.notes = "  Bill 42 \n";
    draft.now = QDateTime(QDate(2025, 5, 1), QTime(10, 0));
    AppTransaction cash = buildPurchaseTransaction(draft);
    EXPECT_EQ(cash.type, TransactionType::purchase);
    EXPECT_EQ(cash.partyId, "");
    EXPECT_EQ(cash.partyName, "");
    EXPECT_EQ(cash.partyType, "VENDOR");
    EXPECT_EQ(cash.notes, "Bill 42");
    EXPECT_EQ(cash.paymentMethod, PaymentMethod::upi);
    // 3 x 40 + 2 x 12.5 = 120 + 25 = 145, with no GST added, though both products carry 18
    // percent.
    EXPECT_DOUBLE_EQ(cash.totalAmount.rupees(), 145);
    ASSERT_EQ(cash.items.size(), 2);
    EXPECT_EQ(cash.items[1].productId, "b");
    EXPECT_DOUBLE_EQ(cash.items[1].quantity, 2);
    EXPECT_DOUBLE_EQ(cash.items[1].price.rupees(), 12.5);
    EXPECT_DOUBLE_EQ(cash.items[1].total.rupees(), 25);
    for (const TransactionItem& item : cash.items) {
        EXPECT_EQ(item.gstPercent, 0);
        EXPECT_EQ(item.gstAmount, Money::fromRupees(0));
        EXPECT_EQ(item.discountPercent, 0);
        EXPECT_EQ(item.unit, "");
    }

    // The same draft with a supplier set takes the supplier's id and name as the party; without
    // one the party stays empty but is still typed VENDOR.
    Vendor supplier;
    supplier.id = "v1";
    supplier.name = "Metro Supplies";
    draft.supplier = supplier;
    const AppTransaction named = buildPurchaseTransaction(draft);
    EXPECT_EQ(named.partyId, "v1");
    EXPECT_EQ(named.partyName, "Metro Supplies");
    EXPECT_EQ(named.partyType, "VENDOR");

    // One pair of product id and quantity for each line, in cart order.
    EXPECT_EQ(purchaseStockIncreases(draft.lines), (QList<QPair<QString, double>>{{"a", 3}, {"b", 2}}));
}

TEST(PurchaseCart, AProductEntersAtItsSellingPrice)
{
    Product p = product("a", 250);
    p.buyPrice = Money::fromRupees(180);
    const PurchaseLine l = PurchaseLine::forProduct(p);
    // The line's cost is the 250 selling price, not the 180 buy price, and its quantity starts at
    // 1.
    EXPECT_DOUBLE_EQ(l.unitCost.rupees(), 250);
    EXPECT_DOUBLE_EQ(l.quantity, 1);
}

TEST(PurchaseCart, UnitCostTextAndQuantityText)
{
    struct Case {
        QString typed;
        std::optional<Money> cost;
    };
    // Surrounding blanks are trimmed and 0 is a valid cost; negative, letter, empty and infinite
    // text give no cost.
    const Case cases[] = {{"0", Money()}, {"12.5", Money::fromRupees(12.5)}, {" 40 ", Money::fromRupees(40.0)}, {"-1", std::nullopt},
                          {"abc", std::nullopt}, {"", std::nullopt}, {"inf", std::nullopt}};
    for (const Case& c : cases)
        EXPECT_EQ(readUnitCostText(c.typed), c.cost) << c.typed.toStdString();
    // Costs are written back with two decimals.
    EXPECT_EQ(unitCostText(Money::fromRupees(12.5)), "12.50");
    EXPECT_EQ(unitCostText(Money::fromRupees(40)), "40.00");
}

TEST(PurchaseCart, ScannedCodesFindProductsExactlyAndRaiseTheirLine)
{
    const QList<Product> products{product("a", 40, "SKU-A", "8901"), product("b", 10, "SKU-B", "A/B"),
                                  product("c", 5, "sku-c", "")};
    struct Case {
        QString code;
        QString found; // "" for none
    };
    // A code matches a product's SKU or barcode exactly. Joining both with a slash, as in a
    // product's QR text, also finds it, and an empty code finds nothing.
    const Case cases[] = {
        {"SKU-A", "a"},
        {"8901", "a"},
        {"SKU-A / 8901", "a"},    // a product's own QR text
        {"A/B", "b"},             // the whole code first, before its parts
        {"SKU-C", ""},            // letter case counts
        {" 8901", ""},            // and so do blanks, outside a QR text
        {"nothing", ""},
        {"", ""},
    };
    for (const Case& c : cases) {
        const std::optional<Product> found = findProductByCode(products, c.code);
        EXPECT_EQ(found ? found->id : QString(), c.found) << c.code.toStdString();
    }

    QList<PurchaseLine> cart;
    // The first scan adds a line at the product's price. The second, by SKU this time, finds the
    // same product and raises that line to 2 instead of adding another.
    PurchaseScan scan = addScannedPurchaseCode(cart, products, "8901");
    EXPECT_EQ(scan.kind, PurchaseScan::added);
    EXPECT_EQ(scan.message, "Product a added");
    scan = addScannedPurchaseCode(cart, products, "SKU-A");
    EXPECT_EQ(scan.kind, PurchaseScan::raised);
    EXPECT_EQ(scan.message, "Product a qty increased");
    ASSERT_EQ(cart.size(), 1);
    EXPECT_DOUBLE_EQ(cart[0].quantity, 2);
    EXPECT_DOUBLE_EQ(cart[0].unitCost.rupees(), 40);
    // An unknown code leaves the cart as it is, and an empty code reports nothing rather than
    // notFound.
    scan = addScannedPurchaseCode(cart, products, "X-1");
    EXPECT_EQ(scan.kind, PurchaseScan::notFound);
    EXPECT_EQ(scan.message, "No product found for: X-1");
    EXPECT_EQ(cart.size(), 1);
    EXPECT_EQ(addScannedPurchaseCode(cart, products, "").kind, PurchaseScan::nothing);
}

TEST(PurchaseCart, ARepeatedPurchaseKeepsLinesOfDeletedProducts)
{
    TransactionItem a;
    a.productId = "a";
    a.productName = "Old name A";
    a.quantity = 3;
    a.price = Money::fromRupees(40);
    TransactionItem b;
    b.productId = "gone";
    b.productName = "Deleted B";
    b.quantity = 2;
    b.price = Money::fromRupees(10);
    const QDateTime now(QDate(2025, 5, 1), QTime(9, 0));
    // Item a's product still exists, so its line takes the current product and its name but keeps
    // the old cost of 40 and quantity of 3 rather than the price of 99. Item gone has no product,
    // so its line gets a product built from the item: its id, name and price, stock 0, unit pcs,
    // and active.
    const QList<PurchaseLine> lines = repeatedPurchaseLines({a, b}, {product("a", 99)}, now);
    ASSERT_EQ(lines.size(), 2);
    EXPECT_EQ(lines[0].product.name, "Product a");
    EXPECT_DOUBLE_EQ(lines[0].unitCost.rupees(), 40);
    EXPECT_DOUBLE_EQ(lines[0].quantity, 3);
    EXPECT_EQ(lines[1].product.id, "gone");
    EXPECT_EQ(lines[1].product.name, "Deleted B");
    EXPECT_DOUBLE_EQ(lines[1].product.price.rupees(), 10);
    EXPECT_DOUBLE_EQ(lines[1].product.stock, 0);
    EXPECT_EQ(lines[1].product.unit, "pcs");
    EXPECT_TRUE(lines[1].product.isActive);
    // 3 x 40 + 2 x 10 = 140, taken from the line costs.
    EXPECT_DOUBLE_EQ(purchaseTotal(lines).rupees(), 140);
}

} // namespace
