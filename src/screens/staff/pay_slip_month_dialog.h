#pragma once

#include <QDate>
#include <QDateTime>
#include <QDialog>

class QLabel;
class QPushButton;
class QToolButton;

// "Select Month" for a pay slip: the chosen month between two chevrons, "Cancel" and
// "Generate". It starts at the month before now's; "<" goes back without limit and ">" moves on
// only while the next month has begun, so the current month is the last.
class PaySlipMonthDialog : public QDialog {
    Q_OBJECT
public:
    PaySlipMonthDialog(const QDateTime& now, QWidget* parent);

    // The first day of the chosen month.
    QDate month() const { return chosen; }
    void previousMonth();
    void nextMonth();

    // The month a dialog opened at now starts at (its first day).
    static QDate startingMonth(const QDate& today);

    QToolButton* previousButton() const { return previous; }
    QToolButton* nextButton() const { return next; }
    QPushButton* generateButton() const { return generate; }
    QPushButton* cancelButton() const { return cancel; }
    QString monthText() const;

private:
    void showMonth();

    QDateTime now;
    QDate chosen;
    QLabel* label = nullptr;
    QToolButton* previous = nullptr;
    QToolButton* next = nullptr;
    QPushButton* generate = nullptr;
    QPushButton* cancel = nullptr;
};
