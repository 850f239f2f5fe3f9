#include "screens/suppliers/purchase_line_editor.h"

#include "core/theme/app_theme.h"
#include "core/ui/elided_label.h"
#include "core/utils/formatters.h"
#include "screens/invoices/invoice_style.h"
#include "screens/invoices/product_thumb.h"
#include "screens/invoices/quantity_stepper.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

const QColor costRed(0xC6, 0x28, 0x28);

} // namespace

PurchaseLineEditor::PurchaseLineEditor(std::shared_ptr<PurchaseLine> line, QWidget* parent)
    : QWidget(parent)
    , line_(std::move(line))
{
    setObjectName(QStringLiteral("purchaseLineEditor"));
    setAccessibleName(line_->product.name);
    setProperty("density", QStringLiteral("compact"));

    auto* outer = new QHBoxLayout(this);
    outer->setContentsMargins(0, 8, 0, 8);
    outer->setSpacing(10);
    outer->addWidget(new ProductThumb(line_->product.displayImage(), false, 48, this), 0, Qt::AlignTop);

    auto* column = new QVBoxLayout();
    column->setSpacing(6);
    outer->addLayout(column, 1);

    auto* head = new QHBoxLayout();
    name_ = new ElidedLabel(line_->product.name, this);
    name_->setObjectName(QStringLiteral("lineName"));
    QFont nameFont = name_->font();
    nameFont.setWeight(QFont::DemiBold);
    name_->setFont(nameFont);
    total_ = new QLabel(this);
    total_->setObjectName(QStringLiteral("lineTotal"));
    QFont totalFont = total_->font();
    totalFont.setBold(true);
    total_->setFont(totalFont);
    total_->setStyleSheet(QStringLiteral("color: %1;").arg(costRed.name()));
    head->addWidget(name_, 1);
    head->addWidget(total_);
    column->addLayout(head);

    auto* second = new QHBoxLayout();
    second->setSpacing(8);
    stepper_ = new QuantityStepper(this);
    cost_ = new QLineEdit(this);
    cost_->setObjectName(QStringLiteral("unitCostField"));
    cost_->setAccessibleName(QStringLiteral("₹ / unit"));
    cost_->setPlaceholderText(QStringLiteral("₹ / unit"));
    cost_->setToolTip(QStringLiteral("₹ / unit"));
    cost_->setInputMethodHints(Qt::ImhFormattedNumbersOnly);
    cost_->setMinimumWidth(60);
    auto* caption = new QLabel(QStringLiteral("₹ / unit"), this);
    caption->setFont(scaledFont(caption->font(), 0.8));
    caption->setStyleSheet(QStringLiteral("color: %1;").arg(InvoiceStyle::secondaryGrey().name()));
    caption->setBuddy(cost_);
    auto* costBox = new QVBoxLayout();
    costBox->setSpacing(1);
    costBox->addWidget(caption);
    costBox->addWidget(cost_);
    auto* remove = new QToolButton(this);
    remove->setObjectName(QStringLiteral("removeLineButton"));
    remove->setIcon(InvoiceStyle::icon(QStringLiteral("close"), InvoiceStyle::secondaryGrey(), 18));
    remove->setAccessibleName(tr("Remove %1").arg(line_->product.name));
    remove->setToolTip(tr("Remove"));
    remove->setAutoRaise(true);
    second->addWidget(stepper_, 0, Qt::AlignBottom);
    second->addLayout(costBox, 1);
    second->addWidget(remove, 0, Qt::AlignBottom);
    column->addLayout(second);

    connect(stepper_, &QuantityStepper::quantityChanged, this, [this](double quantity) {
        line_->quantity = quantity;
        refresh();
        emit changed();
    });
    connect(cost_, &QLineEdit::editingFinished, this, &PurchaseLineEditor::commitCost);
    connect(remove, &QToolButton::clicked, this, &PurchaseLineEditor::removeRequested);

    shownCost_ = line_->unitCost;
    cost_->setText(unitCostText(shownCost_));
    refresh();
}

void PurchaseLineEditor::refresh()
{
    stepper_->setQuantity(line_->quantity, 0.0);
    total_->setText(formatCurrency(line_->total()));
    // The field follows a cost changed from outside; refused text stays until then.
    if (line_->unitCost != shownCost_) {
        shownCost_ = line_->unitCost;
        const QString text = unitCostText(shownCost_);
        if (cost_->text() != text)
            cost_->setText(text);
    }
}

void PurchaseLineEditor::commitCost()
{
    const std::optional<double> cost = readUnitCostText(cost_->text());
    if (!cost)
        return; // refused: the typed text stays, the line keeps its cost
    const QString text = unitCostText(*cost);
    if (cost_->text() != text)
        cost_->setText(text);
    if (*cost == line_->unitCost)
        return; // leaving the field unchanged changes nothing
    line_->unitCost = *cost;
    shownCost_ = *cost;
    refresh();
    emit changed();
}
