#pragma once

#include "screens/main_shell/placeholder_page.h"

class ProviderScope;
class Navigator;

// The settings page (page 6 of the shell; the counter also opens one over the shell).
class SettingsScreen : public PlaceholderPage {
    Q_OBJECT
public:
    SettingsScreen(ProviderScope& scope, Navigator& navigator, QWidget* parent = nullptr);

private:
    ProviderScope& scope;
    Navigator& navigator;
};
