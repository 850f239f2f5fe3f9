#pragma once

#include "data/models/expense_category.h"
#include "providers/expense_book.h"

#include "screens/expenses/save_dialog.h"

#include <QFuture>
#include <functional>
#include <optional>

class AffixLineEdit;
class FormField;
class QLineEdit;

// "Add Category" or "Edit Category": a required name and a monthly budget in whole rupees
// (empty reads 0, no limit). Closes once the save action has succeeded; on failure stays open
// with its values and says why.
class CategoryFormDialog : public SaveDialog {
    Q_OBJECT
public:
    using SaveAction = std::function<QFuture<void>(const ExpenseCategoryEntry&)>;

    CategoryFormDialog(std::optional<ExpenseCategory> category, SaveAction save, QWidget* parent);

    // What Save would hand over now.
    ExpenseCategoryEntry entry() const;
    QLineEdit* nameInput() const;
    QLineEdit* budgetInput() const;

private:
    void submit();

    std::optional<ExpenseCategory> edited;
    SaveAction save;
    QLineEdit* name = nullptr;
    FormField* nameField = nullptr;
    AffixLineEdit* budget = nullptr;
    FormField* budgetField = nullptr;
};
