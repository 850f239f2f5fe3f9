#pragma once

#include <QString>

// How the product editor's number fields read a stored product. Quantities shown anywhere
// else are written by formatQuantity.
namespace StockText {

// The editor's stock field: as formatQuantity writes it ("7", "2.5"); a value that would change
// on the way (10.3755) keeps its shortest exact text, so saving an unchanged product never
// alters its stock.
QString inEditor(double value);
// The editor's minimum and maximum: as the stock field; "" for 0 or less.
QString alertLevel(double value);
// Two decimals when above 0, else "" (buy price, GST percent in the editor).
QString twoDecimalsOrEmpty(double value);

} // namespace StockText
