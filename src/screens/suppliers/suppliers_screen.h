#pragma once

#include "screens/main_shell/placeholder_page.h"

class ProviderScope;
class Navigator;

// The supplier list page (page 2 of the shell).
class SuppliersScreen : public PlaceholderPage {
    Q_OBJECT
public:
    SuppliersScreen(ProviderScope& scope, Navigator& navigator, QWidget* parent = nullptr);

private:
    ProviderScope& scope;
    Navigator& navigator;
};
