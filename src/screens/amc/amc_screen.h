#pragma once

#include "screens/main_shell/placeholder_page.h"

class ProviderScope;
class Navigator;

// The maintenance contracts page (page 8 of the shell).
class AmcScreen : public PlaceholderPage {
    Q_OBJECT
public:
    AmcScreen(ProviderScope& scope, Navigator& navigator, QWidget* parent = nullptr);

private:
    ProviderScope& scope;
    Navigator& navigator;
};
