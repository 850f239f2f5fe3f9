/*
 * Edits or adds an expense inside a SaveDialog. The dialog holds the category id and name, and the
 * date, in members separate from the widgets. The category combo is filled from the categories
 * provider, and each change replaces its items. A date is picked in ExpenseDatePicker. submit
 * checks the amount text with ExpenseTexts::amountError, then requires a valid date, and passes
 * entry() to the save action through runSave.
 */
#include "screens/expenses/expense_form_dialog.h"

#include "core/utils/formatters.h"
#include "ui/theme/app_theme.h"
#include "ui/kit/async_view.h"
#include "ui/kit/combo_label.h"
#include "ui/kit/stored_choice.h"
#include "core/utils/unreadable_text.h"
#include "data/models/unreadable_rows.h"
#include "providers/expense_providers.h"
#include "screens/expenses/expense_date_picker.h"
#include "screens/expenses/expense_texts.h"
#include "ui/kit/affix_line_edit.h"
#include "ui/kit/busy_button.h"
#include "ui/kit/material_icon.h"
#include "ui/kit/form_field.h"

#include <QCheckBox>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLocale>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace {

// The indices of categoryFaces' pages, in the order buildCategoryChoice adds them.
enum CategoryFace { CategoriesLoading, CategoriesFailed, CategoriesLoaded };

// A fixed English (US) locale, so the button reads day, short month and year whatever the system
// locale is.
QString dateText(const QDate& date)
{
    return QLocale(QLocale::English, QLocale::UnitedStates).toString(date, QStringLiteral("d MMM yyyy"));
}

QComboBox* choiceBox(const QString& objectName, const QStringList& entries, const QString& current, QWidget* parent)
{
    auto* box = new QComboBox(parent);
    box->setObjectName(objectName);
    box->addItems(entries);
    showStoredChoice(box, current);
    return box;
}

} // namespace

ExpenseFormDialog::ExpenseFormDialog(ExpenseProviders& providers, std::optional<Expense> expense, SaveAction save,
                                     Clock clock, QWidget* parent)
    : SaveDialog(expense ? QStringLiteral("Edit Expense") : QStringLiteral("Add Expense"),
                 QStringLiteral("expenseFormDialog"), QStringLiteral("saveExpenseButton"), parent)
    , providers(providers)
    , edited(std::move(expense))
    , save(std::move(save))
    , clock(std::move(clock))
{
    // A new expense starts on the clock's current date.
    date_ = edited ? edited->date : this->clock().date();
    // The id and name stay as stored until the user picks another category, even if the list no
    // longer has it.
    categoryId = edited ? edited->categoryId : QString();
    categoryName = edited ? edited->categoryName : QString();

    QVBoxLayout* column = form();
    column->addWidget(new FormField(QStringLiteral("Category"), buildCategoryChoice(), this));

    amount = new AffixLineEdit(this);
    amount->setObjectName(QStringLiteral("expenseAmountField"));
    amount->setPrefix(QStringLiteral("\u20B9 "));
    // Not filtered as typed: a pasted text that is no amount stays to be refused at "Save".
    amount->setInputMethodHints(Qt::ImhFormattedNumbersOnly);
    const auto unreadable = [this](const char* column) {
        return edited && UnreadableRows::marks(*edited, QLatin1String(column));
    };
    // An unreadable amount leaves the field empty; it is marked below.
    if (edited && !unreadable("amount"))
        amount->setText(formatAmountField(edited->amount));
    amountField = new FormField(QStringLiteral("Amount *"), amount, this);
    column->addWidget(amountField);
    connect(amount, &QLineEdit::textEdited, this, [this] { amountField->setError({}); });

    dateButton = new QPushButton(this);
    dateButton->setObjectName(QStringLiteral("expenseDateButton"));
    dateButton->setProperty("variant", "outlined");
    dateButton->setIcon(MaterialIcon::icon(QStringLiteral("calendar_today"), MaterialIcon::Variant::Outlined, 20, &ThemeData::primaryInk));
    dateButton->setIconSize(QSize(20, 20));
    dateButton->setText(dateText(date_));
    dateField = new FormField(QStringLiteral("Date"), dateButton, this);
    column->addWidget(dateField);
    connect(dateButton, &QPushButton::clicked, this, &ExpenseFormDialog::pickDate);

    description = new QPlainTextEdit(this);
    description->setObjectName(QStringLiteral("expenseDescriptionField"));
    description->setTabChangesFocus(true);
    description->setPlainText(edited ? edited->description : QString());
    const int line = description->fontMetrics().lineSpacing();
    // Room for two text lines plus 24 px for the frame and margins.
    description->setFixedHeight(2 * line + 24);
    column->addWidget(new FormField(QStringLiteral("Description"), description, this));

    paymentMethod = choiceBox(QStringLiteral("expensePaymentMethod"), ExpenseTexts::paymentMethods(),
                              edited ? edited->paymentMethod : QString(), this);
    column->addWidget(new FormField(QStringLiteral("Payment Method"), paymentMethod, this));

    recurring = new QCheckBox(QStringLiteral("Recurring"), this);
    recurring->setObjectName(QStringLiteral("expenseRecurringSwitch"));
    recurring->setChecked(edited && edited->isRecurring);
    column->addWidget(recurring);
    const QString storedFrequency = edited ? edited->recurrenceFrequency : QString();
    frequency = choiceBox(QStringLiteral("expenseFrequency"), ExpenseTexts::frequencies(),
                          storedFrequency.isEmpty() ? ExpenseTexts::defaultFrequency() : storedFrequency, this);
    frequencyField = new FormField(QStringLiteral("Frequency"), frequency, this);
    frequencyField->setVisible(recurring->isChecked());
    column->addWidget(frequencyField);
    // Hidden, not reset: switching off and on again keeps the chosen frequency.
    connect(recurring, &QCheckBox::toggled, this, [this](bool on) {
        frequencyField->setVisible(on);
        adjustSize();
    });

    connect(saveButton(), &QPushButton::clicked, this, &ExpenseFormDialog::submit);

    // The values that could not be read show empty and marked until the owner mends them.
    if (unreadable("amount"))
        amountField->setError(UnreadableText::value());
    if (unreadable("date"))
        dateField->setError(UnreadableText::value());

    setMinimumWidth(420);
    // The observer member keeps the combo in step with the provider for the dialog's lifetime.
    categoriesObserver = providers.expenseCategoriesProvider().observe(this, [this] { showCategories(); });
    showCategories();
    amount->setFocus();
}

