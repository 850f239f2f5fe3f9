/*
 * Keeps the counter's cart as an ordered list of lines, at most one per product id, found by a
 * linear scan. Also supplies the counter's search filter and code lookup over a product list.
 * Growing an existing line and applying typed quantity text both pass through clampQuantity, which
 * keeps the quantity at least 0.01 and, when a cap is given, no higher than it. The plus and minus
 * steps change it by one without that clamp. Each index-taking method checks the index against the
 * list first, so an out-of-range index changes nothing.
 */
#include "screens/home/home_cart.h"

#include "rules/invoice_lookup.h"
#include "rules/invoice_math.h"
#include "core/utils/formatters.h"
#include "core/utils/money.h"

#include <algorithm>
#include <cmath>

namespace {

// Example: 0 becomes 0.01; 7 with a cap of 5 becomes 5; a cap below 0.01 is raised to 0.01, so the
// result is never under 0.01.
double clampQuantity(double quantity, std::optional<double> cap)
{
    double clamped = std::max(quantity, 0.01);
    if (cap)
        clamped = std::min(clamped, std::max(*cap, 0.01));
    return clamped;
}

}

int HomeCart::indexOf(const QString& productId) const
{
    // Returns -1 when the product has no line.
    for (int i = 0; i < entries_.size(); ++i) {
        if (entries_[i].product.id == productId)
            return i;
    }
    return -1;
}

QSet<QString> HomeCart::productIds() const
{
    QSet<QString> ids;
    for (const HomeCartEntry& entry : entries_)
        ids.insert(entry.product.id);
    return ids;
}

Money HomeCart::total() const
{
    Money sum;
    for (const HomeCartEntry& entry : entries_)
        sum += entry.lineTotal();
    return sum;
}

void HomeCart::add(const Product& product)
{
    const int index = indexOf(product.id);
    if (index < 0) {
        entries_.append(HomeCartEntry{product, 1.0, product.price});
        return;
    }
    // The cap comes from the product handed in, which is the list's current copy.
    const std::optional<double> cap = product.stock > 0 ? std::optional<double>(product.stock) : std::nullopt;
    HomeCartEntry& entry = entries_[index];
    // Example: stock 3 with the line already at 3 gives 4, clamped back to 3. Stock 0 or below
    // gives no cap, so the line keeps growing.
    entry.quantity = clampQuantity(entry.quantity + 1.0, cap);
}

void HomeCart::decrement(int index)
{
    if (index >= 0 && index < entries_.size())
        entries_[index].quantity -= 1.0;
}

void HomeCart::increment(int index)
{
    if (index >= 0 && index < entries_.size())
        entries_[index].quantity += 1.0;
}

void HomeCart::applyQuantityText(int index, const QString& text)
{
    if (index < 0 || index >= entries_.size())
        return;
    HomeCartEntry& entry = entries_[index];
    // Text that does not parse counts as 1. For example "abc" gives 1 and "0" gives 0.01, then the
    // line's stockCap applies.
    entry.quantity = clampQuantity(Money::parseOr(text, 1.0), entry.stockCap());
}

bool HomeCart::applyUnitPriceText(int index, const QString& text)
{
    if (index < 0 || index >= entries_.size())
        return false;
    // Unreadable text becomes a zero Money, which the next test rejects like any price at or below
    // zero. An unchanged price also returns false, so callers react only to a real change.
    const Money price = Money::fromText(text).value_or(Money());
    if (price <= Money() || price == entries_[index].unitPrice)
        return false;
    entries_[index].unitPrice = price;
    return true;
}

void HomeCart::remove(int index)
{
    if (index >= 0 && index < entries_.size())
        entries_.removeAt(index);
}

QString cartPriceText(Money price)
{
    return formatAmountField(price);
}

bool counterProductMatches(const Product& product, const QString& search, const QString& categoryId)
{
    // The search is lowered once and compared with the barcode as stored, so a barcode's capital
    // letters are never found by typing them.
    const QString needle = search.toLower();
    const bool text = needle.isEmpty() || product.name.toLower().contains(needle)
        || product.sku.toLower().contains(needle) || product.barcode.contains(needle);
    return text && (categoryId.isEmpty() || product.categoryId == categoryId);
}

QList<Product> counterFilter(const QList<Product>& products, const QString& search, const QString& categoryId)
{
    QList<Product> shown;
    for (const Product& product : products) {
        if (counterProductMatches(product, search, categoryId))
            shown.append(product);
    }
    return shown;
}

std::optional<Product> findCounterProduct(const QList<Product>& products, const QString& text)
{
    const QString code = text.trimmed();
    if (code.isEmpty())
        return std::nullopt;
    // A scanned code (a label's "SKU / barcode" included) must reach its own product even when
    // another name contains the digits.
    if (std::optional<Product> coded = findProductByCode(products, code))
        return coded;
    // The name fallback goes in list order and returns the first name containing the text, so of
    // two matching names the earlier one wins.
    const QString needle = code.toLower();
    for (const Product& product : products) {
        if (product.name.toLower().contains(needle))
            return product;
    }
    return std::nullopt;
}
