// Money, date and document-number texts shown on the screens.
#include "core/utils/formatters.h"

#include <QDateTime>
#include <gtest/gtest.h>
#include <limits>

namespace {

// Pairs an amount with its expected UTF-8 text.
struct MoneyCase {
    double amount;
    const char* expected;
};

// Lets gtest name a failing parameter by its amount instead of dumping the struct's bytes.
void PrintTo(const MoneyCase& c, std::ostream* os)
{
    *os << c.amount;
}

class FormatCurrency : public ::testing::TestWithParam<MoneyCase> {};

TEST_P(FormatCurrency, GroupsTheIndianWayWithTwoDecimals)
{
    EXPECT_EQ(formatCurrency(GetParam().amount), QString::fromUtf8(GetParam().expected));
}

INSTANTIATE_TEST_SUITE_P(Amounts, FormatCurrency, ::testing::Values(
    MoneyCase{0, "₹0.00"},
    MoneyCase{950, "₹950.00"},
    MoneyCase{1234.5, "₹1,234.50"},
    MoneyCase{1234567.891, "₹12,34,567.89"},
    MoneyCase{100000, "₹1,00,000.00"},
    MoneyCase{10000000, "₹1,00,00,000.00"},
    MoneyCase{2.499, "₹2.50"},
    MoneyCase{2.494, "₹2.49"},
    MoneyCase{1.005, "₹1.01"},
    MoneyCase{-250, "-₹250.00"},
    MoneyCase{-1234567.891, "-₹12,34,567.89"},
    MoneyCase{-0.001, "₹0.00"},
    MoneyCase{std::numeric_limits<double>::quiet_NaN(), "₹0.00"}));

class FormatCurrencyCompact : public ::testing::TestWithParam<MoneyCase> {};

TEST_P(FormatCurrencyCompact, UsesLakhsThousandsOrWholeRupees)
{
    EXPECT_EQ(formatCurrencyCompact(GetParam().amount), QString::fromUtf8(GetParam().expected));
}

// From 100000 up, amounts show in lakhs with two decimals (250000 becomes 2.50L). From 1000 up to
// below a lakh they show in thousands with one decimal, so 99999 is 100.0K, not L. Below 1000 they
// are whole rupees rounded, so 999.6 becomes 1,000. Negatives are never compacted: -150000 becomes
// -₹1,50,000.
INSTANTIATE_TEST_SUITE_P(Amounts, FormatCurrencyCompact, ::testing::Values(
    MoneyCase{250000, "₹2.50L"},
    MoneyCase{12345678, "₹123.46L"},
    MoneyCase{100000, "₹1.00L"},
    MoneyCase{10000000, "₹100.00L"},
    MoneyCase{99999.99, "₹100.0K"},
    MoneyCase{99999, "₹100.0K"},
    MoneyCase{1500, "₹1.5K"},
    MoneyCase{1000, "₹1.0K"},
    MoneyCase{999.99, "₹1,000"},
    MoneyCase{999.6, "₹1,000"},
    MoneyCase{999, "₹999"},
    MoneyCase{0, "₹0"},
    MoneyCase{-5000, "-₹5,000"},
    MoneyCase{-150000, "-₹1,50,000"},
    MoneyCase{-0.4, "₹0"}));

// Builds a local date-time from its parts. Time fields default to midnight.
QDateTime at(int year, int month, int day, int hour = 0, int minute = 0, int second = 0, int ms = 0)
{
    return QDateTime(QDate(year, month, day), QTime(hour, minute, second, ms));
}

// A Clock that always returns the given moment, so formatting relative to now is fixed.
Clock fixedClock(const QDateTime& now)
{
    return [now] { return now; };
}

TEST(FormatQuantity, WholeAsDigitsElseUpToThreeDecimals)
{
    // Whole values print with no decimals. Others round to three decimals and drop trailing zeros:
    // 2.0005 gives 2.001, 2.9999999 gives 3 and 0.1 + 0.2 gives 0.3. -0.0001 rounds to an unsigned
    // 0.
    const std::pair<double, const char*> cases[] = {
        {3, "3"},          {2.5, "2.5"},      {2.25, "2.25"},    {10.375, "10.375"},  {0.333333, "0.333"},
        {2.0005, "2.001"}, {2.9999999, "3"},  {0.01, "0.01"},    {0, "0"},            {-0.0001, "0"},
        {-2.5, "-2.5"},    {1e6, "1000000"},  {0.1 + 0.2, "0.3"}, {2.4999999999999996, "2.5"},
    };
    for (const auto& [value, text] : cases)
        EXPECT_EQ(formatQuantity(value), text) << value;
}

TEST(FormatDate, WritesDayMonthAbbreviationAndYear)
{
    struct Case {
        QDateTime time;
        const char* date;
        const char* dateTime;
    };
    // Times use a zero-padded 12-hour clock without seconds: 00:30 shows as 12:30 AM and 12:00 as
    // 12:00 PM.
    const Case cases[] = {
        {at(2025, 3, 7, 14, 5), "07 Mar 2025", "07 Mar 2025, 02:05 PM"},
        {at(2025, 3, 7, 0, 30), "07 Mar 2025", "07 Mar 2025, 12:30 AM"},
        {at(2025, 3, 7, 12, 0), "07 Mar 2025", "07 Mar 2025, 12:00 PM"},
        {at(2025, 9, 30, 23, 59), "30 Sep 2025", "30 Sep 2025, 11:59 PM"},
        {at(2024, 12, 1, 9, 7), "01 Dec 2024", "01 Dec 2024, 09:07 AM"},
        {at(2026, 1, 15, 11, 59, 59), "15 Jan 2026", "15 Jan 2026, 11:59 AM"},
        // A stored time that could not be read is marked, not left blank.
        {QDateTime(), "Unreadable date", "Unreadable date"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(formatDate(c.time), QString::fromLatin1(c.date)) << c.date;
        EXPECT_EQ(formatDateTime(c.time), QString::fromLatin1(c.dateTime)) << c.dateTime;
    }
    // An invalid time is marked as unreadable even when a clock is supplied.
    EXPECT_EQ(formatDateForDisplay(QDateTime(), fixedClock(at(2025, 3, 7, 10, 15))), "Unreadable date");
}

TEST(FormatDateForDisplay, NamesTodayAndYesterday)
{
    const Clock clock = fixedClock(at(2025, 3, 7, 10, 15));
    struct Case {
        QDateTime time;
        const char* expected;
    };
    // "Today" covers the clock's whole calendar day up to 23:59:59.999, and "Yesterday" covers the
    // day before. The next day, or the same date a year earlier, gets the full date.
    const Case cases[] = {
        {at(2025, 3, 7, 0, 0), "Today"},
        {at(2025, 3, 7, 23, 59, 59, 999), "Today"},
        {at(2025, 3, 6, 0, 0), "Yesterday"},
        {at(2025, 3, 6, 23, 59), "Yesterday"},
        {at(2025, 3, 5, 23, 59), "05 Mar 2025"},
        {at(2025, 3, 8, 0, 0), "08 Mar 2025"},
        {at(2024, 3, 7, 10, 15), "07 Mar 2024"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(formatDateForDisplay(c.time, clock), QString::fromLatin1(c.expected)) << c.expected;

    // across a month and a year boundary
    EXPECT_EQ(formatDateForDisplay(at(2024, 12, 31, 18, 0), fixedClock(at(2025, 1, 1, 8, 0))), "Yesterday");
}

TEST(DocumentNumbers, CarryTheYearAndAPaddedSequence)
{
    struct Case {
        int year;
        int sequence;
        const char* invoice;
        const char* quotation;
    };
    // The year is cut to two digits and the sequence is padded to four. Longer sequences such as
    // 12345 are kept whole.
    const Case cases[] = {
        {2026, 1, "INV-26-0001", "QUO-26-0001"},
        {2025, 7, "INV-25-0007", "QUO-25-0007"},
        {2025, 999, "INV-25-0999", "QUO-25-0999"},
        {2025, 9999, "INV-25-9999", "QUO-25-9999"},
        {2025, 12345, "INV-25-12345", "QUO-25-12345"},
        {2030, 42, "INV-30-0042", "QUO-30-0042"},
    };
    for (const Case& c : cases) {
        const Clock clock = fixedClock(at(c.year, 6, 1, 12, 0));
        EXPECT_EQ(generateInvoiceNumber(c.sequence, clock), QString::fromLatin1(c.invoice));
        EXPECT_EQ(generateQuotationNumber(c.sequence, clock), QString::fromLatin1(c.quotation));
    }
    // the year comes from the clock at the moment of numbering
    EXPECT_EQ(generateInvoiceNumber(3, fixedClock(at(2025, 12, 31, 23, 59, 59, 999))), "INV-25-0003");
    // One millisecond before the new year still gives 25, and midnight on 1 January gives 26.
    EXPECT_EQ(generateInvoiceNumber(3, fixedClock(at(2026, 1, 1, 0, 0))), "INV-26-0003");
}

} // namespace
