#pragma once

#include "core/utils/clock.h"
#include "core/utils/money.h"

#include <QDateTime>
#include <QString>

// Texts that the screens show for money, dates and document numbers. Locales are explicit:
// Indian digit grouping for money, English (United States) names and AM/PM for dates.

// "₹1,23,456.78"; negatives as "-₹250.00".
QString formatCurrency(Money amount);
// A computed amount in rupees, rounded to paise by the decimal digits it reads as.
QString formatCurrency(double amount);
// That amount as paise: rounded half away from zero by the digits it reads as (49.995 and 1.005
// go up), 0 when not finite.
Money shownPaise(double amount);

// The text an amount field is filled with: digits and two decimals, no sign of rupees or
// grouping ("1500.00", "-2.50"), which the field reads back as the same amount.
QString formatAmountField(Money amount);

// Summary-card form: "₹2.50L" from 100000 up, "₹1.5K" from 1000 up, else whole rupees
// ("₹999", "-₹1,50,000").
QString formatCurrencyCompact(Money amount);
QString formatCurrencyCompact(double amount);

// A quantity or a stock, the same everywhere it is shown: digits alone when whole ("3"), else
// rounded to three decimals with trailing zeros dropped ("2.5", "10.375", "0.333"). Grams
// of a kilogram and millilitres of a litre show; binary noise (2.4999999999999996) does not.
QString formatQuantity(double quantity);

// The three below give unreadableDate() for an invalid time: a stored time that could not be
// read (a restored or hand-edited file), shown with its row rather than hidden.
// "07 Mar 2025".
QString formatDate(const QDateTime& time);

// "07 Mar 2025, 02:05 PM".
QString formatDateTime(const QDateTime& time);

// "Today", "Yesterday", else formatDate().
QString formatDateForDisplay(const QDateTime& time, const Clock& clock = systemClock());

// "Unreadable date".
QString unreadableDate();

// "INV-25-0001": the current year's last two digits and the sequence padded to four digits.
QString generateInvoiceNumber(int sequence, const Clock& clock = systemClock());

// "QUO-25-0007".
QString generateQuotationNumber(int sequence, const Clock& clock = systemClock());
