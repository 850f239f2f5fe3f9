/*
 * Works out how much of a sale has already been given back and plans a new return. Only RETURN
 * records whose ids appear as refund markers in the source's notes are counted, and each is
 * counted once. Those quantities give what is left per line, which checkCanGiveBack and planReturn
 * test requests against. planReturn then builds the RETURN record, splitting each sold line's
 * amounts by the share returned.
 */
#include "rules/sale_returns.h"

#include "core/state/operation_error.h"
#include "core/utils/formatters.h"
#include "core/utils/money.h"
#include "rules/refund_markers.h"
#include "rules/unreadable_document.h"

#include <QHash>
#include <QSet>
#include <QStringList>
#include <algorithm>
#include <cmath>

namespace {

// Quantities compare to a hundredth: the sheet never holds finer ones.
constexpr double quantityEpsilon = 0.005;

// Lines without a product id are grouped by name, with a prefix that keeps them apart from ids.
QString productKey(const TransactionItem& item)
{
    return item.productId.isEmpty() ? QStringLiteral("name:") + item.productName : item.productId;
}

double roundQuantity(double quantity)
{
    return std::round(quantity * 100.0) / 100.0;
}

} // namespace

QList<double> givenBackQuantities(const AppTransaction& source, const QList<AppTransaction>& linkedRecords)
{
    const QStringList markers = refundMarkerIds(source.notes);
    const QSet<QString> linked(markers.begin(), markers.end());
    QHash<QString, double> returnedByProduct;
    QSet<QString> counted;
    for (const AppTransaction& record : linkedRecords) {
        // A record counts only if it is a RETURN, is linked by a marker and has not been counted
        // yet, so a record passed twice is added once.
        if (record.type != TransactionType::returnTx || !linked.contains(record.id) || counted.contains(record.id))
            continue;
        counted.insert(record.id);
        for (const TransactionItem& item : record.items)
            returnedByProduct[productKey(item)] += std::max(0.0, item.quantity);
    }

    QList<double> given;
    given.reserve(source.items.size());
    for (const TransactionItem& item : source.items) {
        // The returned pool is drained line by line in sale order. Example: a product sold on two
        // lines of 3 and 2, with 4 returned, gives 3 to the first line and 1 to the second.
        double& left = returnedByProduct[productKey(item)];
        const double taken = std::clamp(left, 0.0, std::max(0.0, item.quantity));
        given.append(taken);
        left -= taken;
    }
    return given;
}

Money amountGivenBack(const AppTransaction& source, const QList<AppTransaction>& linkedRecords)
{
    const QStringList markers = refundMarkerIds(source.notes);
    const QSet<QString> linked(markers.begin(), markers.end());
    QSet<QString> counted;
    Money sum;
    for (const AppTransaction& record : linkedRecords) {
        if (record.type != TransactionType::returnTx || !linked.contains(record.id) || counted.contains(record.id))
            continue;
        counted.insert(record.id);
        sum += record.totalAmount;
    }
    return sum;
}

QList<double> returnableQuantities(const AppTransaction& source, const QList<double>& givenBack)
{
    QList<double> left;
    left.reserve(source.items.size());
    for (qsizetype i = 0; i < source.items.size(); ++i) {
        // A line whose quantity, price or total cannot be read has no known worth to give back.
        const TransactionItem& line = source.items[i];
        // For a readable line, the result is sold minus given back, rounded to hundredths and held
        // at 0 or more.
        left.append(line.entersFigures() ? std::max(0.0, roundQuantity(line.quantity - givenBack.value(i))) : 0.0);
    }
    return left;
}

