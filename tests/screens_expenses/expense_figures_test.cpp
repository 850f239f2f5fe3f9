// The figures and texts behind the expense screens: months, amounts typed, money and the yearly
// report.
#include "screens/expenses/categories_tab.h"
#include "screens/expenses/expense_date_picker.h"
#include "screens/expenses/expense_periods.h"
#include "screens/expenses/expense_report_figures.h"
#include "screens/expenses/expense_texts.h"

#include <gtest/gtest.h>

namespace {

// Builds an Expense in memory. Its id joins the ISO date, the category and the amount, so failures
// print readable ids; the cases here never give two expenses the same three.
Expense expense(const QDate& date, double amount, const QString& category = {}, const QString& description = {})
{
    Expense e;
    e.id = date.toString(Qt::ISODate) + category + QString::number(amount);
    e.date = date;
    e.amount = Money::fromRupees(amount);
    e.categoryName = category;
    e.description = description;
    return e;
}

// Keeps list order, so comparisons also check the order that inMonth returns.
QStringList ids(const QList<Expense>& expenses)
{
    QStringList out;
    for (const Expense& e : expenses)
        out << e.id;
    return out;
}

} // namespace

// Checks the boundaries around New Year: 31 December 2025 and 1 January 2026 fall in different
// months, and December 2024 is not December 2025.
TEST(ExpensePeriods, EachDayLandsInItsOwnMonth)
{
    const QList<Expense> all {
        expense({2026, 1, 1}, 1), expense({2025, 12, 31}, 2), expense({2025, 12, 1}, 3), expense({2025, 11, 30}, 4),
        expense({2024, 12, 31}, 5),
    };
    struct Case {
        QDate month;
        QStringList expected;
    };
    // The expected lists keep the order of all, so 31 December comes before 1 December.
    const Case cases[] {
        {{2026, 1, 1}, {all[0].id}},
        {{2025, 12, 1}, {all[1].id, all[2].id}},
        {{2025, 12, 17}, {all[1].id, all[2].id}}, // any day stands for its month
        {{2025, 11, 1}, {all[3].id}},
        {{2024, 12, 1}, {all[4].id}},
        {{2025, 10, 1}, {}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ids(ExpensePeriods::inMonth(all, c.month)), c.expected) << c.month.toString().toStdString();
}

TEST(ExpenseTexts, AmountFilterAndCheck)
{
    struct Case {
        QString typed;
        QString kept;
        QString error;
    };
    // Some worked readings. "12.345" keeps two decimals as "12.34". "5a6", "1.2.3" and "1e3" stop
    // at the first character that cannot continue an amount. A leading sign is dropped, leaving
    // nothing, hence "Required". "." and "28,50" are kept but judged "Invalid". The rupee sign and
    // its space are dropped from "₹ 1,50,000".
    const Case cases[] {
        {"12.345", "12.34", ""},
        {"12.3", "12.3", ""},
        {"-5", "", "Required"},
        {"+5", "", "Required"},
        {"abc", "", "Required"},
        {"5a6", "5", ""},
        {"1.2.3", "1.2", ""},
        {".", ".", "Invalid"},
        {".5", ".5", ""},
        {"7.", "7.", ""},
        {"", "", "Required"},
        {"1e3", "1", ""},
        {"1,000", "1,000", ""},
        {"28,000.505", "28,000.50", ""},
        {QString::fromUtf8("\u20B9 1,50,000"), "1,50,000", ""},
        {"28,50", "28,50", "Invalid"},
        {QString::fromUtf8("\xd9\xa3"), "", "Required"}, // an Arabic-Indic three is no digit here
    };
    for (const Case& c : cases) {
        // amountInput filters the whole text, and amountError then judges only what was kept.
        const QString kept = ExpenseTexts::amountInput(c.typed);
        EXPECT_EQ(kept, c.kept) << c.typed.toStdString();
        EXPECT_EQ(ExpenseTexts::amountError(kept), c.error) << c.typed.toStdString();
    }
    // A whole budget shows no decimals and a fractional one shows two.
    EXPECT_EQ(ExpenseTexts::budgetText(Money::fromRupees(15000)), "15000");
    EXPECT_EQ(ExpenseTexts::budgetText(Money::fromRupees(15000.5)), "15000.50");
}

TEST(ExpenseTexts, MoneyGroupsByThousands)
{
    struct Case {
        const char* amount;
        int decimals;
        const char* text;
    };
    // Half rounds up ("234.5" to ₹235, "1.005" to ₹1.01). A minus comes before the ₹, and "-0.001"
    // rounds to zero with no sign.
    const Case cases[] {
        {"1234567.5", 2, "₹1,234,567.50"}, {"234.4", 0, "₹234"}, {"234.5", 0, "₹235"}, {"1.005", 2, "₹1.01"},
        {"15000", 0, "₹15,000"}, {"0", 0, "₹0"}, {"-250", 2, "-₹250.00"}, {"-0.001", 2, "₹0.00"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ExpenseTexts::money(*Money::fromText(QString::fromUtf8(c.amount)), c.decimals), QString::fromUtf8(c.text)) << c.amount;
    EXPECT_EQ(CategoriesTab::budgetText(Money::fromRupees(15000)), QString::fromUtf8("Budget: ₹15,000"));
    // Money() with no amount reads as no limit.
    EXPECT_EQ(CategoriesTab::budgetText(Money()), "No budget limit");
}

// The title falls back from description to category name to empty. The subtitle joins the
// category, a "d MMM" date and the payment method with "  •  ". An empty category still leaves its
// separator in front, while an empty payment method is dropped with its separator.
TEST(ExpenseTexts, TileTitleAndSubtitle)
{
    Expense bare = expense({2026, 12, 5}, 10);
    bare.paymentMethod = "Cash";
    EXPECT_EQ(ExpenseTexts::tileTitle(bare), "");
    EXPECT_EQ(ExpenseTexts::tileSubtitle(bare), QString::fromUtf8("  •  5 Dec  •  Cash"));
    Expense named = expense({2026, 3, 1}, 10, "Rent");
    named.paymentMethod = "";
    EXPECT_EQ(ExpenseTexts::tileTitle(named), "Rent");
    EXPECT_EQ(ExpenseTexts::tileSubtitle(named), QString::fromUtf8("Rent  •  1 Mar"));
    named.description = "March rent";
    EXPECT_EQ(ExpenseTexts::tileTitle(named), "March rent");
}

// The date picker spans 1 January 2021 to today. It is widened back to an earlier expense date, or
// forward to a later one.
TEST(ExpenseDatePicker, RangeWidensToTheExpensesDate)
{
    const QDate today(2026, 6, 10);
    using Range = std::pair<QDate, QDate>;
    EXPECT_EQ(ExpenseDatePicker::range(today, today), Range(QDate(2021, 1, 1), today));
    EXPECT_EQ(ExpenseDatePicker::range({2019, 4, 2}, today), Range(QDate(2019, 4, 2), today));
    EXPECT_EQ(ExpenseDatePicker::range({2026, 7, 1}, today), Range(QDate(2021, 1, 1), QDate(2026, 7, 1)));
}

TEST(ExpenseReportFigures, TotalsMonthsAndCategoryShares)
{
    struct Row {
        QString name;
        double sum;
        QString share;
    };
    struct Case {
        const char* title;
        QList<Expense> expenses;
        QString total;
        QList<std::pair<int, double>> months; // month and its share of the largest
        QList<Row> categories;
    };
    // In "two categories" the 2025 expense is left out, and January's 300 is the largest month, so
    // February's 100 scores 1/3. In "all amounts 0" the shares read 0.0% even though the total is
    // zero.
    const Case cases[] {
        {"two categories",
         {expense({2026, 2, 3}, 100, "Tea"), expense({2026, 1, 9}, 200, "Rent"), expense({2026, 1, 2}, 100, "Rent"),
          expense({2025, 5, 5}, 999, "Rent")},
         "₹400",
         {{1, 1.0}, {2, 1.0 / 3}},
         {{"Rent", 300, "75.0%"}, {"Tea", 100, "25.0%"}}},
        {"all in March", {expense({2026, 3, 1}, 50, "Rent"), expense({2026, 3, 31}, 70, "Rent")}, "₹120", {{3, 1.0}},
         {{"Rent", 120, "100.0%"}}},
        {"all amounts 0", {expense({2026, 4, 1}, 0, "Tea"), expense({2026, 5, 1}, 0)}, "₹0", {},
         {{"Tea", 0, "0.0%"}, {"Uncategorised", 0, "0.0%"}}},
        {"no category and a category of that name share a row",
         {expense({2026, 6, 1}, 10), expense({2026, 6, 2}, 30, "Uncategorised")}, "₹40", {{6, 1.0}},
         {{"Uncategorised", 40, "100.0%"}}},
        {"whole rupees", {expense({2026, 7, 1}, 234.4, "Tea")}, "₹234", {{7, 1.0}}, {{"Tea", 234.4, "100.0%"}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.title);
        // Figures are computed for the year 2026 only.
        const ExpenseReportFigures f = ExpenseReportFigures::compute(c.expenses, 2026);
        // In these cases the figures are not empty even when every amount is 0. The last check
        // shows that figures built only from a 2025 expense are empty.
        EXPECT_FALSE(f.isEmpty());
        EXPECT_EQ(ExpenseTexts::money(f.total, 0), QString::fromUtf8(c.total.toUtf8()));
        QList<std::pair<int, double>> months;
        // Only months with a non-zero sum are collected, so an all-zero year gives no month rows.
        for (int m = 1; m <= 12; ++m)
            if (!f.monthSums[m - 1].isZero())
                months.append({m, f.monthShare(m)});
        ASSERT_EQ(months.size(), c.months.size());
        for (int i = 0; i < months.size(); ++i) {
            EXPECT_EQ(months[i].first, c.months[i].first);
            EXPECT_DOUBLE_EQ(months[i].second, c.months[i].second);
        }
        ASSERT_EQ(f.categories.size(), c.categories.size());
        for (int i = 0; i < c.categories.size(); ++i) {
            EXPECT_EQ(f.categories[i].name, c.categories[i].name);
            // The category sum keeps paise (234.4) even though the total text is rounded to ₹234.
            EXPECT_DOUBLE_EQ(f.categories[i].sum.rupees(), c.categories[i].sum);
            EXPECT_EQ(shareText(f.categories[i].share), c.categories[i].share);
        }
    }
    EXPECT_TRUE(ExpenseReportFigures::compute({expense({2025, 12, 31}, 5)}, 2026).isEmpty());
}
