#pragma once

class Navigator;
class ProviderScope;
class QPushButton;
class QWidget;

// The counter's way to the quotations: a text button that pushes the quotations page.
QPushButton* makeQuotationsButton(ProviderScope& scope, Navigator& navigator, QWidget* parent);
