#pragma once

#include "screens/main_shell/placeholder_page.h"

class ProviderScope;
class Navigator;

// The invoice template list (page 9 of the shell).
class InvoiceTemplateScreen : public PlaceholderPage {
    Q_OBJECT
public:
    InvoiceTemplateScreen(ProviderScope& scope, Navigator& navigator, QWidget* parent = nullptr);

private:
    ProviderScope& scope;
    Navigator& navigator;
};
