/*
 * Holds the counter's cart-line rules and turns a cart into the sale record and the stock
 * decreases that go with it. Each line's total comes from lineTotal. buildCounterSale sums those
 * totals and takes the paid amount from counterPaidAmount, with a walk-in being a sale with no
 * customer. counterStockDecreases lists the same entries as product id and quantity pairs.
 */
#include "rules/counter_sale_record.h"

#include "core/utils/money.h"

#include <algorithm>

Money HomeCartEntry::lineTotal() const
{
    return unitPrice.times(quantity);
}

std::optional<double> HomeCartEntry::stockCap() const
{
    // A stock of 0 or below leaves the line without a cap.
    if (product.stock > 0)
        return product.stock;
    return std::nullopt;
}

bool HomeCartEntry::canIncrement() const
{
    const std::optional<double> cap = stockCap();
    // For example, with stock 3, quantity 2 may step up but quantity 3 may not.
    return !cap || quantity < *cap;
}

Money counterPaidAmount(bool walkIn, const QString& paidText, Money total)
{
    if (walkIn)
        return total;
    // For example, "-50" and unreadable text both give 0.
    return std::max(Money(), Money::fromText(paidText).value_or(Money()));
}

AppTransaction buildCounterSale(const QList<HomeCartEntry>& entries, const std::optional<Customer>& customer,
                                const QString& paidText, PaymentMethod method, const QString& notes,
                                const QDateTime& now)
{
    AppTransaction sale;
    Money total;
    for (const HomeCartEntry& entry : entries) {
        TransactionItem item;
        item.productId = entry.product.id;
        item.productName = entry.product.name;
        item.quantity = entry.quantity;
        item.price = entry.unitPrice;
        item.total = entry.lineTotal();
        total += item.total;
        sale.items.append(item);
    }
    const Money paid = counterPaidAmount(!customer.has_value(), paidText, total);
    sale.type = TransactionType::sale;
    // For example, a total of 500.00 with 499.99 paid stays pending.
    sale.status = paid >= total ? TransactionStatus::completed : TransactionStatus::pending;
    if (customer) {
        sale.partyId = customer->id;
        sale.partyName = customer->name;
    }
    sale.totalAmount = total;
    sale.paidAmount = paid;
    sale.paymentMethod = method;
    sale.notes = notes.trimmed();
    sale.createdAt = now;
    sale.updatedAt = now;
    return sale;
}

QList<QPair<QString, double>> counterStockDecreases(const QList<HomeCartEntry>& entries)
{
    QList<QPair<QString, double>> decreases;
    for (const HomeCartEntry& entry : entries)
        decreases.append({entry.product.id, entry.quantity});
    return decreases;
}
