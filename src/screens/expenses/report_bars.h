#pragma once

#include "screens/expenses/expense_report_figures.h"

#include <QStringList>
#include <QWidget>

// The month rows of the expense report: each month with a sum other than 0, in calendar order,
// as its short name, a red bar against the largest month and its sum.
class MonthBars : public QWidget {
    Q_OBJECT
public:
    explicit MonthBars(QWidget* parent = nullptr);

    void setFigures(const ExpenseReportFigures& figures);
    // One text per shown row: "Mar ₹400".
    QStringList rowTexts() const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    struct Row {
        QString month;
        QString sum;
        double share = 0;
    };
    QList<Row> rows;
};

// The category rows of the expense report, largest sum first: the name over a blue bar of its
// share, and at the right its sum over the share in per cent.
class CategoryShares : public QWidget {
    Q_OBJECT
public:
    explicit CategoryShares(QWidget* parent = nullptr);

    void setFigures(const ExpenseReportFigures& figures);
    // One text per row: "Rent ₹300 75.0%".
    QStringList rowTexts() const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QList<ExpenseReportFigures::CategoryRow> rows;
};
