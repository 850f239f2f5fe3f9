/*
 * Builds the modal "Record Payment" dialog and passes the typed amount to the caller's Record
 * handler together with a done callback. Pressing Record or Enter in the amount field both run
 * record(), which marks the button busy until the handler reports back. An empty error accepts the
 * dialog; any other error leaves it open with the button usable again for another try.
 */
#include "screens/invoices/payment_dialog.h"

#include "core/theme/app_theme.h"
#include "core/ui/dialog_frame.h"
#include "core/utils/formatters.h"
#include "rules/sale_payments.h"
#include "screens/invoices/affix_line_edit.h"
#include "screens/invoices/busy_button.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

PaymentDialog::PaymentDialog(double balanceDue, Record record, QWidget* parent)
    : QDialog(parent)
    , record_(std::move(record))
{
    setObjectName(QStringLiteral("paymentDialog"));
    setWindowTitle(QStringLiteral("Record Payment"));
    setModal(true);
    setMinimumWidth(340);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(24, 20, 24, 16);
    layout->setSpacing(0);
    auto* title = new QLabel(QStringLiteral("Record Payment"), this);
    title->setProperty("role", "dialogTitle");
    title->setFont(AppTheme::active().font(TextStyle::HeadlineSmall));
    layout->addWidget(title);
    layout->addSpacing(16);
    auto* outstanding = new QLabel(QStringLiteral("Outstanding: ") + formatCurrency(balanceDue), this);
    outstanding->setObjectName(QStringLiteral("outstandingLabel"));
    layout->addWidget(outstanding);
    layout->addSpacing(12);
    auto* amountLabel = new QLabel(QStringLiteral("Amount"), this);
    amountLabel->setProperty("role", "fieldLabel");
    layout->addWidget(amountLabel);
    layout->addSpacing(4);
    amount_ = new AffixLineEdit(this);
    amount_->setObjectName(QStringLiteral("paymentAmountField"));
    amount_->setAccessibleName(QStringLiteral("Amount"));
    amount_->setPrefix(QStringLiteral("₹ "));
    amount_->setInputMethodHints(Qt::ImhFormattedNumbersOnly);
    // The field starts at the balance due with two decimals, so a balance of 1234.5 shows as
    // "1234.50"; selecting it lets the first keystroke replace the whole amount.
    amount_->setText(QString::number(balanceDue, 'f', 2));
    amount_->selectAll();
    amountLabel->setBuddy(amount_);
    layout->addWidget(amount_);
    layout->addSpacing(20);

    auto* buttons = new QHBoxLayout();
    buttons->addStretch(1);
    cancelButton_ = new QPushButton(QStringLiteral("Cancel"), this);
    cancelButton_->setObjectName(QStringLiteral("cancelPaymentButton"));
    cancelButton_->setProperty("variant", "text");
    // Only Record is the default button, so Enter elsewhere in the dialog records rather than
    // cancels.
    cancelButton_->setAutoDefault(false);
    buttons->addWidget(cancelButton_);
    recordButton_ = new BusyButton(QStringLiteral("Record"), this);
    recordButton_->setObjectName(QStringLiteral("recordButton"));
    recordButton_->setDefault(true);
    buttons->addWidget(recordButton_);
    layout->addLayout(buttons);
    DialogFrame::scrollBody(this);

    connect(cancelButton_, &QPushButton::clicked, this, &QDialog::reject);
    connect(recordButton_, &QPushButton::clicked, this, &PaymentDialog::record);
    connect(amount_, &QLineEdit::returnPressed, this, &PaymentDialog::record);
    amount_->setFocus();
}

void PaymentDialog::record()
{
    // Enter in the field and the default button can both reach this method, and the handler may
    // answer later, so any call while the button is busy returns at once.
    if (recordButton_->isBusy())
        return;
    const std::optional<double> amount = readPaymentAmount(amount_->text());
    // Text that readPaymentAmount refuses leaves the dialog unchanged: nothing is handed to the
    // handler and the button never turns busy.
    if (!amount)
        return;
    recordButton_->setBusy(true);
    // The done callback may run after the dialog has been closed and destroyed; the QPointer is
    // then null and the callback does nothing.
    QPointer<PaymentDialog> self(this);
    record_(*amount, [self](const QString& error) {
        if (!self)
            return;
        self->recordButton_->setBusy(false);
        if (error.isEmpty())
            self->accept();
    });
}
