// The pickers' filters, the row texts and the scanned-code lookup, as tables.
#include "rules/invoice_lookup.h"

#include <gtest/gtest.h>

namespace {

// Every product costs ₹10, so each subtitle starts with "₹10.00". Category and minimum stock drive
// the filter and the Low mark.
Product listedProduct(const QString& id, const QString& name, const QString& sku, const QString& barcode,
                double stock = 10, const QString& category = {}, double minStock = 0)
{
    Product p;
    p.id = id;
    p.name = name;
    p.sku = sku;
    p.barcode = barcode;
    p.stock = stock;
    p.price = Money::fromRupees(10);
    p.categoryId = category;
    p.minStock = minStock;
    return p;
}

// Returns ids in result order, so the tables check order as well as membership.
QStringList ids(const QList<Product>& products)
{
    QStringList out;
    for (const Product& p : products)
        out << p.id;
    return out;
}

} // namespace

// Search matches name and SKU in any letter case but the barcode only as typed, and the category
// narrows the result further. "cab" in "input" finds nothing; "o" finds Mouse and Keyboard.
TEST(InvoiceLookup, ProductFilter)
{
    const QList<Product> products {
        listedProduct("1", "USB Cable", "CAB-01", "890ABC", 5, "cables"),
        listedProduct("2", "Mouse", "ms-77", "111", 5, "input"),
        listedProduct("3", "Keyboard", "KB", "abc999", 5, "input"),
    };
    struct Case { const char* search; const char* category; QStringList expected; };
    const Case cases[] = {
        {"", "", {"1", "2", "3"}},
        {"cable", "", {"1"}},
        {"MS-7", "", {"2"}},             // SKU in any case
        {"ABC", "", {"1"}},              // barcode as typed: "abc999" does not match
        {"abc", "", {"3"}},
        {"", "input", {"2", "3"}},
        {"cab", "input", {}},
        {"o", "input", {"2", "3"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.search);
        EXPECT_EQ(ids(filterProducts(products, c.search, c.category)), c.expected);
    }
}

// Stock at or under the minimum adds "⚠ Low" (5 against a minimum of 5). Zero or negative stock
// reads "Out of Stock". Fractions print as they are.
TEST(InvoiceLookup, RowSubtitles)
{
    struct Case { double stock, minStock; const char* subtitle; };
    const Case cases[] = {
        {5, 0, "₹10.00 · Stock: 5 pcs"},
        {5, 5, "₹10.00 · Stock: 5 pcs ⚠ Low"},
        {2.5, 1, "₹10.00 · Stock: 2.5 pcs"},
        {0, 5, "₹10.00 · Out of Stock"},
        {-1, 0, "₹10.00 · Out of Stock"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.subtitle);
        EXPECT_EQ(productRowSubtitle(listedProduct("x", "X", "", "", c.stock, "", c.minStock)), QString::fromUtf8(c.subtitle));
    }

    // Buying shows the stock as selling does: 2.5 is no 3, 10.375 no 10.
    const std::pair<double, const char*> bought[] = {
        {12, "₹10.00 · Stock: 12 pcs"}, {2.5, "₹10.00 · Stock: 2.5 pcs"}, {10.375, "₹10.00 · Stock: 10.375 pcs"},
        {0, "₹10.00 · Stock: 0 pcs"},
    };
    // The purchase subtitle prints the count even at 0, rather than "Out of Stock".
    for (const auto& [stock, subtitle] : bought)
        EXPECT_EQ(purchaseRowSubtitle(listedProduct("x", "X", "", "", stock, "", 0)), QString::fromUtf8(subtitle)) << stock;
    EXPECT_EQ(productRowSubtitle(listedProduct("x", "X", "", "", 10.375, "", 0)), "₹10.00 · Stock: 10.375 pcs");
}

// A scan splits on "/" and trims each part; a code made only of slashes stays whole.
TEST(InvoiceLookup, ScannedCodes)
{
    EXPECT_EQ(scannedCodeParts(" A1 / B2 "), (QStringList {"A1", "B2"}));
    EXPECT_EQ(scannedCodeParts("///"), QStringList {"///"});
    EXPECT_EQ(scannedCodeParts("  X  "), QStringList {"X"});

    // List order decides the match. "A1 / B2" finds product 1 by its barcode B2 before product 2
    // by its SKU A1. Codes match case-sensitively, so "b2" finds nothing.
    const QList<Product> products {
        listedProduct("1", "First", "S-1", "B2"),
        listedProduct("2", "Second", "A1", "B-2"),
        listedProduct("3", "NoCodes", "", ""),
        listedProduct("4", "Slashes", "///", ""),
        listedProduct("5", "Slashed SKU", "TEA/6381", ""),
    };
    struct Case { const char* scanned; const char* id; };
    const Case cases[] = {{"A1 / B2", "1"},  // the first product in list order, whichever part it matches
                          {"A1", "2"},       {"b2", nullptr}, {"///", "4"}, {"zzz", nullptr}, {"  S-1  ", "1"},
                          {"TEA/6381", "5"}};  // the label of a SKU that holds "/"
    for (const Case& c : cases) {
        SCOPED_TRACE(c.scanned);
        const auto found = findScannedProduct(products, c.scanned);
        // A product is required only where the table names one; otherwise both sides compare as
        // empty strings.
        if (c.id) {
            ASSERT_TRUE(found.has_value()) << c.scanned;
        }
        EXPECT_EQ(found ? found->id : QString(), c.id ? QString(c.id) : QString());
    }
}

// Pen has 2 in stock and Ink has none. Scans add Pen at quantity 1, raise it to 2, then stop at
// the stock while still reporting "Pen added".
TEST(InvoiceLookup, ScanAddsOrRaises)
{
    QList<Product> products {listedProduct("1", "Pen", "", "111", 2), listedProduct("2", "Ink", "", "222", 0)};
    QList<CartLine> cart;

    ScanOutcome first = addScannedCode(cart, products, "111");
    EXPECT_EQ(first.kind, ScanOutcome::added);
    EXPECT_EQ(first.message, "Pen added");
    ASSERT_EQ(cart.size(), 1);
    EXPECT_EQ(cart[0].quantity, 1);

    addScannedCode(cart, products, "111");
    EXPECT_EQ(cart[0].quantity, 2);
    const ScanOutcome capped = addScannedCode(cart, products, "111");
    EXPECT_EQ(capped.message, "Pen added");
    EXPECT_EQ(cart[0].quantity, 2);

    // A quantity above the stock (typed on a line with no limit) is not lowered by a scan.
    cart[0].quantity = 5;
    addScannedCode(cart, products, "111");
    EXPECT_EQ(cart[0].quantity, 5);

    const ScanOutcome out = addScannedCode(cart, products, "222");
    EXPECT_EQ(out.kind, ScanOutcome::outOfStock);
    EXPECT_EQ(out.message, "Ink is out of stock");
    // A missing code is quoted untrimmed in the message. An empty code gives "nothing", and the
    // cart keeps its one line.
    const ScanOutcome missing = addScannedCode(cart, products, " 999 ");
    EXPECT_EQ(missing.kind, ScanOutcome::notFound);
    EXPECT_EQ(missing.message, "No product found for barcode:  999 ");
    EXPECT_EQ(addScannedCode(cart, products, "").kind, ScanOutcome::nothing);
    EXPECT_EQ(cart.size(), 1);
}
