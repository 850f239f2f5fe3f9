#pragma once

#include <QString>
#include <optional>

// Money arithmetic shared by every screen and repository: amounts are rounded to paise
// (half away from zero) before they are stored or compared.
namespace Money {

double roundToPaise(double amount);

// True when a and b are the same amount once rounded to paise.
bool samePaise(double a, double b);

// a >= b after both are rounded to paise.
bool atLeast(double a, double b);

// Reads a number typed by a person or stored as text: surrounding spaces are allowed,
// anything else that is not a finite decimal number ("nan", "inf", "1e3x", "") is unreadable.
std::optional<double> parse(const QString& text);

// parse() with a fallback for unreadable text.
double parseOr(const QString& text, double fallback);

} // namespace Money
