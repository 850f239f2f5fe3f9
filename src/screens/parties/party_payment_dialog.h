#pragma once

#include "data/models/payment_method.h"

#include <QDialog>
#include <functional>

class AffixLineEdit;
class BusyButton;
class QComboBox;
class QLabel;
class QPushButton;

// A payment to or from a party: the figure due, an amount prefilled with it, the payment
// method (cash at first), Cancel and Record. Record hands a readable amount above 0 (in paise)
// to the handler and waits for its outcome: stored closes the dialog, a failure keeps it open
// with its values. Anything else keeps the dialog open with nothing written, and a second
// press is refused while the write runs.
class PartyPaymentDialog : public QDialog {
    Q_OBJECT
public:
    // Called with the amount and method; calls `done(error)` when the write finished (empty: stored).
    using Record = std::function<void(double amount, PaymentMethod method,
                                      std::function<void(const QString& error)> done)>;

    // dueLabel: "Amount Due: " or "Outstanding: ", followed by the figure.
    PartyPaymentDialog(const QString& title, const QString& dueLabel, double due, Record record,
                       QWidget* parent = nullptr);

    AffixLineEdit* amountField() const { return amount_; }
    QComboBox* methodBox() const { return method_; }
    BusyButton* recordButton() const { return recordButton_; }

    void record();

private:
    Record record_;
    AffixLineEdit* amount_ = nullptr;
    QLabel* amountError_ = nullptr;
    QComboBox* method_ = nullptr;
    BusyButton* recordButton_ = nullptr;
    QPushButton* cancelButton_ = nullptr;
};
