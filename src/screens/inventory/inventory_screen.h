#pragma once

#include "screens/main_shell/placeholder_page.h"

class ProviderScope;
class Navigator;

// The product list page (page 1 of the shell).
class InventoryScreen : public PlaceholderPage {
    Q_OBJECT
public:
    InventoryScreen(ProviderScope& scope, Navigator& navigator, QWidget* parent = nullptr);

private:
    ProviderScope& scope;
    Navigator& navigator;
};
