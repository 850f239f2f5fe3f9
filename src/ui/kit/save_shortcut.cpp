/*
 * Binds Ctrl with either Return key to a page's action, and labels buttons with that key sequence
 * as the platform writes it.
 */
#include "ui/kit/save_shortcut.h"

#include <QAbstractButton>
#include <QShortcut>
#include <QWidget>

namespace SaveShortcut {

void install(QWidget* page, std::function<void()> run)
{
    for (const QKeySequence& keys : {QKeySequence(Qt::CTRL | Qt::Key_Return), QKeySequence(Qt::CTRL | Qt::Key_Enter)}) {
        auto* shortcut = new QShortcut(keys, page);
        shortcut->setContext(Qt::WidgetWithChildrenShortcut);
        QObject::connect(shortcut, &QShortcut::activated, page, run);
    }
}

void name(QAbstractButton* button, const QString& text)
{
    // NativeText makes the tooltip spell the keys the way the platform does.
    button->setToolTip(text + QStringLiteral(" (")
                       + QKeySequence(Qt::CTRL | Qt::Key_Return).toString(QKeySequence::NativeText) + QLatin1Char(')'));
}

} // namespace SaveShortcut
