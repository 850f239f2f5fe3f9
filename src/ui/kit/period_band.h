#pragma once

#include "core/utils/clock.h"

#include <QDate>
#include <QWidget>

class QLabel;
class QToolButton;

// A full-width band that steps through periods: a previous button, the period in bold and a
// next button.
class PeriodBand : public QWidget {
    Q_OBJECT
public:
    // Controls are named <name>Previous, <name>Label and <name>Next.
    PeriodBand(const QString& name, const QString& previousName, const QString& nextName, QWidget* parent);

    QToolButton* previousButton() const { return previous; }
    QToolButton* nextButton() const { return next; }
    QString text() const;

signals:
    void previousRequested();
    void nextRequested();

protected:
    void paintEvent(QPaintEvent* event) override;
    void setText(const QString& text);
    void setNextEnabled(bool enabled);

private:
    QToolButton* previous = nullptr;
    QToolButton* next = nullptr;
    QLabel* label = nullptr;
};

// A month band (the expense list, the attendance): never past the current month.
class MonthSelector : public PeriodBand {
    Q_OBJECT
public:
    MonthSelector(const QDate& month, Clock clock, QWidget* parent = nullptr);

    QDate month() const { return shown; }

signals:
    void monthChanged(const QDate& month);

private:
    void show(const QDate& month);

    Clock clock;
    QDate shown;
};

// A year band (the expense report, the performance): never past the current year.
class YearSelector : public PeriodBand {
    Q_OBJECT
public:
    YearSelector(int year, Clock clock, QWidget* parent = nullptr);

    int year() const { return shown; }

signals:
    void yearChanged(int year);

private:
    void show(int year);

    Clock clock;
    int shown = 0;
};
