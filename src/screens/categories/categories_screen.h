#pragma once

#include "screens/main_shell/placeholder_page.h"

class ProviderScope;
class Navigator;

// The product categories page (page 7 of the shell).
class CategoriesScreen : public PlaceholderPage {
    Q_OBJECT
public:
    CategoriesScreen(ProviderScope& scope, Navigator& navigator, QWidget* parent = nullptr);

private:
    ProviderScope& scope;
    Navigator& navigator;
};
