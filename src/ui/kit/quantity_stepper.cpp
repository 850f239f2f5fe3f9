/*
 * Builds a row of a minus button, a bold centred field and a plus button, and keeps the field's
 * text, the buttons' enabled states and the stored quantity in step. setQuantity is how the owner
 * pushes a quantity and a stock maximum in. The buttons and commit only emit quantityChanged, so
 * the shown value changes once the owner calls setQuantity back. commit runs the typed text
 * through commitQuantityText and puts back the last quantity's text when that gives no quantity.
 */
#include "ui/kit/quantity_stepper.h"

#include "core/utils/formatters.h"

#include "ui/theme/app_theme.h"
#include "rules/invoice_math.h"
#include "ui/kit/invoice_style.h"

#include <QHBoxLayout>
#include <QLineEdit>
#include <QToolButton>

QuantityStepper::QuantityStepper(QWidget* parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("quantityStepper"));
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(2);

    const auto makeButton = [this](const QString& objectName, const QString& iconName, const QString& name) {
        auto* button = new QToolButton(this);
        button->setObjectName(objectName);
        button->setIcon(InvoiceStyle::icon(iconName, &ThemeData::primaryInk, 18));
        button->setAccessibleName(name);
        button->setToolTip(name);
        button->setAutoRaise(true);
        button->setFixedSize(30, 30);
        return button;
    };
    minus_ = makeButton(QStringLiteral("quantityMinus"), QStringLiteral("remove"), tr("Decrease quantity"));
    plus_ = makeButton(QStringLiteral("quantityPlus"), QStringLiteral("add"), tr("Increase quantity"));

    field_ = new QLineEdit(this);
    field_->setObjectName(QStringLiteral("quantityField"));
    field_->setAccessibleName(tr("Quantity"));
    field_->setFixedWidth(48);
    field_->setAlignment(Qt::AlignCenter);
    QFont bold = field_->font();
    bold.setBold(true);
    field_->setFont(bold);
    // 48 pixels hold "100.5" in the fields' 14 px bold, with the 2 px border of the focused
    // field, only without the fields' side padding.
    field_->setStyleSheet(QStringLiteral("QLineEdit { padding: 2px 0px; border-radius: 6px; }"
                                         " QLineEdit:focus { padding: 1px 0px; }"));

    layout->addWidget(minus_);
    layout->addWidget(field_);
    layout->addWidget(plus_);

    // Minus emits quantity_ - 1 with no lower clamp; it is only disabled at 1 or below, so from
    // 1.5 a press reports 0.5.
    connect(minus_, &QToolButton::clicked, this, [this] { emit quantityChanged(quantity_ - 1.0); });
    // No cap here: 4.5 with a maximum of 5 becomes 5.5, as the button is only off at the maximum.
    connect(plus_, &QToolButton::clicked, this, [this] { emit quantityChanged(quantity_ + 1.0); });
    connect(field_, &QLineEdit::editingFinished, this, &QuantityStepper::commit);

    // Starts at 1 with no maximum; shown_ being false makes this first call write the text even
    // though quantity_ already holds 1.
    setQuantity(1.0, 0.0);
}

void QuantityStepper::setQuantity(double quantity, double maximum)
{
    maximum_ = maximum;
    // After the first call, an unchanged quantity leaves the text alone, so a call that only
    // changes the maximum keeps what the user is typing.
    if (!shown_ || quantity != quantity_) {
        quantity_ = quantity;
        shown_ = true;
        const QString text = formatQuantity(quantity);
        // Comparing first spares setText, which would move the cursor to the end and clear the
        // field's undo history.
        if (field_->text() != text)
            field_->setText(text);
    }
    refreshButtons();
}

void QuantityStepper::refreshButtons()
{
    minus_->setEnabled(quantity_ > 1.0);
    // A maximum of 0 or less keeps plus enabled. With maximum 5, plus is off at 5 and on at 4.5.
    plus_->setEnabled(!(maximum_ > 0 && quantity_ >= maximum_));
}

void QuantityStepper::commit()
{
    const QuantityCommit result = commitQuantityText(field_->text(), quantity_, maximum_);
    // When the text yields no quantity, the field goes back to the last accepted quantity and
    // nothing is emitted.
    if (!result.quantity) {
        const QString text = formatQuantity(quantity_);
        if (field_->text() != text)
            field_->setText(text);
        return;
    }
    const QString text = formatQuantity(*result.quantity);
    if (field_->text() != text)
        field_->setText(text);
    // The owner gets a two-second notice naming maximum_ before the resulting quantity is
    // reported.
    if (result.exceededMaximum)
        emit notice(QStringLiteral("Max available stock: ") + formatQuantity(maximum_), 2000);
    emit quantityChanged(*result.quantity);
}
