// Amounts as people type them: grouped by thousands or lakhs, with spaces and the rupee sign.
#include "core/utils/money.h"

#include <gtest/gtest.h>
#include <limits>

TEST(MoneyParse, ReadsGroupedAmountsAndRefusesWhatItCannotRead)
{
    struct Case {
        QString text;
        std::optional<double> value;
    };
    const Case cases[] = {
        // Grouped by thousands and by lakhs.
        {"1,000", 1000},
        {"28,000", 28000},
        {"28,000.50", 28000.5},
        {"15,000.5", 15000.5},
        {"1,50,000", 150000},
        {"12,34,56,789.25", 123456789.25},
        {"1,500,000", 1500000},
        {"1,000.", 1000},
        // Spaces and the rupee sign, as written or as the screens show amounts.
        {" ₹ 1,000 ", 1000},
        {"₹1,50,000.00", 150000},
        {"1 000", 1000},
        {"\u00A0250\u00A0", 250},
        {"-₹250.00", -250},
        {"₹-250", -250},
        {"-1,000", -1000},
        // Plain numbers read as before.
        {"150.75", 150.75},
        {".5", 0.5},
        {"1e3", 1000},
        // Commas that group nothing, a decimal comma, or a sign twice: unreadable, not read wrong.
        {"28,50", std::nullopt},
        {"1,0", std::nullopt},
        {"1,00,00", std::nullopt},
        {"10,00,0000", std::nullopt},
        {",100", std::nullopt},
        {"100,", std::nullopt},
        {"1,000,00", std::nullopt},
        {"1.000,50", std::nullopt},
        {"--5", std::nullopt},
        {"-₹-5", std::nullopt},
        {"₹", std::nullopt},
        {"", std::nullopt},
        {"abc", std::nullopt},
        {"Rs 100", std::nullopt},
        {"nan", std::nullopt},
        {"₹inf", std::nullopt},
        {"1,00,00,00,00,00,001", std::nullopt}, // beyond what paise hold
    };
    for (const Case& c : cases)
        EXPECT_EQ(Money::parse(c.text), c.value) << c.text.toStdString();
}

TEST(MoneyParseRate, ReadsATrailingPercentAndRefusesRatesOutside0To100)
{
    struct Case {
        QString text;
        std::optional<double> value;
    };
    const Case cases[] = {
        {"18", 18},
        {"18%", 18},
        {" 12.5 % ", 12.5},
        {"0", 0},
        {"100%", 100},
        {"180", std::nullopt},
        {"100.01", std::nullopt},
        {"-5", std::nullopt},
        {"-0.5%", std::nullopt},
        {"18%%", std::nullopt},
        {"%18", std::nullopt},
        {"₹18", std::nullopt},
        {"abc", std::nullopt},
        {"nan%", std::nullopt},
        {"", std::nullopt},
        {"%", std::nullopt},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Money::parseRate(c.text), c.value) << c.text.toStdString();
}

// The largest amount paise hold exactly, on both sides of zero: what is within it is stored and
// read, what is past it (by one paisa, or not a number at all) neither.
TEST(MoneyBounds, AmountsUpToTheLargestAreStorableAndReadBothWays)
{
    const double max = Money::maxAmount;
    const double pastMax = max + 0.01;
    ASSERT_GT(pastMax, max) << "a paisa past the bound is still a distinct double";
    struct Case {
        double amount;
        bool storable;
    } const amounts[] = {
        {0, true},
        {max, true},
        {-max, true},
        {max - 0.01, true},
        {pastMax, false},
        {-pastMax, false},
        {1e17, false},
        {-1e17, false},
        {std::numeric_limits<double>::infinity(), false},
        {-std::numeric_limits<double>::infinity(), false},
        {std::numeric_limits<double>::quiet_NaN(), false},
    };
    for (const Case& c : amounts)
        EXPECT_EQ(Money::isStorable(c.amount), c.storable) << c.amount;

    struct Typed {
        QString text;
        std::optional<double> value;
    } const typed[] = {
        {"10000000000000", max},
        {"-10000000000000", -max},
        {"₹ 1,00,00,00,00,00,000.00", max},
        {"-₹10,000,000,000,000", -max},
        {"10000000000000.01", std::nullopt},
        {"-10000000000000.01", std::nullopt},
        {"1e13", max},
        {"-1e17", std::nullopt},
    };
    for (const Typed& t : typed)
        EXPECT_EQ(Money::parse(t.text), t.value) << t.text.toStdString();
    EXPECT_EQ(Money::parseOr("-10000000000000.01", 7), 7);
}

