/*
 * Builds the shared frame of a sale or purchase line editor, and the box that stacks such editors.
 * LineEditorCore lays a thumbnail beside a column holding a name-and-amount row and a stepper,
 * price and remove row. Subclasses add their rows to that column and list their refused fields,
 * which checkFields marks. LineEditorBox puts dividers between its editors and forwards each
 * editor's changed as edited. It defers each removal request to the owner's next event-loop turn
 * and runs every editor's check.
 */
#include "ui/kit/line_editor_core.h"

#include "ui/theme/app_theme.h"
#include "ui/kit/amount_field.h"
#include "ui/kit/card.h"
#include "ui/kit/elided_label.h"
#include "ui/kit/field_error.h"
#include "core/utils/shown_text.h"
#include "data/models/product.h"
#include "ui/kit/invoice_style.h"
#include "ui/kit/product_thumbnail.h"
#include "ui/kit/quantity_stepper.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

LineEditorCore::LineEditorCore(const Product& product, bool lowStock, const QString& amountName,
                               const ThemeInk& amountInk, const QString& priceName, QWidget* parent)
    : QWidget(parent)
{
    setAccessibleName(shownLine(product.name));
    // Several lines share the pane: dense fields, not the roomy form ones.
    setProperty("density", QStringLiteral("compact"));

    auto* outer = new QHBoxLayout(this);
    outer->setContentsMargins(0, 8, 0, 8);
    outer->setSpacing(10);
    // The 48-pixel thumbnail is aligned to the top, so it stays by the name row as subclass rows
    // make the column taller.
    outer->addWidget(new ProductThumb(product.displayImage(), lowStock, 48, this), 0, Qt::AlignTop);

    column_ = new QVBoxLayout();
    column_->setSpacing(6);
    // Stretch 1 gives the column all the width left after the thumbnail.
    outer->addLayout(column_, 1);

    // Name and amount.
    auto* head = new QHBoxLayout();
    auto* name = new ElidedLabel(product.name, this);
    name->setObjectName(QStringLiteral("lineName"));
    QFont nameFont = name->font();
    nameFont.setWeight(QFont::DemiBold);
    name->setFont(nameFont);
    amount_ = new QLabel(this);
    amount_->setObjectName(amountName);
    QFont amountFont = amount_->font();
    amountFont.setBold(true);
    amount_->setFont(amountFont);
    // The amount's colour is resolved from amountInk against each theme as the theme changes.
    AppTheme::followSheet(amount_, [amountInk](const ThemeData& t) {
        return QStringLiteral("color: %1;").arg(amountInk.resolve(t).name());
    });
    // The name takes the spare width, while the amount keeps its own width at the row's end.
    head->addWidget(name, 1);
    head->addWidget(amount_);
    column_->addLayout(head);

    // Quantity, price, remove.
    auto* second = new QHBoxLayout();
    second->setSpacing(8);
    stepper_ = new QuantityStepper(this);
    price_ = new QLineEdit(this);
    price_->setObjectName(priceName);
    price_->setMinimumWidth(60);
    auto* remove = new QToolButton(this);
    remove->setObjectName(QStringLiteral("removeLineButton"));
    remove->setIcon(InvoiceStyle::icon(QStringLiteral("close"), &ThemeData::secondaryText, 18));
    remove->setAccessibleName(tr("Remove %1").arg(shownLine(product.name)));
    remove->setToolTip(tr("Remove"));
    remove->setAutoRaise(true);
    // Bottom alignment lines the stepper and the remove button up with the price field rather than
    // with its caption above it.
    second->addWidget(stepper_, 0, Qt::AlignBottom);
    second->addWidget(captioned(QStringLiteral("₹ / unit"), price_, this), 1);
    second->addWidget(remove, 0, Qt::AlignBottom);
    column_->addLayout(second);

    // The error label is not put in any layout here. checkFields places it at the end of the
    // column the first time a field is refused.
    error_ = new QLabel(this);
    error_->setObjectName(QStringLiteral("lineError"));
    error_->setProperty("role", "fieldError");
    error_->setWordWrap(true);
    error_->hide();

    connect(remove, &QToolButton::clicked, this, &LineEditorCore::removeRequested);
}

