/*
 * Lets the user choose, for each line of a sale, how much to give back. The returnable list holds
 * one limit per sale item, in item order; each quantity starts at its limit, and a line's field is
 * disabled when its limit is 0 or less. A field commits on editingFinished through commit(), and
 * Select All resets every line to its limit. Process Return only emits processRequested, so the
 * owner has to call quantities() to get the list, and that call commits pending edits first.
 */
#include "screens/invoices/return_sheet.h"

#include "core/theme/app_theme.h"
#include "core/ui/card.h"
#include "core/ui/field_error.h"
#include "core/utils/formatters.h"
#include "core/utils/unreadable_text.h"
#include "rules/sale_returns.h"
#include "core/ui/busy_button.h"
#include "core/ui/form_fields.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>


ReturnSheet::ReturnSheet(const AppTransaction& sale, QList<double> returnable, QWidget* parent)
    : QWidget(parent)
    , returnable_(std::move(returnable))
    , quantities_(returnable_)
{
    setObjectName(QStringLiteral("returnSheet"));
    const ThemeData& theme = AppTheme::active();
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);

    auto* head = new QHBoxLayout();
    head->setContentsMargins(16, 0, 8, 8);
    auto* title = new QLabel(QStringLiteral("Return Items"), this);
    title->setFont(theme.font(TextStyle::TitleLarge));
    head->addWidget(title, 1);
    auto* selectAllButton = new QPushButton(QStringLiteral("Select All"), this);
    selectAllButton->setObjectName(QStringLiteral("selectAllButton"));
    selectAllButton->setProperty("variant", "text");
    selectAllButton->setAutoDefault(false);
    head->addWidget(selectAllButton);
    layout->addLayout(head);
    layout->addWidget(new Divider(Qt::Horizontal, this));

    auto* scroller = new QScrollArea(this);
    scroller->setWidgetResizable(true);
    scroller->setFrameShape(QFrame::NoFrame);
    auto* rows = new QWidget(scroller);
    auto* rowsLayout = new QVBoxLayout(rows);
    rowsLayout->setContentsMargins(16, 8, 16, 8);
    rowsLayout->setSpacing(4);
    // Each item index also indexes returnable_, so the list needs at least one entry per sale
    // item.
    for (qsizetype i = 0; i < sale.items.size(); ++i) {
        const TransactionItem& item = sale.items[i];
        auto* row = new QHBoxLayout();
        auto* names = new QVBoxLayout();
        names->setSpacing(2);
        auto* name = new QLabel(item.productName, rows);
        name->setFont(theme.font(TextStyle::BodyLarge));
        names->addWidget(name);
        auto* price = new QLabel(UnreadableText::amount(item.price, item.unreadableColumns, QStringLiteral("price")) + QStringLiteral(" × ")
                                     + UnreadableText::quantity(item.quantity, item.unreadableColumns, QStringLiteral("quantity")),
                                 rows);
        price->setProperty("role", "secondaryText");
        names->addWidget(price);
        row->addLayout(names, 1);
        auto* field = new QLineEdit(formatQuantity(quantities_[i]), rows);
        field->setObjectName(QStringLiteral("returnQuantityField%1").arg(i));
        field->setAccessibleName(QStringLiteral("Qty ") + item.productName);
        field->setPlaceholderText(QStringLiteral("Qty"));
        field->setToolTip(QStringLiteral("Qty"));
        field->setFixedWidth(80);
        field->setAlignment(Qt::AlignCenter);
        field->setInputMethodHints(Qt::ImhFormattedNumbersOnly);
        field->setEnabled(returnable_[i] > 0);
        row->addWidget(field);
        fields_.append(field);
        rowsLayout->addLayout(row);
        auto* error = FormFields::errorLine(QStringLiteral("returnQuantityError%1").arg(i), rows);
        error->setAlignment(Qt::AlignRight);
        errors_.append(error);
        rowsLayout->addWidget(error);
        // The index is captured by value, so each field commits only its own line.
        connect(field, &QLineEdit::editingFinished, this, [this, i] { commit(int(i)); });
    }
    rowsLayout->addStretch(1);
    scroller->setWidget(rows);
    layout->addWidget(scroller, 1);

    auto* bottom = new QVBoxLayout();
    bottom->setContentsMargins(16, 16, 16, 16);
    processButton_ = new BusyButton(QStringLiteral("Process Return"), this);
    processButton_->setObjectName(QStringLiteral("processReturnButton"));
    processButton_->setMinimumHeight(48);
    // arg fills the placeholders in order: %1 is the focus ring colour, %2 the outgoing-accent
    // background and %3 the text colour on it.
    processButton_->setStyleSheet(QStringLiteral("QPushButton { background: %2; color: %3; border: none;"
                                                 " border-radius: 12px; font-weight: 600; }"
                                                 " QPushButton:focus { border: 2px solid %1; }")
                                      .arg(AppTheme::active().focusRing.name(), AppTheme::css(AppTheme::active().accents.outgoing), AppTheme::css(AppTheme::active().accents.onAccent)));
    bottom->addWidget(processButton_);
    layout->addLayout(bottom);

    connect(selectAllButton, &QPushButton::clicked, this, &ReturnSheet::selectAll);
    connect(processButton_, &QPushButton::clicked, this, &ReturnSheet::processRequested);
}

bool ReturnSheet::commit(int line)
{
    QLineEdit* field = fields_[line];
    // The line's returnable amount is passed along with the text; when no value comes back, the
    // previously stored quantity stays as it was.
    const std::optional<double> read = readReturnQuantity(field->text(), returnable_[line]);
    if (!read) {
        FieldError::show(field, errors_[line], QStringLiteral("Enter a quantity of 0 or more"));
        return false;
    }
    FieldError::show(field, errors_[line], QString());
    quantities_[line] = *read;
    // Accepted text is rewritten through formatQuantity, so the field shows exactly the stored
    // quantity.
    field->setText(formatQuantity(quantities_[line]));
    return true;
}

std::optional<QList<double>> ReturnSheet::quantities()
{
    QLineEdit* refused = nullptr;
    for (int i = 0; i < fields_.size(); ++i) {
        // A field still showing its refused text stays refused until it is mended.
        if (fields_[i]->hasFocus() || fields_[i]->isModified() || errors_[i]->isVisibleTo(this)) {
            const bool taken = commit(i);
            // Clearing the modified flag means a later call recommits only fields edited again,
            // still focused or still showing an error.
            fields_[i]->setModified(false);
            // Every field is still committed, so accepted lines keep their new values; only the
            // first refused field takes focus.
            if (!taken && !refused)
                refused = fields_[i];
        }
    }
    if (refused) {
        refused->setFocus();
        return std::nullopt;
    }
    return quantities_;
}

void ReturnSheet::selectAll()
{
    // Example: limits {2, 0, 1.5} give quantities {2, 0, 1.5}, replacing typed values and any
    // refused text and clearing every error line.
    quantities_ = returnable_;
    for (int i = 0; i < fields_.size(); ++i) {
        FieldError::show(fields_[i], errors_[i], QString());
        fields_[i]->setText(formatQuantity(quantities_[i]));
    }
}
