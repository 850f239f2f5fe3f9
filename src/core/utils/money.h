#pragma once

#include <QString>
#include <QtGlobal>
#include <compare>
#include <optional>

// An amount of money as a whole count of paise. Amounts enter only through the constructors
// below, each rounding by the one rule (half away from zero, see fromRupees); from there on
// sums, differences and comparisons are exact. Rupees as a double come back out only at the
// edges: the stored REAL columns, the formatters and the charts.
class Money {
public:
    constexpr Money() = default;

    static constexpr Money fromPaise(qint64 paise) { return Money(paise); }
    // Rupees times 100, rounded half away from zero as SQLite's ROUND rounds a stored REAL: the
    // product in double, a half added to its size, truncated. A decimal half held a little short
    // in binary (1.005 is held as 1.00499...) so rounds down, exactly as the kept sums count it
    // (paiseSql); computed halves never pass through here, times() and percent() hold them
    // exactly. Beyond what 64 bits of paise hold saturates, far past maxAmount, and not a number
    // comes out the same: both are refused where stored.
    static Money fromRupees(double rupees);
    // Text typed by a person, readable where parse() reads it, its decimal digits rounded half
    // away from zero as written: "1.005" is 101 paise.
    static std::optional<Money> fromText(const QString& text);

    // This amount times a quantity (or any factor), rounded by the same rule: a line's money.
    Money times(double quantity) const;
    // `rate` percent of this amount, rounded by the same rule: a line's GST or discount.
    Money percent(double rate) const;
    // `part` of `whole` shares of this amount, divided last and rounded by the same rule: a
    // day's pay of a month's salary. None of nothing.
    Money share(double part, double whole) const;

    constexpr qint64 paise() const { return paise_; }
    // For the stored REAL columns, the charts and the formatters; never to compute with.
    constexpr double rupees() const { return double(paise_) / 100.0; }
    constexpr bool isZero() const { return paise_ == 0; }
    // Within ±maxAmount.
    constexpr bool isStorable() const { return paise_ >= -maxPaise && paise_ <= maxPaise; }

    constexpr Money operator-() const { return Money(-paise_); }
    constexpr Money operator+(Money other) const { return Money(paise_ + other.paise_); }
    constexpr Money operator-(Money other) const { return Money(paise_ - other.paise_); }
    constexpr Money& operator+=(Money other) { paise_ += other.paise_; return *this; }
    constexpr Money& operator-=(Money other) { paise_ -= other.paise_; return *this; }
    constexpr auto operator<=>(const Money&) const = default;

    // The largest amount in rupees that paise still hold exactly in a double (and in a 64-bit
    // count of paise); anything beyond it is unreadable where typed and refused where stored.
    static constexpr double maxAmount = 1e13;
    static constexpr qint64 maxPaise = 1'000'000'000'000'000;
    // Finite and within ±maxAmount.
    static bool isStorable(double amount);

    // Reads a number typed by a person or stored as text. Spaces anywhere, a leading "₹" and
    // digit grouping by thousands or by lakhs are allowed ("₹ 1,50,000", "28,000.50"); anything
    // else that is not a finite decimal number ("nan", "inf", "1e3x", "28,50", "") is unreadable,
    // and so is a number beyond ±maxAmount ("1e17"). Quantities and rates are read by it too.
    static std::optional<double> parse(const QString& text);

    // Reads a rate typed as a percentage ("18", "18%", " 12.5 % "): a number as parse() reads it
    // without the rupee sign, one "%" allowed at its end; none when unreadable or outside 0 to 100.
    static std::optional<double> parseRate(const QString& text);

    // parse() with a fallback for unreadable text.
    static double parseOr(const QString& text, double fallback);

private:
    constexpr explicit Money(qint64 paise) : paise_(paise) {}
    // A count of paise computed as a double, rounded by the rule.
    static Money nearest(double paise);
    // parse()'s text with spaces, the rupee sign and digit grouping taken out; none where
    // parse() reads none.
    static std::optional<QString> plainNumber(const QString& text);

    qint64 paise_ = 0;
};
