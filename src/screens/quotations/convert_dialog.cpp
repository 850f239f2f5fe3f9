/*
 * Builds a modal dialog for turning a quotation into an invoice, showing the total, an amount-paid
 * field prefilled with it and a payment-method list. Convert accepts only after AmountField::read
 * validates the field against its error line. The caller then reads amountPaid and paymentMethod,
 * which parse the text and map the list index back to a method.
 */
#include "screens/quotations/convert_dialog.h"

#include "ui/theme/app_theme.h"
#include "ui/kit/amount_field.h"
#include "ui/kit/combo_label.h"
#include "ui/kit/dialog_frame.h"
#include "core/utils/formatters.h"
#include "core/utils/money.h"
#include "rules/quotation_conversion.h"
#include "ui/kit/affix_line_edit.h"
#include "ui/kit/form_fields.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

ConvertDialog::ConvertDialog(Money total, QWidget* parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("convertDialog"));
    setWindowTitle(QStringLiteral("Convert to Invoice"));
    setModal(true);
    setMinimumWidth(360);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(24, 20, 24, 16);
    layout->setSpacing(0);
    auto* title = new QLabel(QStringLiteral("Convert to Invoice"), this);
    title->setProperty("role", "dialogTitle");
    title->setFont(AppTheme::active().font(TextStyle::HeadlineSmall));
    layout->addWidget(title);
    layout->addSpacing(16);
    auto* totalLabel = new QLabel(QStringLiteral("Total: ") + formatCurrency(total), this);
    totalLabel->setObjectName(QStringLiteral("convertTotalLabel"));
    totalLabel->setStyleSheet(QStringLiteral("font-weight: 600;"));
    layout->addWidget(totalLabel);
    layout->addSpacing(12);

    auto* amountLabel = new QLabel(QStringLiteral("Amount Paid"), this);
    amountLabel->setProperty("role", "fieldLabel");
    layout->addWidget(amountLabel);
    layout->addSpacing(4);
    amount_ = new AffixLineEdit(this);
    amount_->setObjectName(QStringLiteral("amountPaidField"));
    amount_->setAccessibleName(QStringLiteral("Amount Paid"));
    amount_->setPrefix(QStringLiteral("₹ "));
    amount_->setInputMethodHints(Qt::ImhFormattedNumbersOnly);
    // Prefilled with the full total and selected, so the default is full payment and typing
    // replaces the figure.
    amount_->setText(formatAmountField(total));
    amount_->selectAll();
    amountLabel->setBuddy(amount_);
    layout->addWidget(amount_);
    amountError_ = FormFields::errorLine(QStringLiteral("amountPaidError"), this);
    layout->addWidget(amountError_);
    layout->addSpacing(12);

    auto* methodLabel = new QLabel(QStringLiteral("Payment Method"), this);
    layout->addWidget(methodLabel);
    layout->addSpacing(4);
    method_ = new QComboBox(this);
    method_->setObjectName(QStringLiteral("convertMethodBox"));
    nameComboAfterLabel(method_, QStringLiteral("Payment Method"));
    // Items follow allPaymentMethods order, and paymentMethod maps the index back through that
    // same list, so the two must keep the same order.
    for (PaymentMethod method : allPaymentMethods())
        method_->addItem(label(method), toText(method));
    methodLabel->setBuddy(method_);
    layout->addWidget(method_);
    layout->addSpacing(20);

    auto* buttons = new QHBoxLayout();
    buttons->addStretch(1);
    auto* cancel = new QPushButton(QStringLiteral("Cancel"), this);
    cancel->setObjectName(QStringLiteral("cancelConvertButton"));
    cancel->setProperty("variant", "text");
    // Cancel does not take Enter, so Enter reaches the default Convert button and its validation.
    cancel->setAutoDefault(false);
    buttons->addWidget(cancel);
    auto* convert = new QPushButton(QStringLiteral("Convert"), this);
    convert->setObjectName(QStringLiteral("convertButton"));
    convert->setDefault(true);
    buttons->addWidget(convert);
    layout->addLayout(buttons);
    DialogFrame::scrollBody(this);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    // An amount that cannot be read is refused at the field, never taken as nothing paid.
    connect(convert, &QPushButton::clicked, this, [this] {
        // An invalid amount leaves the dialog open with the message in amountError_.
        if (AmountField::read(amount_, amountError_))
            accept();
    });
    // Focus goes to the selected amount, so the first keystroke replaces the prefilled total.
    amount_->setFocus();
}

Money ConvertDialog::amountPaid() const
{
    // Parses the field's text again, independently of the check made on Convert.
    return readConversionAmount(amount_->text());
}

PaymentMethod ConvertDialog::paymentMethod() const
{
    // An index of −1 or one outside the list falls back to cash through value's default.
    return allPaymentMethods().value(method_->currentIndex(), PaymentMethod::cash);
}
