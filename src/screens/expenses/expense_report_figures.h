#pragma once

#include "data/models/expense.h"

#include <QList>
#include <QString>
#include <array>

// The figures of one year's expense report, computed from the list of all expenses.
// Categories are told apart by the name each expense stored; no name counts as "Uncategorised".
struct ExpenseReportFigures {
    struct CategoryRow {
        QString name;
        Money sum;
        double share = 0; // of the total; 0 when the total is not above 0
    };

    int year = 0;
    int expenseCount = 0;
    Money total;
    std::array<Money, 12> monthSums {}; // January first
    Money largestMonth;
    QList<CategoryRow> categories; // largest sum first

    static ExpenseReportFigures compute(const QList<Expense>& expenses, int year);

    bool isEmpty() const { return expenseCount == 0; }
    // The month's sum against the largest month's (month 1 to 12); 0 when no month is above 0.
    double monthShare(int month) const;
};

// "42.5%": a share written as a percentage with one decimal.
QString shareText(double share);
