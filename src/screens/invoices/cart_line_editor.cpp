/*
 * Edits one cart line in place. The editor shares the CartLine through a shared_ptr, and every
 * field, switch and the quantity stepper write straight into it. lineEdited() then redraws the
 * derived figures and emits changed(). The price, discount and GST fields are parsed on every
 * keystroke, and text that does not parse leaves the line's previous value. refusedFields()
 * re-reads those fields separately, so a caller can refuse to save. refresh() only reads the line:
 * the net amount, the stepper with the product's stock, which optional boxes show, and the
 * breakdown.
 */
#include "screens/invoices/cart_line_editor.h"

#include "ui/theme/app_theme.h"
#include "ui/kit/field_icon.h"
#include "ui/kit/flow_layout.h"
#include "core/utils/formatters.h"
#include "core/utils/money.h"
#include "rules/invoice_lookup.h"
#include "ui/kit/affix_line_edit.h"
#include "ui/kit/invoice_style.h"
#include "ui/kit/quantity_stepper.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

namespace {

// A switch sitting at the bottom of a box as tall as the captioned fields beside it.
QWidget* bottomAligned(QWidget* control, int height, QWidget* parent)
{
    // The height is fixed to the captioned box's height with a stretch above, so the control sits
    // 8 pixels above the bottom, level with the input beside it rather than its caption.
    auto* box = new QWidget(parent);
    box->setFixedHeight(height);
    auto* layout = new QVBoxLayout(box);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addStretch(1);
    // The control was created under the flow's widget. Reparenting moves it into this box before
    // it joins the layout.
    control->setParent(box);
    layout->addWidget(control, 0, Qt::AlignBottom);
    layout->addSpacing(8);
    return box;
}

} // namespace

