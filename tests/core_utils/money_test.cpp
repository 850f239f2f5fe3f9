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
