#pragma once

#include "ui/kit/navigator.h"

#include <QApplication>
#include <QVBoxLayout>
#include <QWidget>

// A shown window whose whole area is a Navigator, as the program's main window holds its screens.
class NavigatorWindow {
public:
    explicit NavigatorWindow(QSize size = QSize(1100, 800))
    {
        window.resize(size);
        auto* layout = new QVBoxLayout(&window);
        layout->setContentsMargins(0, 0, 0, 0);
        navigator = new Navigator(&window);
        layout->addWidget(navigator);
        window.show();
    }

    QWidget window;
    Navigator* navigator = nullptr;
};

// The visible top-level widget of type T (a dialog opened over a screen), or null.
template <typename T>
T* shownTopLevel()
{
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        if (auto* found = qobject_cast<T*>(widget); found && found->isVisible())
            return found;
    }
    return nullptr;
}