// The one rule, half away from zero, as each constructor takes its amount. Stored rupees round as
// SQLite's ROUND rounds them (1.005 is held as 1.00499..., 100 paise, as the kept sums count it);
// typed text rounds by its decimal digits, and computed halves are exact in paise.
TEST(MoneyRounding, EveryConstructorRoundsHalfAwayFromZero)
{
    struct FromRupees {
        double rupees;
        qint64 paise;
    } const rupees[] = {
        {0, 0},           {0.004, 0},      {0.005, 1},        {-0.005, -1},   {0.0049, 0},
        {1.005, 100},     {2.675, 268},    {10.005, 1001},    {-2.345, -235}, {1.004, 100},
        {99.999, 10000},  {0.1 + 0.2, 30}, {28000.5, 2800050}, {-0.001, 0},   {-0.0, 0},
        {1e13, 1'000'000'000'000'000},     {-1e13, -1'000'000'000'000'000},
        {9999999999999.99, 999'999'999'999'999},
        {std::numeric_limits<double>::quiet_NaN(), 4'611'686'018'427'387'904}, // no amount: refused where stored
        {std::numeric_limits<double>::infinity(), 4'611'686'018'427'387'904},
        {1e17, 4'611'686'018'427'387'904}, // saturates, far past what is stored
    };
    for (const FromRupees& c : rupees)
        EXPECT_EQ(Money::fromRupees(c.rupees).paise(), c.paise) << c.rupees;

    struct Times {
        qint64 paise;
        double factor;
        qint64 product;
    } const times[] = {
        {3333, 1.5, 5000},  // 49.995 rupees
        {1005, 0.5, 503},   {1005, 0.3, 302}, {1000, 0.333, 333}, {-1005, 0.5, -503},
        {1999, 3, 5997},    {1, 0.5, 1},      {1, 0.49, 0},       {4000, 2.5, 10000},
    };
    for (const Times& c : times) {
        EXPECT_EQ(Money::fromPaise(c.paise).times(c.factor).paise(), c.product) << c.paise << " x " << c.factor;
        // The same as rounding the rupees the old way: figures do not move.
        EXPECT_EQ(Money::fromPaise(c.paise).times(c.factor),
                  Money::fromRupees(Money::fromPaise(c.paise).rupees() * c.factor)) << c.paise << " x " << c.factor;
    }

    struct Percent {
        qint64 paise;
        double rate;
        qint64 part;
    } const percents[] = {
        {1225, 18, 221},  // 2.205 rupees of GST
        {8750, 5, 438},   // 4.375
        {10000, 12.5, 1250}, {500, 0.3, 2}, {4500, 1.1, 50}, {999, 0, 0}, {999, 100, 999}, {-1225, 18, -221},
    };
    for (const Percent& c : percents)
        EXPECT_EQ(Money::fromPaise(c.paise).percent(c.rate).paise(), c.part) << c.rate << "% of " << c.paise;

    struct Typed {
        QString text;
        std::optional<qint64> paise;
    } const typed[] = {
        {"1.005", 101},         {"2.675", 268},       {"₹ 1,50,000.50", 15000050}, {"-₹250", -25000},
        {"28,000.505", 2800051}, {"0.004", 0},        {"1e13", 1'000'000'000'000'000},
        {"28,50", std::nullopt}, {"", std::nullopt}, {"1e17", std::nullopt},        {"nan", std::nullopt},
    };
    for (const Typed& t : typed) {
        const std::optional<Money> read = Money::fromText(t.text);
        EXPECT_EQ(read ? std::optional<qint64>(read->paise()) : std::nullopt, t.paise) << t.text.toStdString();
    }
}

// Once in paise, sums and comparisons are exact: 0.1 + 0.2 is 0.3, and ten thousand lines of
// 0.01 add up to 100.00, as the same sum of doubles would not.
TEST(MoneyArithmetic, SumsAndComparisonsAreExact)
{
    EXPECT_EQ(Money::fromRupees(0.1) + Money::fromRupees(0.2), Money::fromRupees(0.3));
    Money sum;
    double doubles = 0;
    for (int i = 0; i < 10000; ++i) {
        sum += Money::fromRupees(0.01);
        doubles += 0.01;
    }
    EXPECT_EQ(sum.paise(), 10000);
    EXPECT_NE(doubles, 100.0) << "the double sum drifts: the reason for the type";
    EXPECT_EQ((Money::fromPaise(500) - Money::fromPaise(750)).paise(), -250);
    EXPECT_EQ((-Money::fromPaise(250)).paise(), -250);
    Money left = Money::fromPaise(100);
    left -= Money::fromPaise(30);
    EXPECT_EQ(left.paise(), 70);
    EXPECT_LT(Money::fromPaise(-1), Money());
    EXPECT_GT(Money::fromPaise(1), Money());
    EXPECT_TRUE(Money().isZero());
    EXPECT_FALSE(Money::fromPaise(1).isZero());
    EXPECT_EQ(Money::fromPaise(12345).rupees(), 123.45);
    EXPECT_EQ(Money::fromPaise(-5).rupees(), -0.05);
    EXPECT_TRUE(Money::fromRupees(1e13).isStorable());
    EXPECT_FALSE((Money::fromRupees(1e13) + Money::fromPaise(1)).isStorable());
    EXPECT_FALSE((-Money::fromRupees(1e13) - Money::fromPaise(1)).isStorable());
}
