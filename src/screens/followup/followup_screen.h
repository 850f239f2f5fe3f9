#pragma once

#include "screens/main_shell/placeholder_page.h"

class ProviderScope;
class Navigator;

// The follow-ups page (page 10 of the shell).
class FollowupScreen : public PlaceholderPage {
    Q_OBJECT
public:
    FollowupScreen(ProviderScope& scope, Navigator& navigator, QWidget* parent = nullptr);

private:
    ProviderScope& scope;
    Navigator& navigator;
};