void checkCanGiveBack(const AppTransaction& source, const QList<double>& givenBack,
                      const QList<TransactionItem>& lines)
{
    const QList<double> left = returnableQuantities(source, givenBack);
    QHash<QString, double> leftByProduct;
    QSet<QString> unreadable;
    for (qsizetype i = 0; i < source.items.size(); ++i) {
        // Remainders and requests are compared per product, so a product spread over several lines
        // is checked as one total.
        leftByProduct[productKey(source.items[i])] += left[i];
        if (!source.items[i].entersFigures())
            unreadable.insert(productKey(source.items[i]));
    }
    QHash<QString, double> asked;
    QStringList order;
    for (const TransactionItem& line : lines) {
        const QString key = productKey(line);
        // Products keep the order of their first request, so the first over-asked product in the
        // request is the one reported.
        if (!asked.contains(key))
            order.append(key);
        asked[key] += std::max(0.0, line.quantity);
    }
    for (const QString& key : order) {
        const double remaining = roundQuantity(leftByProduct.value(key));
        // A request within half a hundredth of what is left passes, which absorbs rounding.
        if (asked[key] <= remaining + quantityEpsilon)
            continue;
        // If any source line of an over-asked product is unreadable, the unreadable-line message
        // is reported instead of a quantity.
        if (unreadable.contains(key))
            throw OperationError(UnreadableDocument::unreadableLineMessage());
        const auto named = std::find_if(lines.begin(), lines.end(),
                                        [&key](const TransactionItem& line) { return productKey(line) == key; });
        // The product name comes from the first requested line for it; when nothing is left, the
        // already-refunded message is used.
        if (remaining <= quantityEpsilon)
            throw OperationError(QStringLiteral("%1 has already been refunded").arg(named->productName));
        throw OperationError(
            QStringLiteral("%1: only %2 left to refund").arg(named->productName, formatQuantity(remaining)));
    }
}

std::optional<double> readReturnQuantity(const QString& text, double remaining)
{
    // Blank text means nothing is returned on that line; it is not an error.
    if (text.trimmed().isEmpty())
        return 0.0;
    const std::optional<double> typed = Money::parse(text);
    if (!typed || *typed < 0)
        return std::nullopt;
    // A quantity that is too large is cut down rather than refused: typing 5 with 3 left gives 3.
    return std::clamp(roundQuantity(*typed), 0.0, std::max(0.0, remaining));
}

std::optional<ReturnPlan> planReturn(const AppTransaction& sale, const QList<double>& givenBack,
                                     const QList<double>& quantities, const QDateTime& now)
{
    UnreadableDocument::checkTakesPayments(sale);
    const QList<double> left = returnableQuantities(sale, givenBack);
    ReturnPlan plan;
    plan.sourceRefunded = true;
    // allBackAfter asks whether every line, including those not returned now, is fully back after
    // this return. sourceRefunded asks this only of the lines returned now.
    bool allBackAfter = true;
    Money sum;
    for (qsizetype i = 0; i < sale.items.size(); ++i) {
        const TransactionItem& sold = sale.items[i];
        // A missing entry in quantities reads as 0, so a shorter list returns nothing from the
        // later lines.
        const double quantity = roundQuantity(quantities.value(i));
        if (quantity < 0)
            throw OperationError(QStringLiteral("A return quantity cannot be negative"));
        if (quantity > 0 && !sold.entersFigures())
            throw OperationError(UnreadableDocument::unreadableLineMessage());
        if (quantity > left[i] + quantityEpsilon)
            throw OperationError(QStringLiteral("%1: only %2 left to return")
                                     .arg(sold.productName, formatQuantity(left[i])));
        if (left[i] - quantity > quantityEpsilon)
            allBackAfter = false;
        if (quantity <= 0)
            continue;
        if (left[i] - quantity > quantityEpsilon)
            plan.sourceRefunded = false;

        // Each returned line takes the same share of the sold line's total plus GST. Example: 1 of
        // 4 sold, with a total of 400.00 and GST of 72.00, gives 118.00, of which 18.00 is GST and
        // 100.00 is the line total.
        const double share = sold.quantity > 0 ? quantity / sold.quantity : 0.0;
        const Money amount = (sold.total + sold.gstAmount).times(share);
        TransactionItem line = sold;
        line.id.clear();
        line.transactionId.clear();
        line.quantity = quantity;
        line.gstAmount = sold.gstAmount.times(share);
        // The line total is the rounded amount minus the GST, so the two always add up to the
        // line's amount.
        line.total = amount - line.gstAmount;
        line.discountAmount = sold.discountAmount.times(share);
        plan.record.items.append(line);
        sum += amount;
    }
    if (plan.record.items.isEmpty())
        return std::nullopt;

    const Money currentTotal = std::max(Money(), sale.totalAmount);
    // The last of the goods takes what is left of the total, so no paisa stays due.
    plan.amount = allBackAfter ? currentTotal : std::min(sum, currentTotal);

    AppTransaction& record = plan.record;
    record.type = TransactionType::returnTx;
    record.status = TransactionStatus::completed;
    record.partyId = sale.partyId;
    record.partyName = sale.partyName;
    record.partyType.clear();
    record.totalAmount = plan.amount;
    record.paidAmount = plan.amount;
    record.paymentMethod.reset();
    record.referenceId = sale.id;
    record.createdAt = now;
    record.updatedAt = now;
    return plan;
}
