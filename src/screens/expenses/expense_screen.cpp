#include "screens/expenses/expense_screen.h"

ExpenseScreen::ExpenseScreen(ProviderScope& scope, Navigator& navigator, QWidget* parent)
    : PlaceholderPage("Expenses", parent)
    , scope(scope)
    , navigator(navigator)
{
    setObjectName("expenseScreen");
}
