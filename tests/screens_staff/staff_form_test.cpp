// The staff editor's field rules: the salary text both ways, working-day changes and roles.
#include "providers/staff_office.h"
#include "screens/staff/staff_form.h"

#include <gtest/gtest.h>
#include <limits>

TEST(StaffFormTest, SalaryShowsUpToTwoDecimalsAndEmptyForNone)
{
    struct Case {
        double salary;
        const char* shown;
    };
    // salaryText shows at most two decimals and drops trailing zeros, so 99.999 rounds to "100"
    // and 0.1 + 0.2 shows "0.3"; zero, negative and NaN amounts leave the field empty.
    const Case cases[] = {
        {123.5, "123.5"}, {123.4, "123.4"}, {31000, "31000"}, {150.75, "150.75"}, {99.999, "100"},
        {0.1 + 0.2, "0.3"}, {0, ""}, {-200, ""}, {std::numeric_limits<double>::quiet_NaN(), ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(StaffForm::salaryText(Money::fromRupees(c.salary)), c.shown) << c.salary;
}

TEST(StaffFormTest, SalaryTextReadsAsAFiniteAmountOrZero)
{
    struct Case {
        const char* text;
        double salary;
    };
    // Surrounding spaces are trimmed, but partial numbers, negatives, NaN, infinity and an amount
    // as large as 1e17 all read as zero.
    const Case cases[] = {
        {"123.5", 123.5}, {" 31000 ", 31000}, {"", 0}, {"abc", 0}, {"12abc", 0},
        {"-5", 0}, {"nan", 0}, {"inf", 0}, {"1e17", 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(StaffOffice::readSalary(c.text).rupees(), c.salary) << c.text;
    // What the field shows reads back as the stored amount.
    EXPECT_EQ(StaffOffice::readSalary(StaffForm::salaryText(Money::fromRupees(123.5))).rupees(), 123.5);
}

TEST(StaffFormTest, WorkingDaysStayAscendingAndUnique)
{
    using Days = QList<int>;
    // Adding 7 then 3 yields {3, 7}; adding a day already present keeps one copy, and removing an
    // absent day leaves the list as it was.
    EXPECT_EQ(StaffForm::withDay(StaffForm::withDay({}, 7, true), 3, true), Days({3, 7}));
    EXPECT_EQ(StaffForm::withDay({1, 2, 3}, 2, true), Days({1, 2, 3}));
    EXPECT_EQ(StaffForm::withDay({1, 2, 3}, 2, false), Days({1, 3}));
    EXPECT_EQ(StaffForm::withDay({4}, 4, false), Days());
    EXPECT_EQ(StaffForm::withDay({5}, 6, false), Days({5}));
}

TEST(StaffFormTest, StoredRoleOutsideTheEightJoinsTheEntries)
{
    // An empty role or one of the fixed roles gives just the fixed entries; any other stored role
    // is appended last, as a ninth entry.
    EXPECT_EQ(StaffForm::roleEntries({}), StaffForm::roles());
    EXPECT_EQ(StaffForm::roleEntries("Cashier"), StaffForm::roles());
    const QStringList entries = StaffForm::roleEntries("Night Guard");
    ASSERT_EQ(entries.size(), 9);
    EXPECT_EQ(entries.last(), "Night Guard");
}
