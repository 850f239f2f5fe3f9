#pragma once

#include "ui/kit/payment_dialog.h"

// A payment to or from a party: the figure due, an amount prefilled with it, the payment
// method (cash at first), Cancel and Record. Record hands a readable amount above 0 (in paise)
// and the method to the handler and waits for its outcome: stored closes the dialog, a failure
// keeps it open with its values. Any other amount is refused with a word at the field, and a
// second press (or Cancel) is refused while the write runs.
class PartyPaymentDialog : public PaymentDialog {
    Q_OBJECT
public:
    // dueLabel: "Amount Due: " or "Outstanding: ", followed by the figure.
    PartyPaymentDialog(const QString& title, const QString& dueLabel, Money due, Record record,
                       QWidget* parent = nullptr);
};
