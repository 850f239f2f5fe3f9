#pragma once

#include "core/utils/money.h"

#include <QString>
#include <QStringList>
#include <optional>

class RowReader;

// The rows of the per-product reports, the top-products table and the revenue chart. Nothing
// here is stored: the transaction repository builds them from the transaction lines, the
// products and the categories on every request.

// What one product sold: the lines of one product id and line name, summed.
struct ProductSalesRow {
    QString productName;
    QString categoryName; // "Uncategorized" when the product or its category is gone
    Money revenue;  // line totals as stored
    Money cogs;     // quantity times the product's buy price of today
    double quantity = 0.0;
    // The product's buy price cannot be read: its cost is unknown (cogs 0), and the cost and
    // margin of a report leave its lines out.
    bool costUnreadable = false;

    bool operator==(const ProductSalesRow&) const = default;
};

// One product of the profit-and-loss list.
struct PLReportItem : ProductSalesRow {
    // A zero result counts as profit.
    bool isProfit() const { return revenue - cogs >= Money(); }

    bool operator==(const PLReportItem&) const = default;
};

// One product of the sales list.
struct SalesReportItem : ProductSalesRow {
    bool operator==(const SalesReportItem&) const = default;
};

// One product of the inventory list, as stored today.
// A product whose values cannot all be read is listed with them marked ("stock", "buy_price",
// "price", "min_stock", "name" in unreadableColumns); each figure leaves out only the products
// whose values it uses cannot be read.
struct InventoryReportItem {
    QString id;
    QString name;
    QString categoryName;
    double stock = 0.0;
    // Read by Money::fromRupees, as Product reads them: a price shows the same here as on the
    // product pages.
    Money buyPrice;
    Money sellPrice;
    double minStock = 0.0;
    QStringList unreadableColumns;

    bool reads(const char* column) const { return !unreadableColumns.contains(QLatin1String(column)); }
    // Buy price times stock, and price times stock (Money::times); none when a value it uses
    // cannot be read.
    std::optional<Money> stockValue() const;
    std::optional<Money> potentialRevenue() const;

    // The stored columns read, in field order: the product's id, name, category name, stock,
    // buy price, price and minimum stock.
    static const QStringList& columns();
    static InventoryReportItem fromRow(const RowReader& r);

    bool operator==(const InventoryReportItem&) const = default;
};

// One of the ten best sellers by revenue; rank 1 is the best.
struct TopProduct {
    QString productName;
    Money revenue;
    int rank = 0;

    bool operator==(const TopProduct&) const = default;
};

// One bar of the revenue chart: its label and the paid amount of the sales in its span.
struct RevenueChartPoint {
    QString label;
    Money amount;

    bool operator==(const RevenueChartPoint&) const = default;
};
