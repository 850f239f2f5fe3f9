#pragma once

#include <QList>
#include <functional>

class QAbstractButton;
class QWidget;

// Ctrl+Return (and Ctrl+Enter on the keypad) runs a page's main action from any control on the
// page, while the page has the focus; each button that does the same names the keys in its tooltip.
namespace SaveShortcut {

void install(QWidget* page, std::function<void()> run);
// "<text> (Ctrl+Return)"
void name(QAbstractButton* button, const QString& text);

} // namespace SaveShortcut
