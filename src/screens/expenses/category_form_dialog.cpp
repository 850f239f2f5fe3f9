/*
 * Edits an expense category's name and monthly budget inside a SaveDialog. The constructor fills
 * the fields from the edited category, if any, and marks values that could not be read. submit
 * checks a non-blank name and a budget that Money::parse accepts, then runs the given save action
 * on entry()'s raw texts through runSave. Typing in a field clears that field's error.
 */
#include "screens/expenses/category_form_dialog.h"

#include "core/utils/unreadable_text.h"
#include "data/models/unreadable_rows.h"
#include "ui/kit/amount_field.h"
#include "ui/kit/input_filter.h"
#include "core/utils/money.h"
#include "core/utils/word_case.h"
#include "screens/expenses/expense_texts.h"
#include "ui/kit/affix_line_edit.h"
#include "ui/kit/busy_button.h"
#include "ui/kit/form_field.h"

#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

CategoryFormDialog::CategoryFormDialog(std::optional<ExpenseCategory> category, SaveAction save, QWidget* parent)
    : SaveDialog(category ? QStringLiteral("Edit Category") : QStringLiteral("Add Category"),
                 QStringLiteral("categoryFormDialog"), QStringLiteral("saveCategoryButton"), parent)
    , edited(std::move(category))
    , save(std::move(save))
{
    QVBoxLayout* column = form();
    // The validator recases the words as they are typed.
    name = new QLineEdit(edited ? edited->name : QString(), this);
    name->setObjectName(QStringLiteral("categoryNameField"));
    name->setValidator(new InputFilter(&capitalizeWords, name));
    nameField = new FormField(QStringLiteral("Category Name *"), name, this);
    column->addWidget(nameField);
    connect(name, &QLineEdit::textEdited, this, [this] { nameField->setError({}); });

    budget = new AffixLineEdit(this);
    budget->setObjectName(QStringLiteral("categoryBudgetField"));
    // The prefix is the rupee sign; the field holds only the number.
    budget->setPrefix(QStringLiteral("\u20B9 "));
    budget->setPlaceholderText(QStringLiteral("0 = No limit"));
    // Rupees and paise: a point typed is kept, never dropped into the digits ("15,000.5" is not
    // 150005).
    budget->setValidator(new InputFilter(&ExpenseTexts::amountInput, budget));
    budget->setInputMethodHints(Qt::ImhFormattedNumbersOnly);
    // Only a positive limit is written back, so 0 leaves the field empty with its "0 = No limit"
    // hint.
    if (edited && edited->budgetLimit > Money())
        budget->setText(ExpenseTexts::budgetText(edited->budgetLimit));
    budgetField = new FormField(QStringLiteral("Monthly Budget Limit"), budget, this);
    column->addWidget(budgetField);

    // The values that could not be read show empty and marked until the owner mends them.
    if (edited && UnreadableRows::marks(*edited, QStringLiteral("name")))
        nameField->setError(UnreadableText::value());
    if (edited && UnreadableRows::marks(*edited, QStringLiteral("budget_limit")))
        budgetField->setError(UnreadableText::value());
    connect(budget, &QLineEdit::textEdited, this, [this] { budgetField->setError({}); });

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

ExpenseCategoryEntry CategoryFormDialog::entry() const
{
    // Passes the texts untrimmed and unparsed; the save action receives them as typed.
    return ExpenseCategoryEntry { name->text(), budget->text() };
}

void CategoryFormDialog::submit()
{
    // A click while a save is running is ignored, so one press cannot save twice.
    if (isSaving())
        return;
    // A name of spaces only counts as blank; a valid name clears any earlier error, including an
    // unreadable mark.
    const bool blank = name->text().trimmed().isEmpty();
    nameField->setError(blank ? QStringLiteral("Required") : QString());
    if (blank) {
        name->setFocus();
        return;
    }
    const QString budgetText = budget->text().trimmed();
    // An empty budget is allowed; text that Money::parse refuses keeps the dialog open with focus
    // on the budget.
    if (!budgetText.isEmpty() && !Money::parse(budgetText)) {
        budgetField->setError(AmountField::invalidMessage());
        budget->setFocus();
        return;
    }
    runSave([this] { return save(entry()); });
}
