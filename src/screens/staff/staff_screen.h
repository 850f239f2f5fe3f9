#pragma once

#include "screens/main_shell/placeholder_page.h"

class ProviderScope;
class Navigator;

// The staff page (page 5 of the shell).
class StaffScreen : public PlaceholderPage {
    Q_OBJECT
public:
    StaffScreen(ProviderScope& scope, Navigator& navigator, QWidget* parent = nullptr);

private:
    ProviderScope& scope;
    Navigator& navigator;
};
