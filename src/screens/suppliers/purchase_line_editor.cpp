/*
 * Binds one shared PurchaseLine to the inherited row widgets. The quantity stepper writes into the
 * line at once, while the cost field writes only when editing finishes and its text reads as a
 * unit cost. Each accepted change redraws the total and emits changed. shownCost_ remembers the
 * cost last put into the field, so refresh can tell a cost changed from outside apart from text
 * the user typed and is still holding.
 */
#include "screens/suppliers/purchase_line_editor.h"
#include "ui/theme/app_theme.h"

#include "core/utils/formatters.h"
#include "ui/kit/quantity_stepper.h"

#include <QLabel>
#include <QLineEdit>

namespace {

const QColor& lineCostInk = AppTheme::active().accents.outgoing;

} // namespace

PurchaseLineEditor::PurchaseLineEditor(std::shared_ptr<PurchaseLine> line, QWidget* parent)
    : LineEditorCore(line->product, false, QStringLiteral("lineTotal"), ThemeInk::readable(lineCostInk),
                     QStringLiteral("unitCostField"), parent)
    , line_(std::move(line))
{
    setObjectName(QStringLiteral("purchaseLineEditor"));
    QLineEdit* cost = costField();
    cost->setPlaceholderText(QStringLiteral("₹ / unit"));
    cost->setToolTip(QStringLiteral("₹ / unit"));
    cost->setInputMethodHints(Qt::ImhFormattedNumbersOnly);

    // Every step of the stepper is written into the line straight away, with no wait for focus to
    // leave, so the line total and the cart follow each click.
    connect(stepper(), &QuantityStepper::quantityChanged, this, [this](double quantity) {
        line_->quantity = quantity;
        refresh();
        emit changed();
    });
    connect(cost, &QLineEdit::editingFinished, this, &PurchaseLineEditor::commitCost);

    shownCost_ = line_->unitCost;
    cost->setText(unitCostText(shownCost_));
    refresh();
}

void PurchaseLineEditor::refresh()
{
    stepper()->setQuantity(line_->quantity, 0.0);
    // The amount is taken from the line itself, so it follows both the quantity and the cost the
    // line now holds.
    amount()->setText(formatCurrency(line_->total()));
    // The field follows a cost changed from outside; refused text stays until then.
    if (line_->unitCost != shownCost_) {
        shownCost_ = line_->unitCost;
        const QString text = unitCostText(shownCost_);
        if (costField()->text() != text)
            costField()->setText(text);
    }
}

QList<LineEditorCore::Refused> PurchaseLineEditor::refusedFields() const
{
    // The field counts as refused while its text does not read as a unit cost. An empty list means
    // the row has nothing to complain about.
    if (readUnitCostText(costField()->text()))
        return {};
    return {{costField(), priceReason()}};
}

void PurchaseLineEditor::commitCost()
{
    QLineEdit* cost = costField();
    const std::optional<Money> read = readUnitCostText(cost->text());
    if (!read)
        return; // refused: the typed text stays, the line keeps its cost
    // The accepted text is replaced by the formatted form of the cost it was read as, so the field
    // shows exactly what the line will hold.
    const QString text = unitCostText(*read);
    if (cost->text() != text)
        cost->setText(text);
    if (*read == line_->unitCost)
        return; // leaving the field unchanged changes nothing
    // shownCost_ is set before refresh, so refresh sees no outside change and leaves the field's
    // text alone.
    line_->unitCost = *read;
    shownCost_ = *read;
    refresh();
    emit changed();
}
