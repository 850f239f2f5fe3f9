/*
 * Builds the payment dialog for a sale or for a party and runs its one write. The sale constructor
 * forwards to the protected one with Kind::sale. Only Kind::party adds the method box and a wider
 * minimum width, takes other object names, and holds Cancel while writing. record() checks the
 * amount, hands the values to the handler and waits for its done callback, with setWriting keeping
 * the busy state in step across that wait.
 */
#include "ui/kit/payment_dialog.h"

#include "ui/theme/app_theme.h"
#include "ui/kit/amount_field.h"
#include "ui/kit/combo_label.h"
#include "ui/kit/dialog_frame.h"
#include "core/utils/formatters.h"
#include "core/utils/money.h"
#include "rules/sale_payments.h"
#include "ui/kit/affix_line_edit.h"
#include "ui/kit/busy_button.h"
#include "ui/kit/form_fields.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

// The sale form: "Outstanding: " before the balance and no method box.
PaymentDialog::PaymentDialog(Money balanceDue, Record record, QWidget* parent)
    : PaymentDialog(Kind::sale, QStringLiteral("Record Payment"), QStringLiteral("Outstanding: "), balanceDue,
                    std::move(record), parent)
{
}

PaymentDialog::PaymentDialog(Kind kind, const QString& title, const QString& dueLabel, Money due, Record record,
                             QWidget* parent)
    : QDialog(parent)
    , kind_(kind)
    , record_(std::move(record))
{
    const bool party = kind == Kind::party;
    setObjectName(party ? QStringLiteral("partyPaymentDialog") : QStringLiteral("paymentDialog"));
    setWindowTitle(title);
    setModal(true);
    setMinimumWidth(party ? 360 : 340);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(24, 20, 24, 16);
    layout->setSpacing(0);
    auto* heading = new QLabel(title, this);
    heading->setProperty("role", "dialogTitle");
    heading->setFont(AppTheme::active().font(TextStyle::HeadlineSmall));
    layout->addWidget(heading);
    layout->addSpacing(16);
    auto* dueText = new QLabel(dueLabel + formatCurrency(due), this);
    dueText->setObjectName(party ? QStringLiteral("amountDueLabel") : QStringLiteral("outstandingLabel"));
    layout->addWidget(dueText);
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
    // The amount starts as the full due and is selected, so typing replaces it rather than adding
    // to it.
    amount_->setText(formatAmountField(due));
    amount_->selectAll();
    amountLabel->setBuddy(amount_);
    layout->addWidget(amount_);
    amountError_ = FormFields::errorLine(QStringLiteral("paymentAmountError"), this);
    layout->addWidget(amountError_);

    // Only a party's payment gets a method box; for a sale method_ stays null and record() leaves
    // the method at its default, cash.
    if (party) {
        layout->addSpacing(12);
        auto* methodLabel = new QLabel(QStringLiteral("Payment Method"), this);
        methodLabel->setProperty("role", "fieldLabel");
        layout->addWidget(methodLabel);
        layout->addSpacing(4);
        method_ = new QComboBox(this);
        method_->setObjectName(QStringLiteral("paymentMethodBox"));
        nameComboAfterLabel(method_, QStringLiteral("Payment Method"));
        // Each item carries its method as int data, which record() casts back from currentData().
        for (PaymentMethod method : allPaymentMethods())
            method_->addItem(label(method), int(method));
        methodLabel->setBuddy(method_);
        layout->addWidget(method_);
    }
    layout->addSpacing(20);

    auto* buttons = new QHBoxLayout();
    buttons->addStretch(1);
    cancelButton_ = new QPushButton(QStringLiteral("Cancel"), this);
    cancelButton_->setObjectName(QStringLiteral("cancelPaymentButton"));
    cancelButton_->setProperty("variant", "text");
    // Without this, Enter with focus on Cancel would press it; Record stays the default button.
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
    // Enter in the field records as well; the busy check in record() stops this and a button press
    // from starting two writes.
    connect(amount_, &QLineEdit::returnPressed, this, &PaymentDialog::record);
    amount_->setFocus();
}

void PaymentDialog::record()
{
    // While a write runs, the busy button acts as the guard: a second press or Enter returns here
    // with nothing written.
    if (recordButton_->isBusy())
        return;
    // An amount that cannot be read, or pays nothing, is refused with a word at the field.
    if (!AmountField::read(amount_, amountError_, Money(), AmountField::Least::aboveZero))
        return;
    // AmountField::read has already accepted the text, so this read is for the value; an empty
    // result still returns without writing.
    const std::optional<Money> amount = readPaymentAmount(amount_->text());
    if (!amount)
        return;
    PaymentValues values;
    values.amount = *amount;
    if (method_)
        values.method = PaymentMethod(method_->currentData().toInt());
    setWriting(true);
    // The dialog may be destroyed before the handler calls done; the QPointer then reads null and
    // the callback does nothing.
    QPointer<PaymentDialog> self(this);
    record_(values, [self](const QString& error) {
        if (!self)
            return;
        // Busy is lifted on either outcome, but only an empty error closes the dialog; with an
        // error it stays open for another try.
        self->setWriting(false);
        if (error.isEmpty())
            self->accept();
    });
}

void PaymentDialog::setWriting(bool writing)
{
    // For a sale Cancel stays usable during the write.
    recordButton_->setBusy(writing);
    if (kind_ == Kind::party)
        cancelButton_->setEnabled(!writing);
}
