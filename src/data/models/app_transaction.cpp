/*
 * Converts between a stored `transactions` row and AppTransaction. A map or a bare value array
 * goes through fromValues into fromRow. fromRow reads each column by its Column position in
 * columns(), notes the columns it could not read and attaches the lines the caller hands in. toMap
 * writes the seventeen columns back without lines, and entersFigures uses the noted columns to
 * decide whether the row counts in any figure.
 */
#include "data/models/app_transaction.h"

#include "core/utils/clock.h"
#include "core/utils/money.h"
#include "data/models/row_reader.h"

#include <algorithm>

namespace {

// Positions into columns(): each enumerator must sit at the same index as its name in that list,
// because both the reads and toMap index by it, so a column added to one goes into the other at
// the same place.
enum Column {
    cId, cType, cStatus, cPartyId, cPartyName, cPartyType, cTotalAmount, cPaidAmount, cPaymentMethod,
    cNotes, cInvoiceNumber, cReferenceId, cShippingName, cShippingAddress, cShippingPhone, cCreatedAt,
    cUpdatedAt
};

} // namespace

const QStringList& AppTransaction::columns()
{
    // Built once on the first call; the returned reference stays valid for the rest of the
    // program.
    static const QStringList names {
        QStringLiteral("id"), QStringLiteral("type"), QStringLiteral("status"), QStringLiteral("party_id"),
        QStringLiteral("party_name"), QStringLiteral("party_type"), QStringLiteral("total_amount"),
        QStringLiteral("paid_amount"), QStringLiteral("payment_method"), QStringLiteral("notes"),
        QStringLiteral("invoice_number"), QStringLiteral("reference_id"), QStringLiteral("shipping_name"),
        QStringLiteral("shipping_address"), QStringLiteral("shipping_phone"), QStringLiteral("created_at"),
        QStringLiteral("updated_at"),
    };
    return names;
}

AppTransaction AppTransaction::fromMap(const QVariantMap& row, QList<TransactionItem> items)
{
    // The map is lined up with columns() as a value array, and reading uses the default
    // Unreadable::fail.
    return fromValues(RowReader::valuesOf(row, columns()).constData(), std::move(items));
}

AppTransaction AppTransaction::fromValues(const QVariant* values, QList<TransactionItem> items, Unreadable unreadable)
{
    return fromRow(RowReader(values, columns(), unreadable), std::move(items));
}

AppTransaction AppTransaction::fromRow(const RowReader& r, QList<TransactionItem> items)
{
    AppTransaction t;
    t.id = r.text(cId);
    const QString type = r.text(cType);
    t.type = transactionTypeFromText(type);
    // The parsed kind is printed back and compared with the stored text, so only a text that
    // round-trips exactly counts as a known kind; any other text marks the column.
    if (toText(t.type) != type)
        r.markFallback(cType); // read as a sale, but counted as none; '' is no kind either
    t.status = transactionStatusFromText(r.text(cStatus));
    t.partyId = r.optionalText(cPartyId);
    t.partyName = r.optionalText(cPartyName);
    t.partyType = r.optionalText(cPartyType);
    t.totalAmount = r.storedAmount(cTotalAmount, StoredNumbers::document);
    t.paidAmount = r.storedAmount(cPaidAmount, StoredNumbers::document);
    const QString method = r.optionalText(cPaymentMethod);
    // An empty method leaves paymentMethod unset, and toMap writes '' for unset, so an empty value
    // round-trips.
    if (!method.isEmpty())
        t.paymentMethod = paymentMethodFromText(method);
    t.notes = r.optionalText(cNotes);
    t.invoiceNumber = r.optionalText(cInvoiceNumber);
    t.referenceId = r.optionalText(cReferenceId);
    t.shippingName = r.optionalText(cShippingName);
    t.shippingAddress = r.optionalText(cShippingAddress);
    t.shippingPhone = r.optionalText(cShippingPhone);
    t.createdAt = r.time(cCreatedAt);
    t.updatedAt = r.time(cUpdatedAt);
    t.items = std::move(items);
    // Taken after the last read, so it holds the marks of every column above, the type fallback
    // included.
    t.unreadableColumns = r.takeUnreadableColumns();
    return t;
}

bool AppTransaction::entersFigures() const
{
    // As readableDocument() says in SQL (an id its lines can name, the numbers of
    // StoredNumbers::document); a kind read as its fallback is no kind that any figure counts.
    for (const char* column : { "id", "type" }) {
        if (unreadableColumns.contains(QLatin1String(column)))
            return false;
    }
    // The two amounts were read with StoredNumbers::document, and readsAll decides from the list
    // whether the columns under that setting were read.
    return RowReader::readsAll(StoredNumbers::document, unreadableColumns);
}

QVariantMap AppTransaction::toMap() const
{
    const QStringList& c = columns();
    return RowReader::withEmptyTexts({
        { c[cId], id },
        { c[cType], toText(type) },
        { c[cStatus], toText(status) },
        { c[cPartyId], partyId },
        { c[cPartyName], partyName },
        { c[cPartyType], partyType },
        { c[cTotalAmount], totalAmount.rupees() },
        { c[cPaidAmount], paidAmount.rupees() },
        { c[cPaymentMethod], paymentMethod ? toText(*paymentMethod) : QString(QLatin1String("")) },
        { c[cNotes], notes },
        { c[cInvoiceNumber], invoiceNumber },
        { c[cReferenceId], referenceId },
        { c[cShippingName], shippingName },
        { c[cShippingAddress], shippingAddress },
        { c[cShippingPhone], shippingPhone },
        { c[cCreatedAt], TimeText::toIso(createdAt) },
        { c[cUpdatedAt], TimeText::toIso(updatedAt) },
    });
}

AppTransaction AppTransaction::copyWith(const QDateTime& newCreatedAt, const QString& newId,
                                        const QString& newInvoiceNumber, const QDateTime& newUpdatedAt) const
{
    // Every other field, the lines and unreadable columns included, is carried over unchanged.
    AppTransaction copy = *this;
    copy.createdAt = newCreatedAt;
    copy.id = newId;
    copy.invoiceNumber = newInvoiceNumber;
    copy.updatedAt = newUpdatedAt;
    return copy;
}

Money AppTransaction::balanceDue() const
{
    // Example: total 500 and paid 700 give -200, so the result is Money(); total 700 and paid 500
    // give 200.
    return std::max(Money(), totalAmount - paidAmount);
}
