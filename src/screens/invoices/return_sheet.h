#pragma once

#include "data/models/app_transaction.h"

#include <QList>
#include <QWidget>
#include <optional>

class BusyButton;
class QLabel;
class QLineEdit;

// The body of the "Return Items" sheet: one row per line of the sale with the quantity to give
// back, which starts at what the line can still give back. A quantity is read when its field
// commits (Enter or leaving it): above what is left is what is left, and the field then shows
// the stored value; text that is no quantity of 0 or more is refused with a word under its row
// and the line keeps its quantity.
class ReturnSheet : public QWidget {
    Q_OBJECT
public:
    ReturnSheet(const AppTransaction& sale, QList<double> returnable, QWidget* parent = nullptr);

    // The quantities to return, one per line, after committing the field being edited; none
    // while a field is refused (the first refused field takes the focus).
    std::optional<QList<double>> quantities();
    QList<QLineEdit*> quantityFields() const { return fields_; }
    BusyButton* processButton() const { return processButton_; }
    void selectAll();

signals:
    void processRequested();

private:
    // Answers whether the field's text was taken.
    bool commit(int line);

    QList<double> returnable_;
    QList<double> quantities_;
    QList<QLineEdit*> fields_;
    QList<QLabel*> errors_;
    BusyButton* processButton_ = nullptr;
};
