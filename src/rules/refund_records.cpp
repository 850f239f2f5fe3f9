/*
 * Writes the RETURN record of a refund and reads the photo markers it leaves in notes.
 * buildRefundRecord copies the source's party, prices each chosen line with refundLineAmount and
 * joins the parts of the notes with a spaced dash. notesWithoutDocumentMarkers removes the photo
 * markers here, then the refund markers.
 */
#include "rules/refund_records.h"

#include "core/utils/money.h"
#include "rules/refund_markers.h"

#include <QRegularExpression>
#include <cmath>

namespace {

const QRegularExpression& photoPattern()
{
    static const QRegularExpression pattern(QStringLiteral(R"(\[photo:([^\]]+)\])"));
    Q_ASSERT(pattern.isValid());
    return pattern;
}

const QString separator = QStringLiteral(" \u2014 ");

} // namespace

QString photoMarker(const QString& path)
{
    return QStringLiteral("[photo:") + path + QLatin1Char(']');
}

QStringList photoMarkerPaths(const QString& notes)
{
    QStringList paths;
    auto matches = photoPattern().globalMatch(notes);
    while (matches.hasNext()) {
        const QString path = matches.next().captured(1).trimmed();
        if (!path.isEmpty())
            paths.append(path);
    }
    return paths;
}

QString notesWithoutDocumentMarkers(const QString& notes)
{
    QString rest = notes;
    rest.remove(photoPattern());
    return notesWithoutRefundMarkers(rest);
}

Money refundLineAmount(const TransactionItem& line, double quantity)
{
    // A line with no sold quantity, or a chosen quantity that is not above 0, is worth 0; this
    // also prevents a division by zero below.
    if (line.quantity <= 0 || quantity <= 0)
        return Money();
    // GST is included. Example: 2 sold with a total of 200.00 and GST of 36.00; returning 1 gives
    // 236.00 × 0.5 = 118.00.
    return (line.total + line.gstAmount).times(quantity / line.quantity);
}

AppTransaction buildRefundRecord(const AppTransaction& source, const QList<RefundChoice>& choices, Money amount,
                                 const QString& reason, const QStringList& photos, const QDateTime& now)
{
    AppTransaction record;
    record.type = TransactionType::returnTx;
    record.status = TransactionStatus::refunded;
    record.partyId = source.partyId;
    record.partyName = source.partyName;
    record.partyType = source.partyType;
    record.totalAmount = amount;
    // The paid amount is the whole amount passed in, and it is not checked against the line
    // amounts.
    record.paidAmount = record.totalAmount;
    record.referenceId = source.id;
    record.createdAt = now;
    record.updatedAt = now;

    QStringList itemTexts;
    for (const RefundChoice& choice : choices) {
        // A choice pointing outside the source's lines, or with no positive quantity, is dropped
        // without an error.
        if (choice.line < 0 || choice.line >= source.items.size() || choice.quantity <= 0)
            continue;
        const TransactionItem& sold = source.items[choice.line];
        TransactionItem line;
        line.productId = sold.productId;
        line.productName = sold.productName;
        line.quantity = choice.quantity;
        line.price = sold.price;
        line.total = refundLineAmount(sold, choice.quantity);
        record.items.append(line);
        // The notes show the quantity cut to a whole number, so 1.5 reads as x1 while the stored
        // line keeps 1.5.
        itemTexts.append(sold.productName + QStringLiteral(" x") + QString::number(qint64(std::trunc(choice.quantity))));
    }

    QStringList parts { QStringLiteral("Refund for ")
                        + (source.invoiceNumber.isEmpty() ? source.id : source.invoiceNumber) };
    if (!itemTexts.isEmpty())
        parts.append(QStringLiteral("Items: ") + itemTexts.join(QStringLiteral(", ")));
    if (!reason.isEmpty())
        parts.append(reason);
    for (const QString& photo : photos)
        parts.append(photoMarker(photo));
    record.notes = parts.join(separator);
    return record;
}

QString refundHistoryLabel(const QString& id, const std::optional<AppTransaction>& record)
{
    if (record && !record->invoiceNumber.isEmpty())
        return record->invoiceNumber;
    // An id of 8 characters or fewer is shown unchanged and not upper-cased.
    return id.size() > 8 ? id.left(8).toUpper() : id;
}
