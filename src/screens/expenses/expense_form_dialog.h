#pragma once

#include "core/state/provider.h"
#include "core/utils/clock.h"
#include "data/models/expense.h"
#include "providers/expense_book.h"

#include <QDate>
#include "screens/expenses/save_dialog.h"
#include <QFuture>
#include <functional>
#include <optional>

class AffixLineEdit;
class ExpenseProviders;
class FormField;
class QCheckBox;
class QComboBox;
class QLabel;
class QPlainTextEdit;
class QPushButton;
class QStackedWidget;

// "Add Expense" or "Edit Expense". Save checks the amount, then runs the save action with what
// the form holds; the dialog closes once that write has succeeded, and on failure
// stays open with its values and says why.
class ExpenseFormDialog : public SaveDialog {
    Q_OBJECT
public:
    using SaveAction = std::function<QFuture<void>(const ExpenseEntry&)>;

    ExpenseFormDialog(ExpenseProviders& providers, std::optional<Expense> expense, SaveAction save, Clock clock,
                      QWidget* parent);
    ~ExpenseFormDialog() override;

    // What Save would hand over now.
    ExpenseEntry entry() const;
    QDate date() const { return date_; }
    void setDate(const QDate& date);

private:
    QWidget* buildCategoryChoice();
    void showCategories();
    void chooseCategory(int index);
    void pickDate();
    void submit();

    ExpenseProviders& providers;
    std::optional<Expense> edited;
    SaveAction save;
    Clock clock;
    QDate date_;
    QString categoryId;
    QString categoryName;

    QStackedWidget* categoryFaces = nullptr;
    QLabel* categoryError = nullptr;
    QComboBox* category = nullptr;
    AffixLineEdit* amount = nullptr;
    FormField* amountField = nullptr;
    QPushButton* dateButton = nullptr;
    FormField* dateField = nullptr;
    QPlainTextEdit* description = nullptr;
    QComboBox* paymentMethod = nullptr;
    QCheckBox* recurring = nullptr;
    QComboBox* frequency = nullptr;
    FormField* frequencyField = nullptr;
    Observer categoriesObserver;
};
