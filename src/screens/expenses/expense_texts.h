#pragma once

#include "data/models/expense.h"

#include <QDate>
#include <QString>
#include <QStringList>

// The texts of the expense screens. Money here groups by thousands (1,234,567.50), unlike the
// Indian grouping of the sales screens.
namespace ExpenseTexts {

// "₹1,234.50" with 2 decimals, or whole rupees with 0 (rounded half away from zero);
// negatives as "-₹12".
QString money(Money amount, int decimals);

// The payment methods an expense offers, the default first.
const QStringList& paymentMethods();
// How often a recurring expense repeats; "Monthly" is the default.
const QStringList& frequencies();
QString defaultFrequency();

// What an amount field keeps of a typed text, spaces and "₹" left out: its leading part of
// digits and grouping commas, at most one point and at most two decimals ("12.345" keeps
// "12.34", "₹ 1,50,000" keeps "1,50,000", "-5" keeps "").
QString amountInput(const QString& typed);
// A budget as its field shows it: without decimals when whole ("15000"), else with paise
// ("15000.50").
QString budgetText(Money budget);
// "" when the amount text reads as an amount (Money::parse) as it stands, else "Required" (empty)
// or "Invalid": a text that amountInput would change ("1e9", "-5", "Rs. 500", "12.345") is refused
// whole rather than taken as another amount.
QString amountError(const QString& text);

// The description, or the category name when there is none.
QString tileTitle(const Expense& expense);
// "Rent  •  5 Dec  •  Cash": category name, date, and the payment method when there is one.
QString tileSubtitle(const Expense& expense);

} // namespace ExpenseTexts
