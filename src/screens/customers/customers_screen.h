#pragma once

#include "screens/main_shell/placeholder_page.h"

class ProviderScope;
class Navigator;

// The customer list page (page 3 of the shell, behind "Parties" and "Add Party").
// In selection mode it is opened to pick a customer.
class CustomersScreen : public PlaceholderPage {
    Q_OBJECT
public:
    CustomersScreen(ProviderScope& scope, Navigator& navigator, bool selectionMode,
                    QWidget* parent = nullptr);

    bool selectionMode() const { return selectionMode_; }

private:
    ProviderScope& scope;
    Navigator& navigator;
    bool selectionMode_;
};
