// The counter's rules on their own: what the filter shows, how the cart grows and clamps,
// what the code entry finds, and what a sale stores for paid amount and status.
#include "screens/home/home_cart.h"
#include "screens/home/product_grid_model.h"
#include "support/case_names.h"

#include <gtest/gtest.h>

#include <QStringList>

namespace {

// A case prints as its label: gtest's listing, and so each ctest name, would otherwise carry the
// case's bytes, heap addresses among them, which change with every build.
template <typename Case>
    requires requires(const Case& c) { c.label; }
// The requires clause limits this operator to types with a label member, such as the case structs
// below.
std::ostream& operator<<(std::ostream& os, const Case& c)
{
    return os << c.label;
}

// Builds a product from id, name and stock, with an optional SKU, barcode, category and price. The
// price is 10 rupees unless given.
Product cartProduct(const QString& id, const QString& name, double stock, const QString& sku = {},
                const QString& barcode = {}, const QString& categoryId = {}, double price = 10.0)
{
    Product p;
    p.id = id;
    p.name = name;
    p.stock = stock;
    p.sku = sku;
    p.barcode = barcode;
    p.categoryId = categoryId;
    p.price = Money::fromRupees(price);
    return p;
}

// Collects the names of the rows the model shows, in row order, for comparison with the expected
// lists.
QStringList names(const ProductGridModel& model)
{
    QStringList shown;
    for (int row = 0; row < model.rowCount(); ++row)
        shown << model.productAt(row).name;
    return shown;
}

// Notebook (p3) is the one product at stock 0. Cable 12345 carries digits in its name, so a digit
// search can match it by name rather than by code.
const QList<Product> catalogue = {
    cartProduct("p1", "Blue Pen", 5, "PEN-BLU", "8901234", "cat_1"),
    cartProduct("p2", "Cable 12345", 3, "CBL-1", "555000", "cat_2"),
    cartProduct("p3", "Notebook", 0, "nb-a5", "ABC999", "cat_1"),
    cartProduct("p4", "pencil box", 2, "PBX", "1234", "cat_2"),
};

// search and categoryId go straight to setFilter. The first case and the category-alone case show
// that an empty string leaves that part of the filter off.
struct FilterCase {
    const char* label;
    QString search;
    QString categoryId;
    QStringList expected;
};

class CounterFilter : public ::testing::TestWithParam<FilterCase> {};

TEST_P(CounterFilter, ShowsMatchingProductsInListOrder)
{
    const FilterCase& c = GetParam();
    ProductGridModel model;
    model.setProducts(catalogue);
    model.setFilter(c.search, c.categoryId);
    EXPECT_EQ(names(model), c.expected) << c.label;
}

// Here part of a barcode matches: "1234" finds Blue Pen through 8901234, Cable through its name,
// and pencil box through its barcode. Only the exact lookup below refuses a partial code.
INSTANTIATE_TEST_SUITE_P(
    Cases, CounterFilter,
    ::testing::Values(
        FilterCase{"empty search shows all", "", "", {"Blue Pen", "Cable 12345", "Notebook", "pencil box"}},
        FilterCase{"name in any case", "PEN", "", {"Blue Pen", "pencil box"}},
        FilterCase{"small letters find a capital SKU", "blu", "", {"Blue Pen"}},
        FilterCase{"capitals find a small SKU", "NB-A", "", {"Notebook"}},
        FilterCase{"barcode digits", "1234", "", {"Blue Pen", "Cable 12345", "pencil box"}},
        FilterCase{"small letters miss a capital barcode", "abc9", "", {}},
        FilterCase{"capitals typed still miss a capital barcode", "ABC9", "", {}},
        FilterCase{"category alone", "", "cat_2", {"Cable 12345", "pencil box"}},
        FilterCase{"search within a category", "pen", "cat_1", {"Blue Pen"}},
        FilterCase{"unknown category shows nothing", "", "cat_9", {}},
        FilterCase{"nothing matches", "zzz", "", {}}),
    CaseNameFromLabel());

// Row 1 (p2) is the cart product. Row 2 (Notebook, stock 0) is out of stock, while row 3 (stock 2)
// is not.
TEST(ProductGridModelTest, MarksCartProductsAndOutOfStock)
{
    ProductGridModel model;
    model.setProducts(catalogue);
    model.setCartProductIds({"p2"});
    ASSERT_EQ(model.rowCount(), 4);
    EXPECT_FALSE(model.index(0).data(ProductGridModel::InCartRole).toBool());
    EXPECT_TRUE(model.index(1).data(ProductGridModel::InCartRole).toBool());
    EXPECT_TRUE(model.index(2).data(ProductGridModel::OutOfStockRole).toBool());
    EXPECT_FALSE(model.index(3).data(ProductGridModel::OutOfStockRole).toBool());
}

// Adding the same product again, as a tile tap or the code entry does.
struct AddCase {
    const char* label;
    double stock;
    int adds;
    double expectedQuantity;
};

class CounterAddToCart : public ::testing::TestWithParam<AddCase> {};

// Every add of the same product leaves one line. The quantity grows by one per add, capped at a
// positive stock and unbounded at zero or below. The unit price is the product's price.
TEST_P(CounterAddToCart, OneLineWhoseQuantityIsCappedByStock)
{
    const AddCase& c = GetParam();
    HomeCart cart;
    const Product p = cartProduct("p", "Item", c.stock, {}, {}, {}, 25.0);
    for (int i = 0; i < c.adds; ++i)
        cart.add(p);
    ASSERT_EQ(cart.size(), 1) << c.label;
    EXPECT_DOUBLE_EQ(cart.entries()[0].quantity, c.expectedQuantity) << c.label;
    EXPECT_DOUBLE_EQ(cart.entries()[0].unitPrice.rupees(), 25.0) << c.label;
}

// With fractional stock the third add caps exactly: 1, 2, then 2.5 rather than 3.
INSTANTIATE_TEST_SUITE_P(Cases, CounterAddToCart,
                         ::testing::Values(AddCase{"first add is one unit", 5, 1, 1},
                                           AddCase{"six taps with stock 5 give 5", 5, 6, 5},
                                           AddCase{"stock 3 held at 3", 3, 4, 3},
                                           AddCase{"fractional stock caps exactly", 2.5, 3, 2.5},
                                           AddCase{"no stock grows without a limit", 0, 3, 3},
                                           AddCase{"negative stock grows without a limit", -2, 2, 2}),
                         CaseNameFromLabel());

// Three adds at stock 10 reach 3. The fourth passes stock 2, so the quantity falls to 2 instead of
// staying at 3.
TEST(HomeCartTest, CapUsesTheProductHandedInNow)
{
    HomeCart cart;
    cart.add(cartProduct("p", "Item", 10));
    cart.add(cartProduct("p", "Item", 10));
    cart.add(cartProduct("p", "Item", 10));
    // The list reloaded with less stock: the next add clamps to it.
    cart.add(cartProduct("p", "Item", 2));
    EXPECT_DOUBLE_EQ(cart.entries()[0].quantity, 2);
    // The line keeps the product it was made with.
    EXPECT_DOUBLE_EQ(cart.entries()[0].product.stock, 10);
}

// The total is 2 × 10 + 1 × 2.5 = 22.5. remove() takes a row index, so removing row 0 leaves b as
// the only line.
TEST(HomeCartTest, LinesStayInOrderOnePerProduct)
{
    HomeCart cart;
    cart.add(cartProduct("a", "A", 5, {}, {}, {}, 10));
    cart.add(cartProduct("b", "B", 5, {}, {}, {}, 2.5));
    cart.add(cartProduct("a", "A", 5, {}, {}, {}, 10));
    ASSERT_EQ(cart.size(), 2);
    EXPECT_EQ(cart.entries()[0].product.id, "a");
    EXPECT_EQ(cart.entries()[1].product.id, "b");
    EXPECT_DOUBLE_EQ(cart.total().rupees(), 22.5);
    cart.remove(0);
    ASSERT_EQ(cart.size(), 1);
    EXPECT_EQ(cart.entries()[0].product.id, "b");
}

// 1.5 x 33.33 = 49.995 on each of two lines: each stores 50.00, and so the sale stores 100.00
// where the raw sum would round to 99.99.
TEST(HomeCartTest, TheTotalIsTheSumOfTheLinesInPaise)
{
    HomeCart cart;
    cart.add(cartProduct("a", "A", 10, {}, {}, {}, 33.33));
    cart.add(cartProduct("b", "B", 10, {}, {}, {}, 33.33));
    cart.applyQuantityText(0, "1.5");
    cart.applyQuantityText(1, "1.5");
    EXPECT_DOUBLE_EQ(cart.entries()[0].lineTotal().rupees(), 50);
    EXPECT_DOUBLE_EQ(cart.total().rupees(), 100);
    // With no customer, the paid text is ignored and the paid amount equals the 100.00 total, as
    // the walk-in case below also shows.
    const AppTransaction sale = buildCounterSale(cart.entries(), std::nullopt, "", PaymentMethod::cash, "", QDateTime());
    EXPECT_DOUBLE_EQ(sale.totalAmount.rupees(), 100);
    EXPECT_DOUBLE_EQ(sale.paidAmount.rupees(), 100);
    EXPECT_DOUBLE_EQ((sale.items[0].total + sale.items[1].total).rupees(), 100);
}

struct QuantityCase {
    const char* label;
    double stock;
    QString text;
    double expected;
};

class CartQuantityEntry : public ::testing::TestWithParam<QuantityCase> {};

TEST_P(CartQuantityEntry, ReadsClampsAndFallsBack)
{
    const QuantityCase& c = GetParam();
    HomeCart cart;
    cart.add(cartProduct("p", "Item", c.stock));
    cart.applyQuantityText(0, c.text);
    EXPECT_DOUBLE_EQ(cart.entries()[0].quantity, c.expected) << c.label;
}

// Zero and negative entries rise to the 0.01 minimum, and any text that does not read as a finite
// number, "nan" included, becomes 1. A stock of zero means no cap.
INSTANTIATE_TEST_SUITE_P(Cases, CartQuantityEntry,
                         ::testing::Values(QuantityCase{"plain number", 10, "4", 4},
                                           QuantityCase{"decimal", 10, "2.5", 2.5},
                                           QuantityCase{"zero becomes the minimum", 10, "0", 0.01},
                                           QuantityCase{"negative becomes the minimum", 10, "-3", 0.01},
                                           QuantityCase{"unreadable counts as 1", 10, "abc", 1},
                                           QuantityCase{"not a number counts as 1", 10, "nan", 1},
                                           QuantityCase{"above stock is capped", 5, "99", 5},
                                           QuantityCase{"no stock: no cap", 0, "99", 99}),
                         CaseNameFromLabel());

// increment and decrement move by exactly 1 and ignore both the stock cap and the minimum. At
// stock 5, 4.5 goes up to 5.5 and then canIncrement is false. From 1.5, decrement gives 0.5, after
// which canDecrement is false, as it is at 1.
TEST(HomeCartTest, MinusAndPlusStepByOneWithoutClamping)
{
    HomeCart cart;
    cart.add(cartProduct("p", "Item", 5));
    EXPECT_FALSE(cart.entries()[0].canDecrement());  // at 1
    cart.applyQuantityText(0, "1.5");
    EXPECT_TRUE(cart.entries()[0].canDecrement());
    cart.decrement(0);
    EXPECT_DOUBLE_EQ(cart.entries()[0].quantity, 0.5);
    EXPECT_FALSE(cart.entries()[0].canDecrement());

    cart.applyQuantityText(0, "4.5");
    EXPECT_TRUE(cart.entries()[0].canIncrement());
    cart.increment(0);
    EXPECT_DOUBLE_EQ(cart.entries()[0].quantity, 5.5);
    EXPECT_FALSE(cart.entries()[0].canIncrement());

    HomeCart noStock;
    noStock.add(cartProduct("q", "Other", 0));
    noStock.applyQuantityText(0, "500");
    EXPECT_TRUE(noStock.entries()[0].canIncrement());
}

// applyUnitPriceText reports whether the price changed. Text around a positive finite number is
// trimmed and the number is committed. Zero, negatives, empty text, unreadable text and "inf" all
// leave the price at 10.
TEST(HomeCartTest, UnitPriceCommitsOnlyPositiveReadableNumbers)
{
    const struct {
        QString text;
        double expected;
        bool changed;
    } cases[] = {
        {"150", 150, true}, {" 12.5 ", 12.5, true}, {"0", 10, false}, {"-4", 10, false},
        {"", 10, false},    {"abc", 10, false},     {"inf", 10, false},
    };
    for (const auto& c : cases) {
        HomeCart cart;
        cart.add(cartProduct("p", "Item", 5, {}, {}, {}, 10));
        EXPECT_EQ(cart.applyUnitPriceText(0, c.text), c.changed) << c.text.toStdString();
        EXPECT_DOUBLE_EQ(cart.entries()[0].unitPrice.rupees(), c.expected) << c.text.toStdString();
    }
}

// Prices print with two decimals and no thousands separator. 2.675 shows as 2.68.
TEST(HomeCartTest, RowTexts)
{
    EXPECT_EQ(cartPriceText(Money::fromRupees(1)), "1.00");
    EXPECT_EQ(cartPriceText(Money::fromRupees(2.675)), "2.68");
    EXPECT_EQ(cartPriceText(Money::fromRupees(1234.5)), "1234.50");
}

struct LookupCase {
    const char* label;
    QString typed;
    const char* expectedId; // nullptr: nothing found
};

class CounterLookup : public ::testing::TestWithParam<LookupCase> {};

TEST_P(CounterLookup, ExactCodeWinsOverName)
{
    const LookupCase& c = GetParam();
    const std::optional<Product> found = findCounterProduct(catalogue, c.typed);
    if (!c.expectedId) {
        EXPECT_FALSE(found.has_value()) << c.label;
    } else {
        ASSERT_TRUE(found.has_value()) << c.label;
        EXPECT_EQ(found->id, c.expectedId) << c.label;
    }
}

// Lookup trims the text and prefers an exact barcode or a case-sensitive exact SKU over a
// case-insensitive part of a name, taking the first match in list order. "1234" picks p4 by
// barcode even though Cable 12345 comes earlier. Text with " / " is read as label QR text and
// matched by the SKU before the slash or the barcode after it.
INSTANTIATE_TEST_SUITE_P(
    Cases, CounterLookup,
    ::testing::Values(LookupCase{"exact barcode beats an earlier name", "1234", "p4"},
                      LookupCase{"exact barcode with spaces around", "  555000 ", "p2"},
                      LookupCase{"exact SKU", "PBX", "p4"},
                      LookupCase{"SKU compared exactly", "pbx", nullptr},
                      LookupCase{"name part in any case", "NOTE", "p3"},
                      LookupCase{"first name match in list order", "pen", "p1"},
                      LookupCase{"part of a barcode is no match", "8901", nullptr},
                      LookupCase{"a label's QR text by its SKU", "PBX / 999", "p4"},
                      LookupCase{"a label's QR text by its barcode", "XX / 555000", "p2"},
                      LookupCase{"a label's QR text of a barcode alone", " / 8901234", "p1"},
                      LookupCase{"nothing", "zzz", nullptr},
                      LookupCase{"blank", "   ", nullptr}),
    CaseNameFromLabel());

struct SaleCase {
    const char* label;
    bool walkIn;
    QString paidText;
    double expectedPaid;
    TransactionStatus expectedStatus;
};

class CounterSaleRecord : public ::testing::TestWithParam<SaleCase> {};

// Five adds make two lines: a at 2 × 33.33 = 66.66 and b at 3 × 0.1 = 0.30, giving a total of
// 66.96. The notes come back trimmed, and the built lines carry no id.
TEST_P(CounterSaleRecord, PaidAmountAndStatus)
{
    const SaleCase& c = GetParam();
    HomeCart cart;
    cart.add(cartProduct("a", "A", 10, {}, {}, {}, 33.33));
    cart.add(cartProduct("a", "A", 10, {}, {}, {}, 33.33));
    cart.add(cartProduct("b", "B", 10, {}, {}, {}, 0.1));
    cart.add(cartProduct("b", "B", 10, {}, {}, {}, 0.1));
    cart.add(cartProduct("b", "B", 10, {}, {}, {}, 0.1));  // total 66.66 + 0.3 (0.30000000000000004)
    std::optional<Customer> customer;
    if (!c.walkIn) {
        customer = Customer{};
        customer->id = "c1";
        customer->name = "Asha";
    }
    const QDateTime now(QDate(2026, 3, 7), QTime(14, 5, 9, 120));
    const AppTransaction sale = buildCounterSale(cart.entries(), customer, c.paidText, PaymentMethod::upi,
                                                 "  thanks \n", now);
    EXPECT_DOUBLE_EQ(sale.paidAmount.rupees(), c.expectedPaid) << c.label;
    EXPECT_EQ(sale.status, c.expectedStatus) << c.label;
    EXPECT_NEAR(sale.totalAmount.rupees(), 66.96, 1e-9);
    EXPECT_EQ(sale.type, TransactionType::sale);
    EXPECT_EQ(sale.partyId, c.walkIn ? "" : "c1");
    EXPECT_EQ(sale.partyName, c.walkIn ? "" : "Asha");
    EXPECT_EQ(sale.paymentMethod, PaymentMethod::upi);
    EXPECT_EQ(sale.notes, "thanks");
    EXPECT_EQ(sale.createdAt, now);
    ASSERT_EQ(sale.items.size(), 2);
    EXPECT_EQ(sale.items[0].productId, "a");
    EXPECT_DOUBLE_EQ(sale.items[0].quantity, 2);
    EXPECT_DOUBLE_EQ(sale.items[0].price.rupees(), 33.33);
    EXPECT_DOUBLE_EQ(sale.items[0].total.rupees(), 66.66);
    EXPECT_DOUBLE_EQ(sale.items[1].quantity, 3);
    EXPECT_DOUBLE_EQ(sale.items[1].gstPercent, 0);
    EXPECT_TRUE(sale.items[1].id.isEmpty());
}

// The paid text is read only for a named customer; a walk-in pays the total. Unreadable, empty and
// negative text count as 0. The status is completed once the paid amount reaches the total, and
// pending below it.
INSTANTIATE_TEST_SUITE_P(
    Cases, CounterSaleRecord,
    ::testing::Values(SaleCase{"walk-in pays the total whatever was typed", true, "5", 66.96,
                               TransactionStatus::completed},
                      SaleCase{"typed total to the paisa completes", false, "66.96", 66.96, TransactionStatus::completed},
                      SaleCase{"partial payment is pending", false, "20", 20, TransactionStatus::pending},
                      SaleCase{"more than the total completes", false, "100", 100, TransactionStatus::completed},
                      SaleCase{"unreadable counts as 0", false, "abc", 0, TransactionStatus::pending},
                      SaleCase{"empty counts as 0", false, "", 0, TransactionStatus::pending},
                      SaleCase{"negative counts as 0", false, "-50", 0, TransactionStatus::pending}),
    CaseNameFromLabel());

} // namespace