CartLineEditor::CartLineEditor(std::shared_ptr<CartLine> line, QWidget* parent)
    : LineEditorCore(line->product, isLowStock(line->product), QStringLiteral("lineNetAmount"),
                     &ThemeData::primaryInk, QStringLiteral("unitPriceField"), parent)
    , line_(std::move(line))
{
    setObjectName(QStringLiteral("cartLineEditor"));
    QVBoxLayout* column = this->column();
    // The price field starts from the line's stored unit price, formatted by lineNumberText.
    priceField()->setText(lineNumberText(line_->unitPrice));

    // Discount, GST, serial switches: wraps when the pane is narrow.
    auto* switches = new QWidget(this);
    auto* third = new FlowLayout(switches, 8, 4);
    third->setContentsMargins(0, 0, 0, 0);
    discount_ = new AffixLineEdit(switches);
    discount_->setObjectName(QStringLiteral("discountField"));
    discount_->setSuffix(QStringLiteral("%"));
    // Only a positive discount is written into the field; a line with 0 starts with the field
    // empty.
    discount_->setText(line_->discountPercent > 0 ? lineNumberText(line_->discountPercent) : QString());
    auto* discountBox = captioned(QStringLiteral("Disc %"), discount_, switches);
    discountBox->setFixedWidth(80);
    third->addWidget(discountBox);

    gstSwitch_ = new QCheckBox(QStringLiteral("GST"), switches);
    gstSwitch_->setObjectName(QStringLiteral("gstSwitch"));
    gstSwitch_->setChecked(line_->gstEnabled);
    // The discount box's height hint is reused for each switch box, so the switches line up with
    // both captioned fields in the flow.
    third->addWidget(bottomAligned(gstSwitch_, discountBox->sizeHint().height(), switches));

    gstPercent_ = new AffixLineEdit(switches);
    gstPercent_->setObjectName(QStringLiteral("gstPercentField"));
    gstPercent_->setSuffix(QStringLiteral("%"));
    gstPercent_->setText(lineNumberText(line_->gstPercent));
    // Kept as a member because refresh() shows it only while GST is on.
    gstPercentBox_ = captioned(QStringLiteral("GST %"), gstPercent_, switches);
    gstPercentBox_->setFixedWidth(64);
    third->addWidget(gstPercentBox_);

    serialSwitch_ = new QCheckBox(QStringLiteral("S/N"), switches);
    serialSwitch_->setObjectName(QStringLiteral("serialSwitch"));
    serialSwitch_->setChecked(line_->serialShown);
    third->addWidget(bottomAligned(serialSwitch_, discountBox->sizeHint().height(), switches));
    column->addWidget(switches);

    // Serial text.
    serial_ = new QLineEdit(this);
    serial_->setObjectName(QStringLiteral("serialField"));
    serial_->setText(line_->serialNumber);
    addFieldIcon(serial_, InvoiceStyle::icon(QStringLiteral("qr_code_scanner"), &ThemeData::secondaryText, 18),
                 QLineEdit::TrailingPosition);
    serialBox_ = captioned(QStringLiteral("Serial / IMEI"), serial_, this);
    column->addWidget(serialBox_);

    // Breakdown.
    breakdown_ = new QLabel(this);
    breakdown_->setObjectName(QStringLiteral("lineBreakdown"));
    breakdown_->setWordWrap(true);
    QFont small = breakdown_->font();
    // The breakdown is drawn at 85% of the label's default font size.
    small = scaledFont(small, 0.85);
    breakdown_->setFont(small);
    // The style is given as a function of the theme data, so followSheet can build it again from
    // whichever theme is current.
    AppTheme::followSheet(breakdown_, [](const ThemeData& t) { return QStringLiteral("color: %1;").arg(t.secondaryText.name()); });
    column->addWidget(breakdown_);

    // The quantity goes straight onto the shared line; refresh() then sends it back to the stepper
    // together with the stock.
    connect(stepper(), &QuantityStepper::quantityChanged, this, [this](double quantity) {
        line_->quantity = quantity;
        lineEdited();
    });
    connect(stepper(), &QuantityStepper::notice, this, &CartLineEditor::notice);
    connect(priceField(), &QLineEdit::textChanged, this, [this](const QString& text) {
        // The current price is passed as the fallback, so text that cannot be read leaves the
        // line's price as it was.
        line_->unitPrice = readUnitPriceText(text, line_->unitPrice);
        lineEdited();
    });
    // A rate the line cannot take leaves it as it was; saving refuses the field.
    connect(discount_, &QLineEdit::textChanged, this, [this](const QString& text) {
        // value_or keeps the current rate, so the field and the line can disagree until the text
        // reads again.
        line_->discountPercent = readPercentText(text).value_or(line_->discountPercent);
        lineEdited();
    });
    connect(gstPercent_, &QLineEdit::textChanged, this, [this](const QString& text) {
        line_->gstPercent = readPercentText(text).value_or(line_->gstPercent);
        lineEdited();
    });
    connect(gstSwitch_, &QCheckBox::toggled, this, [this](bool on) {
        line_->gstEnabled = on;
        lineEdited();
    });
    connect(serialSwitch_, &QCheckBox::toggled, this, [this](bool on) {
        // Hiding the field keeps its text on the line.
        line_->serialShown = on;
        lineEdited();
    });
    connect(serial_, &QLineEdit::textChanged, this, [this](const QString& text) {
        line_->serialNumber = text;
        lineEdited();
    });
    refresh();
}

// refresh() runs before changed() is emitted, so listeners see the labels already showing the new
// figures.
void CartLineEditor::lineEdited()
{
    refresh();
    emit changed();
}

QList<LineEditorCore::Refused> CartLineEditor::refusedFields() const
{
    QList<Refused> refused;
    // A stored line of a negative price is unreadable and enters no figure.
    const std::optional<double> price = Money::parse(priceField()->text());
    if (!price)
        refused.append({priceField(), priceReason()});
    else if (*price < 0)
        refused.append({priceField(), QStringLiteral("Cannot be negative")});
    if (!readPercentText(discount_->text()))
        refused.append({discount_, QStringLiteral("Enter a discount from 0 to 100%")});
    // A hidden GST rate charges nothing until GST is switched on again.
    if (line_->gstEnabled && !readPercentText(gstPercent_->text()))
        refused.append({gstPercent_, QStringLiteral("Enter a GST rate from 0 to 100%")});
    return refused;
}

void CartLineEditor::refresh()
{
    const CartLine& line = *line_;
    amount()->setText(formatCurrency(line.netAmount()));
    // The stepper gets the product's stock along with the quantity.
    stepper()->setQuantity(line.quantity, line.product.stock);
    gstPercentBox_->setVisible(line.gstEnabled);
    serialBox_->setVisible(line.serialShown);
    // The breakdown shows only when there is more than price × quantity: a positive discount or
    // GST switched on.
    breakdown_->setVisible(line.discountPercent > 0 || line.gstEnabled);
    breakdown_->setText(lineBreakdownText(line));
}
