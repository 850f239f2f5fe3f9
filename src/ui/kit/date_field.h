#pragma once

#include <QDate>
#include <QWidget>

class QLabel;
class QPushButton;

// A date shown as "dd MMM yyyy" in a box that is not typed into; pressing it opens the calendar
// (1 January 2020 to 1 January 2035, widened to hold the date shown). A picked day is reported
// as that date; cancelling changes nothing.
class DateField : public QWidget {
    Q_OBJECT
public:
    DateField(const QString& label, const QString& objectName, QDate date, QWidget* parent = nullptr);

    // A valid date also clears the error.
    void setDate(QDate date);
    // The message under the field, and its mark ("" clears both).
    void setError(const QString& message);
    QDate date() const { return date_; }
    QPushButton* button() const { return button_; }
    void pick();

signals:
    void picked(QDate date);

private:
    QString label;
    QString name;
    QDate date_;
    QPushButton* button_ = nullptr;
    QLabel* error_ = nullptr;
};
