#pragma once

#include <QString>

// How quantities and rates read on the inventory screens.
namespace StockText {

// A list row: "3" for a whole number, else two decimals ("2.50").
QString inRow(double value);
// A grid card: "3" for a whole number, else one decimal ("2.5").
QString onCard(double value);
// The editor's stock field: "7", "7.25"; a value that two decimals would change (10.375) keeps
// its shortest exact text, so saving an unchanged product never alters its stock.
QString inEditor(double value);
// The editor's minimum and maximum: the shortest exact text with a decimal point ("5.0",
// "2.5"); "" for 0 or less.
QString alertLevel(double value);
// Two decimals when above 0, else "" (buy price, GST percent in the editor).
QString twoDecimalsOrEmpty(double value);

} // namespace StockText
