/*
 * Does the money arithmetic of invoice lines and totals, and reads and writes the editor's number
 * fields. A line's amounts build on each other. Gross is price times quantity, discount is a
 * percent of gross, and total is gross less discount. GST, when enabled, is a percent of that
 * total, and net is total plus GST. toItem stores these, and InvoiceTotals sums the stored items.
 * buildInvoiceTransaction turns a draft into a sale or quotation from the same items and totals.
 */
#include "rules/invoice_math.h"

#include "core/utils/formatters.h"
#include "core/utils/money.h"

#include <QLocale>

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
    line.unitPrice = product.price;
    // GST starts enabled only for a product whose rate is above 0.
    line.gstEnabled = product.gstPercent > 0;
    line.gstPercent = product.gstPercent;
    return line;
}

Money CartLine::grossAmount() const
{
    return unitPrice.times(quantity);
}

Money CartLine::discountAmount() const
{
    return grossAmount().percent(discountPercent);
}

// For example, 2 × 100.00 with a 10% discount gives a gross of 200.00, a discount of 20.00 and a
// total of 180.00. An 18% GST then adds 32.40, for a net of 212.40.
Money CartLine::total() const
{
    return grossAmount() - discountAmount();
}

Money CartLine::gstAmount() const
{
    return gstEnabled ? total().percent(gstPercent) : Money();
}

Money CartLine::netAmount() const
{
    return total() + gstAmount();
}

TransactionItem CartLine::toItem() const
{
    TransactionItem item;
    item.productId = product.id;
    item.productName = product.name;
    item.quantity = quantity;
    item.price = unitPrice;
    item.gstPercent = gstEnabled ? gstPercent : 0.0;
    item.gstAmount = gstAmount();
    item.total = total();
    item.description = product.description;
    item.unit = product.unit;
    item.hsnCode = product.sku;
    // Kept whether or not the serial field is shown: hiding it is not deleting it.
    item.serialNumber = serialNumber;
    item.warrantyInfo = product.warrantyInfo;
    item.discountPercent = discountPercent;
    item.discountAmount = discountAmount();
    return item;
}

InvoiceTotals InvoiceTotals::of(const QList<CartLine>& lines)
{
    InvoiceTotals totals;
    for (const CartLine& line : lines) {
        // The totals are summed from toItem's figures, the ones that are stored, so the shown
        // totals and the record agree.
        const TransactionItem stored = line.toItem();
        totals.discount += stored.discountAmount;
        totals.subtotal += stored.total;
        totals.gst += stored.gstAmount;
    }
    // Gross is the subtotal with the discount added back, not a sum of grossAmount.
    totals.gross = totals.subtotal + totals.discount;
    totals.total = totals.subtotal + totals.gst;
    return totals;
}

QString lineNumberText(double value)
{
    // For example, 18 shows as "18".
    if (isWhole(value))
        return QString::number(value, 'f', 0);
    // Hundredths rounded from the digits the rate reads as, so 12.345 shows as 12.35.
    const std::optional<Money> hundredths = Money::fromText(QString::number(value, 'g', QLocale::FloatingPointShortest));
    return QString::number(hundredths ? hundredths->rupees() : value, 'f', 2);
}

QString lineNumberText(Money value)
{
    // For example, 500 paise shows as "5", while 550 paise goes to formatAmountField.
    if (value.paise() % 100 == 0)
        return QString::number(value.paise() / 100);
    return formatAmountField(value);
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
    // Blank text reads as 0%. Any other text goes through Money::parseRate, which may give none.
    if (text.trimmed().isEmpty())
        return 0.0;
    return Money::parseRate(text);
}

Money readUnitPriceText(const QString& text, Money previous)
{
    const std::optional<Money> price = Money::fromText(text);
    // Unreadable or negative text keeps the previous price rather than zeroing it.
    return !price || *price < Money() ? previous : *price;
}

Money readPaidAmountText(const QString& text)
{
    const std::optional<Money> paid = Money::fromText(text);
    // Unreadable or negative text counts as nothing paid.
    return !paid || *paid < Money() ? Money() : *paid;
}

QString paidInFullText(Money total)
{
    return formatAmountField(total);
}

QuantityCommit commitQuantityText(const QString& text, double current, double maximum)
{
    QuantityCommit commit;
    // When the text still equals the current quantity as shown, nothing is committed. Leaving an
    // unchanged field therefore never replaces the quantity with its shown digits.
    if (text.trimmed() == formatQuantity(current))
        return commit;
    const std::optional<double> typed = Money::parse(text);
    // Unreadable, zero or negative text commits nothing.
    if (!typed || *typed <= 0)
        return commit;
    // For example, 0.004 rises to 0.01.
    double quantity = std::max(*typed, 0.01);
    // A maximum of 0 or below means no cap. For example, 8 typed with a maximum of 5 commits 5 and
    // sets exceededMaximum.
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
    // A quotation records nothing paid and no payment method, whatever the field holds.
    if (draft.quotation) {
        t.status = TransactionStatus::pending;
        t.paidAmount = Money();
        t.paymentMethod = std::nullopt;
    } else {
        // A walk-in sale is always paid in full, whatever the field holds.
        t.paidAmount = draft.customer ? readPaidAmountText(draft.paidAmountText) : totals.total;
        // For example, a total of 1000.00 with 600 paid stays pending.
        t.status = t.paidAmount >= totals.total ? TransactionStatus::completed : TransactionStatus::pending;
        t.paymentMethod = draft.paymentMethod;
    }
    t.notes = draft.notes.trimmed();
    // With ship-to off, the typed ship-to fields are not copied.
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
