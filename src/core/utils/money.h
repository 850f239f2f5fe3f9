#pragma once

#include <QString>
#include <optional>

// Money arithmetic shared by every screen and repository: amounts are rounded to paise
// (half away from zero) before they are stored or compared.
namespace Money {

double roundToPaise(double amount);

// The largest amount in rupees that paise still hold exactly in a double (and in a 64-bit
// count of paise); anything beyond it is unreadable where typed and refused where stored.
inline constexpr double maxAmount = 1e13;

// Finite and within ±maxAmount.
bool isStorable(double amount);

// True when a and b are the same amount once rounded to paise.
bool samePaise(double a, double b);

// a >= b after both are rounded to paise.
bool atLeast(double a, double b);

// Reads a number typed by a person or stored as text. Spaces anywhere, a leading "₹" and
// digit grouping by thousands or by lakhs are allowed ("₹ 1,50,000", "28,000.50"); anything else
// that is not a finite decimal number ("nan", "inf", "1e3x", "28,50", "") is unreadable, and so
// is a number beyond ±maxAmount ("1e17").
std::optional<double> parse(const QString& text);

// Reads a rate typed as a percentage ("18", "18%", " 12.5 % "): a number as parse() reads it
// without the rupee sign, one "%" allowed at its end; none when unreadable or outside 0 to 100.
std::optional<double> parseRate(const QString& text);

// parse() with a fallback for unreadable text.
double parseOr(const QString& text, double fallback);

} // namespace Money