QWidget* LineEditorCore::captioned(const QString& caption, QWidget* field, QWidget* parent)
{
    auto* box = new QWidget(parent);
    auto* layout = new QVBoxLayout(box);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(1);
    auto* label = new QLabel(caption, box);
    label->setFont(scaledFont(label->font(), 0.8));
    AppTheme::followSheet(label, [](const ThemeData& t) { return QStringLiteral("color: %1;").arg(t.secondaryText.name()); });
    label->setBuddy(field);
    // The caption replaces any accessible name the field had.
    field->setAccessibleName(caption);
    layout->addWidget(label);
    layout->addWidget(field);
    return box;
}

QString LineEditorCore::priceReason()
{
    return QStringLiteral("Enter a valid unit price");
}

bool LineEditorCore::checkFields()
{
    // The refused list is taken first. Then every line edit's mark and the reason line are
    // cleared, so a field fixed since the last check loses its mark before the current refusals
    // are marked.
    const QList<Refused> refused = refusedFields();
    for (QLineEdit* field : findChildren<QLineEdit*>())
        FieldError::show(field, nullptr, QString());
    FieldError::show(nullptr, error_, QString());
    if (refused.isEmpty())
        return true;
    for (const Refused& r : refused)
        FieldError::show(r.field, nullptr, r.reason);
    // The reason stands under the editor's last row, whatever rows the editor added.
    column_->removeWidget(error_);
    column_->addWidget(error_);
    // Only the first refused field's reason is written under the line.
    AmountField::refuse(refused.first().field, error_, refused.first().reason);
    return false;
}

LineEditorBox::LineEditorBox(const QString& emptyText, QObject* owner, QWidget* parent)
    : QWidget(parent)
    , owner_(owner)
{
    layout_ = new QVBoxLayout(this);
    layout_->setContentsMargins(0, 0, 0, 0);
    layout_->setSpacing(0);
    empty_ = new QLabel(emptyText, this);
    empty_->setAlignment(Qt::AlignCenter);
    AppTheme::followSheet(empty_, [](const ThemeData& t) { return QStringLiteral("color: %1; padding: 16px;").arg(t.secondaryText.name()); });
    layout_->addWidget(empty_);
}

void LineEditorBox::clear(bool empty)
{
    // The editors are not deleted here; each one goes when the loop below deletes its layout
    // item's widget.
    editors_.clear();
    // Dividers between lines are children of the box too; drop everything but the empty text.
    while (layout_->count() > 1) {
        QLayoutItem* item = layout_->takeAt(1);
        delete item->widget();
        delete item;
    }
    empty_->setVisible(empty);
}

void LineEditorBox::add(LineEditorCore* editor, std::function<void()> remove)
{
    // Dividers go only before the second and later editors: three editors give empty text, e1,
    // divider, e2, divider, e3.
    if (!editors_.isEmpty())
        layout_->addWidget(new Divider(Qt::Horizontal, this));
    connect(editor, &LineEditorCore::changed, this, &LineEditorBox::edited);
    // The slot runs in owner_'s context, so it is dropped if the owner is gone. The zero-delay
    // single shot postpones remove until the click has finished.
    connect(editor, &LineEditorCore::removeRequested, owner_, [owner = owner_, remove = std::move(remove)] {
        QTimer::singleShot(0, owner, remove);
    });
    layout_->addWidget(editor);
    editors_.append(editor);
}

bool LineEditorBox::checkFields()
{
    bool all = true;
    // Backwards, so that the focus ends on the first refused field.
    for (auto editor = editors_.rbegin(); editor != editors_.rend(); ++editor)
        all = (*editor)->checkFields() && all;
    return all;
}

void LineEditorBox::refresh(const QList<int>& positions)
{
    // Positions outside the list are skipped.
    for (int i : positions)
        if (i >= 0 && i < editors_.size())
            editors_[i]->refresh();
}
