#include "rules/purchase_cart.h"

#include "rules/invoice_lookup.h"
#include "rules/invoice_math.h"
#include "core/utils/money.h"

#include <algorithm>

PurchaseLine PurchaseLine::forProduct(const Product& product)
{
    PurchaseLine line;
    line.product = product;
    line.quantity = 1.0;
    line.unitCost = product.price.rupees();
    return line;
}

double purchaseTotal(const QList<PurchaseLine>& lines)
{
    double total = 0.0;
    // Each line as it is stored, in paise: the stored total is the sum of the stored lines.
    for (const PurchaseLine& line : lines)
        total += Money::roundToPaise(line.total());
    return Money::roundToPaise(total);
}

QString paidNowText(double total)
{
    return QString::number(Money::roundToPaise(total), 'f', 2);
}

QString unitCostText(double cost)
{
    return QString::number(Money::roundToPaise(cost), 'f', 2);
}

std::optional<double> readUnitCostText(const QString& text)
{
    const std::optional<double> cost = Money::parse(text);
    if (!cost || *cost < 0)
        return std::nullopt;
    return cost;
}

PurchaseScan addScannedPurchaseCode(QList<PurchaseLine>& cart, const QList<Product>& products, const QString& code)
{
    PurchaseScan scan;
    if (code.isEmpty())
        return scan;
    const std::optional<Product> found = findProductByCode(products, code);
    if (!found) {
        scan.kind = PurchaseScan::notFound;
        scan.message = QStringLiteral("No product found for: ") + code;
        return scan;
    }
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
        if (found != products.end()) {
            line.product = *found;
        } else {
            line.product.id = item.productId;
            line.product.name = item.productName;
            line.product.price = Money::fromRupees(item.price);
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
    const double total = purchaseTotal(draft.lines);
    AppTransaction t;
    t.type = TransactionType::purchase;
    if (draft.supplier) {
        t.partyId = draft.supplier->id;
        t.partyName = draft.supplier->name;
    }
    t.partyType = QStringLiteral("VENDOR");
    t.totalAmount = total;
    t.paidAmount = Money::roundToPaise(readPaidAmountText(draft.paidNowText));
    t.status = Money::atLeast(t.paidAmount, total) ? TransactionStatus::completed : TransactionStatus::pending;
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
