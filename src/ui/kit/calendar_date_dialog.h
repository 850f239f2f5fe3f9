#pragma once

#include <QDate>
#include <QDialog>
#include <functional>

class QCalendarWidget;
class QPushButton;

// A calendar in a small dialog with "Cancel" and "OK"; Enter or a double click on a day picks it.
// The range offered is widened to hold the date shown, since a calendar silently moves a date
// outside its range to the nearest edge and the stored value would change without a word.
//
//   CalendarDateDialog::pick(this, "Start Date", {first, last}, shown, [this](QDate d) { ... });
//
// Object names: the dialog is "<name>Dialog", its calendar "<name>Calendar", its buttons
// "okButton" and "cancelButton".
class CalendarDateDialog : public QDialog {
    Q_OBJECT
public:
    struct Range {
        QDate first;
        QDate last;
        bool operator==(const Range&) const = default;
    };

    // range stretched to take in shown; an invalid shown leaves it as it is.
    static Range widened(Range range, QDate shown);

    // title names the dialog (window title, heading, accessible name); name is the lowerCamel
    // stem of its object names. shown is selected; when it is invalid, fallback is.
    CalendarDateDialog(const QString& title, const QString& name, Range range, QDate shown, QDate fallback,
                       QWidget* parent);

    // Opens a dialog over parent without waiting; picked runs with the chosen date on OK, only
    // while parent still exists. shown doubles as the fallback, so it should be valid here.
    static CalendarDateDialog* pick(QWidget* parent, const QString& title, const QString& name, Range range,
                                    QDate shown, std::function<void(QDate)> picked);

    QDate selectedDate() const;
    QCalendarWidget* calendar() const { return calendar_; }
    QPushButton* okButton() const { return ok_; }

private:
    QCalendarWidget* calendar_ = nullptr;
    QPushButton* ok_ = nullptr;
};