ExpenseFormDialog::~ExpenseFormDialog() = default;

QWidget* ExpenseFormDialog::buildCategoryChoice()
{
    categoryFaces = new QStackedWidget(this);
    categoryFaces->setObjectName(QStringLiteral("expenseCategoryChoice"));
    auto* loading = new QWidget(categoryFaces);
    auto* loadingRow = new QHBoxLayout(loading);
    loadingRow->setContentsMargins(0, 0, 0, 0);
    loadingRow->addWidget(new Spinner(loading, 20), 0, Qt::AlignLeft | Qt::AlignVCenter);
    categoryFaces->addWidget(loading);
    categoryError = new QLabel(categoryFaces);
    categoryError->setObjectName(QStringLiteral("expenseCategoryError"));
    categoryError->setWordWrap(true);
    categoryFaces->addWidget(categoryError);
    category = new QComboBox(categoryFaces);
    category->setObjectName(QStringLiteral("expenseCategoryField"));
    nameComboAfterLabel(category, QStringLiteral("Category"));
    categoryFaces->addWidget(category);
    connect(category, &QComboBox::activated, this, &ExpenseFormDialog::chooseCategory);
    categoryFaces->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    return categoryFaces;
}

void ExpenseFormDialog::showCategories()
{
    const auto& state = providers.expenseCategoriesProvider().state();
    // A failed load shows the provider's error in place of the combo; no choice can be made then.
    if (state.isFailed()) {
        categoryError->setText(QStringLiteral("Error: ") + state.error);
        categoryFaces->setCurrentIndex(CategoriesFailed);
        return;
    }
    if (!state.value) {
        categoryFaces->setCurrentIndex(CategoriesLoading);
        return;
    }
    // Clearing and refilling the combo would lose keyboard focus, so focus is put back if the
    // combo had it.
    const bool hadFocus = category->hasFocus();
    category->clear();
    for (const ExpenseCategory& c : *state.value)
        category->addItem(c.name, c.id);
    // A category no longer listed shows no choice; the expense keeps the id and name it has.
    category->setCurrentIndex(categoryId.isEmpty() ? -1 : category->findData(categoryId));
    categoryFaces->setCurrentIndex(CategoriesLoaded);
    if (hadFocus)
        category->setFocus();
}

void ExpenseFormDialog::chooseCategory(int index)
{
    // Picks the name from the current list; if the id is not found the name stays empty.
    if (index < 0)
        return;
    categoryId = category->itemData(index).toString();
    categoryName.clear();
    const auto& state = providers.expenseCategoriesProvider().state();
    if (state.value)
        for (const ExpenseCategory& c : *state.value)
            if (c.id == categoryId)
                categoryName = c.name;
}

void ExpenseFormDialog::pickDate()
{
    // An unreadable (invalid) date opens the picker on today instead.
    auto* picker = new ExpenseDatePicker(date_.isValid() ? date_ : clock().date(), clock().date(), this);
    picker->setAttribute(Qt::WA_DeleteOnClose);
    // Only an accepted picker changes the date; a cancel keeps the current one.
    connect(picker, &QDialog::accepted, this, [this, picker] { setDate(picker->selectedDate()); });
    picker->open();
}

void ExpenseFormDialog::setDate(const QDate& date)
{
    // An invalid selection leaves the date and its error mark as they are.
    if (!date.isValid())
        return;
    date_ = date;
    dateButton->setText(dateText(date_));
    dateField->setError({});
}

ExpenseEntry ExpenseFormDialog::entry() const
{
    // The amount goes as raw text, and the frequency is included even when recurring is off.
    ExpenseEntry e;
    e.categoryId = categoryId;
    e.categoryName = categoryName;
    e.amount = amount->text();
    e.date = date_;
    e.description = description->toPlainText();
    e.paymentMethod = paymentMethod->currentText();
    e.recurring = recurring->isChecked();
    e.frequency = frequency->currentText();
    return e;
}

void ExpenseFormDialog::submit()
{
    if (isSaving())
        return;
    // The amount is checked first; an empty error string clears any earlier error, including an
    // unreadable mark.
    const QString error = ExpenseTexts::amountError(amount->text());
    amountField->setError(error);
    if (!error.isEmpty()) {
        amount->setFocus();
        return;
    }
    // An expense whose date could not be read is saved once a date is picked.
    if (!date_.isValid()) {
        dateField->setError(UnreadableText::value());
        dateButton->setFocus();
        return;
    }
    runSave([this] { return save(entry()); });
}
