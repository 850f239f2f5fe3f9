#include "rules/invoice_math.h"

#include "core/utils/formatters.h"
#include "core/utils/money.h"

#include <algorithm>
#include <cmath>

namespace {

bool isWhole(double value)
{
    return value == std::round(value);
}

} // namespace

CartLine CartLine::forProduct(const Product& product)
{
    CartLine line;
    line.product = product;
    line.quantity = 1.0;
    line.unitPrice = product.price.rupees();
    line.gstEnabled = product.gstPercent > 0;
    line.gstPercent = product.gstPercent;
    return line;
}

double CartLine::grossAmount() const
{
    return quantity * unitPrice;
}

double CartLine::discountAmount() const
{
    return quantity * unitPrice * discountPercent / 100.0;
}

double CartLine::total() const
{
    return quantity * unitPrice - discountAmount();
}

double CartLine::gstAmount() const
{
    return gstEnabled ? total() * gstPercent / 100.0 : 0.0;
}

double CartLine::netAmount() const
{
    return Money::roundToPaise(Money::roundToPaise(total()) + Money::roundToPaise(gstAmount()));
}

TransactionItem CartLine::toItem() const
{
    TransactionItem item;
    item.productId = product.id;
    item.productName = product.name;
    item.quantity = quantity;
    item.price = unitPrice;
    item.gstPercent = gstEnabled ? gstPercent : 0.0;
    // Rounded each on its own, half away from zero, as the repository keeps them.
    item.gstAmount = Money::roundToPaise(gstAmount());
    item.total = Money::roundToPaise(total());
    item.description = product.description;
    item.unit = product.unit;
    item.hsnCode = product.sku;
    // Kept whether or not the serial field is shown: hiding it is not deleting it.
    item.serialNumber = serialNumber;
    item.warrantyInfo = product.warrantyInfo;
    item.discountPercent = discountPercent;
    item.discountAmount = Money::roundToPaise(discountAmount());
    return item;
}

InvoiceTotals InvoiceTotals::of(const QList<CartLine>& lines)
{
    InvoiceTotals totals;
    for (const CartLine& line : lines) {
        const TransactionItem stored = line.toItem();
        totals.discount += stored.discountAmount;
        totals.subtotal += stored.total;
        totals.gst += stored.gstAmount;
    }
    // Sums of paise, rounded again only to drop the binary noise of adding them.
    totals.discount = Money::roundToPaise(totals.discount);
    totals.subtotal = Money::roundToPaise(totals.subtotal);
    totals.gst = Money::roundToPaise(totals.gst);
    totals.gross = Money::roundToPaise(totals.subtotal + totals.discount);
    totals.total = Money::roundToPaise(totals.subtotal + totals.gst);
    return totals;
}

QString lineNumberText(double value)
{
    if (isWhole(value))
        return QString::number(value, 'f', 0);
    return QString::number(Money::roundToPaise(value), 'f', 2);
}

QString lineBreakdownText(const CartLine& line)
{
    QStringList parts;
    parts << formatQuantity(line.quantity) + QStringLiteral("×") + formatCurrency(line.unitPrice);
    if (line.discountPercent > 0)
        parts << QStringLiteral("-") + lineNumberText(line.discountPercent) + QStringLiteral("% disc");
    if (line.gstEnabled && line.gstPercent > 0)
        parts << QStringLiteral("+") + lineNumberText(line.gstPercent) + QStringLiteral("% GST");
    parts << QStringLiteral("= ") + formatCurrency(line.netAmount());
    return parts.join(QStringLiteral("  "));
}

std::optional<double> readPercentText(const QString& text)
{
    if (text.trimmed().isEmpty())
        return 0.0;
    return Money::parseRate(text);
}

double readUnitPriceText(const QString& text, double previous)
{
    const double price = Money::parseOr(text, previous);
    return price < 0 ? previous : price;
}

double readPaidAmountText(const QString& text)
{
    const double paid = Money::parseOr(text, 0.0);
    return paid < 0 ? 0.0 : paid;
}

QString paidInFullText(double total)
{
    return QString::number(Money::roundToPaise(total), 'f', 2);
}

QuantityCommit commitQuantityText(const QString& text, double current, double maximum)
{
    QuantityCommit commit;
    if (text.trimmed() == formatQuantity(current))
        return commit;
    const std::optional<double> typed = Money::parse(text);
    if (!typed || *typed <= 0)
        return commit;
    double quantity = std::max(*typed, 0.01);
    if (maximum > 0 && quantity > maximum) {
        quantity = maximum;
        commit.exceededMaximum = *typed > maximum;
    }
    commit.quantity = quantity;
    return commit;
}

AppTransaction buildInvoiceTransaction(const InvoiceDraft& draft)
{
    const InvoiceTotals totals = InvoiceTotals::of(draft.lines);

    AppTransaction t;
    t.type = draft.quotation ? TransactionType::quotation : TransactionType::sale;
    if (draft.customer) {
        t.partyId = draft.customer->id;
        t.partyName = draft.customer->name;
    }
    t.totalAmount = totals.total;
    if (draft.quotation) {
        t.status = TransactionStatus::pending;
        t.paidAmount = 0.0;
        t.paymentMethod = std::nullopt;
    } else {
        // A walk-in sale is always paid in full, whatever the field holds.
        t.paidAmount = draft.customer ? readPaidAmountText(draft.paidAmountText) : totals.total;
        t.status = Money::atLeast(t.paidAmount, totals.total) ? TransactionStatus::completed
                                                             : TransactionStatus::pending;
        t.paymentMethod = draft.paymentMethod;
    }
    t.notes = draft.notes.trimmed();
    if (draft.shipTo) {
        t.shippingName = draft.shipToName.trimmed();
        t.shippingAddress = draft.shipToAddress.trimmed();
        t.shippingPhone = draft.shipToPhone.trimmed();
    }
    t.createdAt = draft.now;
    t.updatedAt = draft.now;
    for (const CartLine& line : draft.lines)
        t.items.append(line.toItem());
    return t;
}
