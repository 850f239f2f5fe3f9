#pragma once

#include <QDialog>
#include <functional>
#include <optional>

class AffixLineEdit;
class BusyButton;
class QPushButton;

// "Record Payment": the balance due, an amount prefilled with it, Cancel and Record. Record
// hands a readable amount above 0 to the handler and waits for its outcome; anything else
// keeps the dialog open with nothing written. A second press is refused while the write runs.
class PaymentDialog : public QDialog {
    Q_OBJECT
public:
    // Called with the amount; calls `done(error)` when the write finished (empty error: stored).
    using Record = std::function<void(double amount, std::function<void(const QString& error)> done)>;

    PaymentDialog(double balanceDue, Record record, QWidget* parent = nullptr);

    AffixLineEdit* amountField() const { return amount_; }
    BusyButton* recordButton() const { return recordButton_; }

private:
    void record();

    Record record_;
    AffixLineEdit* amount_ = nullptr;
    BusyButton* recordButton_ = nullptr;
    QPushButton* cancelButton_ = nullptr;
};
