/*
 * Builds a purchase cart and turns it into a stored PURCHASE and its stock increases. Lines come
 * from a product, a scanned code or an earlier purchase's items. The cart total is the sum of the
 * line totals, and both the Paid Now text and the stored total are taken from it.
 * buildPurchaseTransaction reads the paid text, sets the status from it and copies each line;
 * purchaseStockIncreases gives the quantity to raise stock by for each line, in cart order.
 */
#include "rules/purchase_cart.h"

#include "rules/invoice_lookup.h"
#include "rules/invoice_math.h"
#include "core/utils/formatters.h"
#include "core/utils/money.h"

#include <algorithm>

PurchaseLine PurchaseLine::forProduct(const Product& product)
{
    PurchaseLine line;
    line.product = product;
    line.quantity = 1.0;
    line.unitCost = product.price;
    return line;
}

Money purchaseTotal(const QList<PurchaseLine>& lines)
{
    Money total;
    // Each line as it is stored: the stored total is the sum of the stored lines.
    for (const PurchaseLine& line : lines)
        total += line.total();
    return total;
}

QString paidNowText(Money total)
{
    return formatAmountField(total);
}

QString unitCostText(Money cost)
{
    return formatAmountField(cost);
}

std::optional<Money> readUnitCostText(const QString& text)
{
    const std::optional<Money> cost = Money::fromText(text);
    // A negative cost is refused just like unreadable text; zero is accepted, so a line can cost
    // nothing.
    if (!cost || *cost < Money())
        return std::nullopt;
    return cost;
}

PurchaseScan addScannedPurchaseCode(QList<PurchaseLine>& cart, const QList<Product>& products, const QString& code)
{
    PurchaseScan scan;
    // An empty code leaves the cart unchanged and returns kind nothing with no message.
    if (code.isEmpty())
        return scan;
    const std::optional<Product> found = findProductByCode(products, code);
    if (!found) {
        scan.kind = PurchaseScan::notFound;
        scan.message = QStringLiteral("No product found for: ") + code;
        return scan;
    }
    // Lines are matched by product id, so only the first line of that product is raised, even when
    // the cart holds several.
    const auto line = std::find_if(cart.begin(), cart.end(),
                                   [&](const PurchaseLine& l) { return l.product.id == found->id; });
    if (line == cart.end()) {
        cart.append(PurchaseLine::forProduct(*found));
        scan.kind = PurchaseScan::added;
        scan.message = found->name + QStringLiteral(" added");
    } else {
        line->quantity += 1.0;
        scan.kind = PurchaseScan::raised;
        scan.message = found->name + QStringLiteral(" qty increased");
    }
    return scan;
}

QSet<QString> productIdsInPurchase(const QList<PurchaseLine>& lines)
{
    QSet<QString> ids;
    for (const PurchaseLine& line : lines)
        ids.insert(line.product.id);
    return ids;
}

QList<PurchaseLine> repeatedPurchaseLines(const QList<TransactionItem>& items, const QList<Product>& products,
                                          const QDateTime& now)
{
    QList<PurchaseLine> lines;
    for (const TransactionItem& item : items) {
        const auto found = std::find_if(products.begin(), products.end(),
                                        [&](const Product& p) { return p.id == item.productId; });
        PurchaseLine line;
        // A product missing from the list is rebuilt from the item's own id, name and price, with
        // unit pcs and both timestamps set to now, so the line can still be shown and saved.
        if (found != products.end()) {
            line.product = *found;
        } else {
            line.product.id = item.productId;
            line.product.name = item.productName;
            line.product.price = item.price;
            line.product.unit = QStringLiteral("pcs");
            line.product.createdAt = now;
            line.product.updatedAt = now;
        }
        line.quantity = item.quantity;
        line.unitCost = item.price;
        lines.append(line);
    }
    return lines;
}

AppTransaction buildPurchaseTransaction(const PurchaseDraft& draft)
{
    const Money total = purchaseTotal(draft.lines);
    AppTransaction t;
    t.type = TransactionType::purchase;
    if (draft.supplier) {
        t.partyId = draft.supplier->id;
        t.partyName = draft.supplier->name;
    }
    t.partyType = QStringLiteral("VENDOR");
    t.totalAmount = total;
    t.paidAmount = readPaidAmountText(draft.paidNowText);
    // A paid amount at or above the total gives COMPLETED. With a total of 250.00, typing 300
    // completes the purchase and stores 300 as paid, while typing 249.99 leaves it pending.
    t.status = t.paidAmount >= total ? TransactionStatus::completed : TransactionStatus::pending;
    t.paymentMethod = draft.paymentMethod;
    t.notes = draft.notes.trimmed();
    t.createdAt = draft.now;
    t.updatedAt = draft.now;
    for (const PurchaseLine& line : draft.lines) {
        TransactionItem item;
        item.productId = line.product.id;
        item.productName = line.product.name;
        item.quantity = line.quantity;
        item.price = line.unitCost;
        // This is the same line total that purchaseTotal adds, so the stored lines sum to the
        // stored total.
        item.total = line.total();
        t.items.append(item);
    }
    return t;
}

QList<QPair<QString, double>> purchaseStockIncreases(const QList<PurchaseLine>& lines)
{
    QList<QPair<QString, double>> increases;
    for (const PurchaseLine& line : lines)
        increases.append({line.product.id, line.quantity});
    return increases;
}
