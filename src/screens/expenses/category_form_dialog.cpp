#include "screens/expenses/category_form_dialog.h"

#include "core/utils/money.h"
#include "screens/expenses/expense_texts.h"
#include "screens/expenses/input_filter.h"
#include "screens/invoices/affix_line_edit.h"
#include "screens/invoices/busy_button.h"
#include "screens/settings/form_field.h"

#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

CategoryFormDialog::CategoryFormDialog(std::optional<ExpenseCategory> category, SaveAction save, Clock clock,
                                       QWidget* parent)
    : SaveDialog(category ? QStringLiteral("Edit Category") : QStringLiteral("Add Category"),
                 QStringLiteral("categoryFormDialog"), QStringLiteral("saveCategoryButton"), parent)
    , edited(std::move(category))
    , save(std::move(save))
    , clock(std::move(clock))
{
    QVBoxLayout* column = form();
    name = new QLineEdit(edited ? edited->name : QString(), this);
    name->setObjectName(QStringLiteral("categoryNameField"));
    name->setValidator(new InputFilter(&ExpenseTexts::wordsCapitalized, name));
    nameField = new FormField(QStringLiteral("Category Name *"), name, this);
    column->addWidget(nameField);
    connect(name, &QLineEdit::textEdited, this, [this] { nameField->setError({}); });

    budget = new AffixLineEdit(this);
    budget->setObjectName(QStringLiteral("categoryBudgetField"));
    budget->setPrefix(QStringLiteral("\u20B9 "));
    budget->setPlaceholderText(QStringLiteral("0 = No limit"));
    budget->setValidator(new InputFilter(&ExpenseTexts::digitsOnly, budget));
    budget->setInputMethodHints(Qt::ImhDigitsOnly);
    if (edited && edited->budgetLimit > 0)
        budget->setText(QString::number(edited->budgetLimit, 'f', 0));
    column->addWidget(new FormField(QStringLiteral("Monthly Budget Limit"), budget, this));

    connect(saveButton(), &QPushButton::clicked, this, &CategoryFormDialog::submit);
    setMinimumWidth(380);
    name->setFocus();
}

QLineEdit* CategoryFormDialog::nameInput() const
{
    return name;
}

QLineEdit* CategoryFormDialog::budgetInput() const
{
    return budget;
}

ExpenseCategory CategoryFormDialog::categoryToSave() const
{
    ExpenseCategory c;
    c.id = edited ? edited->id : QString();
    c.name = ExpenseTexts::wordsCapitalized(name->text().trimmed());
    c.budgetLimit = Money::parseOr(budget->text(), 0);
    c.createdAt = edited ? edited->createdAt : clock();
    return c;
}

void CategoryFormDialog::submit()
{
    if (isSaving())
        return;
    const bool blank = name->text().trimmed().isEmpty();
    nameField->setError(blank ? QStringLiteral("Required") : QString());
    if (blank) {
        name->setFocus();
        return;
    }
    runSave([this] { return save(categoryToSave()); });
}
