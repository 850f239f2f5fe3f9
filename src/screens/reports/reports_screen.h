#pragma once

#include "screens/main_shell/placeholder_page.h"

class ProviderScope;
class Navigator;

// The reports page (page 4 of the shell).
class ReportsScreen : public PlaceholderPage {
    Q_OBJECT
public:
    ReportsScreen(ProviderScope& scope, Navigator& navigator, QWidget* parent = nullptr);

private:
    ProviderScope& scope;
    Navigator& navigator;
};
