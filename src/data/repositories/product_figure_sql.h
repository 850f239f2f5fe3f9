#pragma once

#include <QString>

// The SQL tests that keep a product the record reader would mark out of what is summed, counted
// or compared over products (low-stock counts, stock values), as the lists keep it out of their
// figures in C++. `row` is the table's alias ("p"), or empty for the bare column names.
namespace ProductFigureSql {

// The row's id is text: a product without one cannot be opened or sold, and lists leave it out.
QString readableId(const QString& row = {});

// The id, name, price and stock read, and the optional numbers (buy price, GST, the minimum
// and maximum stock) are NULL or read: the row may enter a figure.
QString entersFigures(const QString& row = {});

} // namespace ProductFigureSql
