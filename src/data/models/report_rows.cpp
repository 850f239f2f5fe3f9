/*
 * Names the inventory report's seven columns, reads a row into an InventoryReportItem, and
 * computes its two figures from unmarked values only.
 */
#include "data/models/report_rows.h"

#include "data/models/row_reader.h"

const QStringList& InventoryReportItem::columns()
{
    static const QStringList names { QStringLiteral("id"),        QStringLiteral("name"),
                                     QStringLiteral("category"),  QStringLiteral("stock"),
                                     QStringLiteral("buy_price"), QStringLiteral("price"),
                                     QStringLiteral("min_stock") };
    return names;
}

InventoryReportItem InventoryReportItem::fromRow(const RowReader& r)
{
    // The same readings as Product::fromRow, so the report and the inventory list agree.
    InventoryReportItem item;
    item.id = r.text(0);
    item.name = r.text(1);
    item.categoryName = r.text(2);
    item.stock = r.number(3);
    // A NULL buy price reads as 0; a negative or non-numeric one is unreadable.
    item.buyPrice = r.optionalMoney(4, RowReader::Least::zero);
    item.sellPrice = r.money(5, RowReader::Least::zero);
    item.minStock = r.optionalNumber(6);
    // Taking the marks empties the reader's list, so the next row starts without them.
    item.unreadableColumns = r.takeUnreadableColumns();
    return item;
}

std::optional<Money> InventoryReportItem::stockValue() const
{
    // Stock 4 and buy price 25 give 100; a marked column gives no value.
    if (!reads("stock") || !reads("buy_price"))
        return std::nullopt;
    return buyPrice.times(stock);
}

std::optional<Money> InventoryReportItem::potentialRevenue() const
{
    if (!reads("stock") || !reads("price"))
        return std::nullopt;
    return sellPrice.times(stock);
}
