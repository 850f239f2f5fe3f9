#pragma once

class QWidget;

// Where the keyboard goes when a page, or a part of one, is entered.
namespace EntryFocus {

// Focus given to container passes on to target, a widget inside it. Unlike a focus proxy this
// leaves Tab alone: Tab treats a container with a proxy as standing where the proxy stands, so
// it jumped over every control laid out before the proxy (a page's tabs and top-bar actions).
void forward(QWidget* container, QWidget* target);

// Puts the keyboard into page: where page forwards its focus, else its first text field, else
// its first Tab stop below the title bar.
void enter(QWidget* page);

} // namespace EntryFocus
