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
    return fromRow(RowReader(values, columns(), unreadable));
}

bool TransactionItem::entersFigures() const
{
    for (const char* column : { "quantity", "price", "total" }) {
        if (unreadableColumns.contains(QLatin1String(column)))
            return false;
    }
    return true;
}

TransactionItem TransactionItem::fromRow(const RowReader& r)
{
    TransactionItem item;
    item.id = r.text(0);
    item.transactionId = r.text(1);
    item.productId = r.text(2);
    item.productName = r.text(3);
    // Every line the program writes holds some of its product; a return gives a part of one back.
    item.quantity = r.number(4, RowReader::Least::aboveZero);
    item.price = r.amount(5);
    item.gstPercent = r.optionalNumber(6);
    item.gstAmount = r.optionalAmount(7);
    item.total = r.amount(8);
    item.description = r.optionalText(9);
    item.unit = r.optionalText(10);
    item.hsnCode = r.optionalText(11);
    item.serialNumber = r.optionalText(12);
    item.warrantyInfo = r.optionalText(13);
    item.discountPercent = r.optionalNumber(14);
    item.discountAmount = r.optionalAmount(15);
    item.unreadableColumns = r.takeUnreadableColumns();
    return item;
}
