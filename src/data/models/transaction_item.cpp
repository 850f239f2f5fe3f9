/*
 * Reads a transaction_items row into a TransactionItem through a RowReader and tells whether the
 * line counts in figures. fromMap and fromValues both end in fromRow, which reads the sixteen
 * columns by fixed positions that must follow the order of columns().
 */
#include "data/models/transaction_item.h"

#include "data/models/row_reader.h"

const QStringList& TransactionItem::columns()
{
    static const QStringList names {
        QStringLiteral("id"), QStringLiteral("transaction_id"), QStringLiteral("product_id"),
        QStringLiteral("product_name"), QStringLiteral("quantity"), QStringLiteral("price"),
        QStringLiteral("gst_percent"), QStringLiteral("gst_amount"), QStringLiteral("total"),
        QStringLiteral("description"), QStringLiteral("unit"), QStringLiteral("hsn_code"),
        QStringLiteral("serial_number"), QStringLiteral("warranty_info"), QStringLiteral("discount_percent"),
        QStringLiteral("discount_amount"),
    };
    return names;
}

TransactionItem TransactionItem::fromMap(const QVariantMap& row)
{
    return fromValues(RowReader::valuesOf(row, columns()).constData());
}

TransactionItem TransactionItem::fromValues(const QVariant* values, Unreadable unreadable)
{
    // The reader built here is a temporary, and fromRow uses it only during this call.
    return fromRow(RowReader(values, columns(), unreadable));
}

bool TransactionItem::entersFigures() const
{
    // Checks the unreadable columns against the same StoredNumbers::line rules that fromRow reads
    // the numbers by, so the two stay in step.
    return RowReader::readsAll(StoredNumbers::line, unreadableColumns);
}

TransactionItem TransactionItem::fromRow(const RowReader& r)
{
    TransactionItem item;
    // Indexes 0 to 15 are the positions of the names in columns(). Reordering either one without
    // the other puts values in the wrong fields.
    item.id = r.text(0);
    item.transactionId = r.text(1);
    item.productId = r.text(2);
    item.productName = r.text(3);
    // Read by the rules readableLine() reads in SQL.
    item.quantity = r.stored(4, StoredNumbers::line);
    item.price = r.storedAmount(5, StoredNumbers::line);
    item.gstPercent = r.stored(6, StoredNumbers::line);
    item.gstAmount = r.storedAmount(7, StoredNumbers::line);
    item.total = r.storedAmount(8, StoredNumbers::line);
    item.description = r.optionalText(9);
    item.unit = r.optionalText(10);
    item.hsnCode = r.optionalText(11);
    item.serialNumber = r.optionalText(12);
    item.warrantyInfo = r.optionalText(13);
    item.discountPercent = r.stored(14, StoredNumbers::line);
    item.discountAmount = r.storedAmount(15, StoredNumbers::line);
    item.unreadableColumns = r.takeUnreadableColumns();
    return item;
}
