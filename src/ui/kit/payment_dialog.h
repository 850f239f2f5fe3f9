#pragma once

#include "core/utils/money.h"
#include "data/models/payment_method.h"

#include <QDialog>
#include <functional>

class AffixLineEdit;
class BusyButton;
class QComboBox;
class QLabel;
class QPushButton;

// What a payment dialog hands to its handler: the amount (read, above 0) and the method.
struct PaymentValues {
    Money amount;
    PaymentMethod method = PaymentMethod::cash;
};

// "Record Payment" against a sale: the balance due, an amount prefilled with it, Cancel and
// Record. Record hands a readable amount above 0 to the handler and waits for its outcome;
// anything else is refused with a word at the field and keeps the dialog open with nothing
// written. A second press is refused while the write runs. PartyPaymentDialog is the same
// dialog for a party's payment.
class PaymentDialog : public QDialog {
    Q_OBJECT
public:
    // Called with the values; calls `done(error)` when the write finished (empty error: stored).
    using Record = std::function<void(const PaymentValues& values, std::function<void(const QString& error)> done)>;

    PaymentDialog(Money balanceDue, Record record, QWidget* parent = nullptr);

    AffixLineEdit* amountField() const { return amount_; }
    // Only a party's payment asks for the method; null otherwise.
    QComboBox* methodBox() const { return method_; }
    BusyButton* recordButton() const { return recordButton_; }

    void record();

protected:
    // A party's payment: the method box (cash at first) and Cancel held while the write runs.
    enum class Kind { sale, party };
    PaymentDialog(Kind kind, const QString& title, const QString& dueLabel, Money due, Record record,
                  QWidget* parent);

private:
    void setWriting(bool writing);

    const Kind kind_;
    Record record_;
    AffixLineEdit* amount_ = nullptr;
    QLabel* amountError_ = nullptr;
    QComboBox* method_ = nullptr;
    BusyButton* recordButton_ = nullptr;
    QPushButton* cancelButton_ = nullptr;
};
