#pragma once

#include "core/utils/money.h"
#include "data/models/payment_method.h"

#include <QDialog>

class AffixLineEdit;
class QComboBox;
class QLabel;

// "Convert to Invoice": the quotation's total, the amount paid (prefilled with it) and the
// payment method (Cash first). Accepting hands both back; unreadable or negative text is 0.
class ConvertDialog : public QDialog {
    Q_OBJECT
public:
    explicit ConvertDialog(Money total, QWidget* parent = nullptr);

    Money amountPaid() const;
    PaymentMethod paymentMethod() const;
    AffixLineEdit* amountField() const { return amount_; }
    QComboBox* methodBox() const { return method_; }

private:
    AffixLineEdit* amount_ = nullptr;
    QLabel* amountError_ = nullptr;
    QComboBox* method_ = nullptr;
};
