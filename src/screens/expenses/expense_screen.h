#pragma once

#include "screens/main_shell/placeholder_page.h"

class ProviderScope;
class Navigator;

// The expenses page (page 11 of the shell).
class ExpenseScreen : public PlaceholderPage {
    Q_OBJECT
public:
    ExpenseScreen(ProviderScope& scope, Navigator& navigator, QWidget* parent = nullptr);

private:
    ProviderScope& scope;
    Navigator& navigator;
};
