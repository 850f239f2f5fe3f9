#include "core/ui/app_menu.h"

#include "core/theme/app_theme.h"

#include <QStyleOptionMenuItem>

namespace {

const char* const kDestructive = "destructive";
const QColor& kDestructiveRed = AppTheme::active().accents.danger;

} // namespace

AppMenu::AppMenu(QWidget* parent)
    : QMenu(parent)
{
}

QAction* AppMenu::addDestructiveAction(const QString& text, const QIcon& icon)
{
    QAction* action = addAction(icon, text);
    action->setProperty(kDestructive, true);
    return action;
}

bool AppMenu::isDestructive(const QAction* action)
{
    return action && action->property(kDestructive).toBool();
}

QColor AppMenu::destructiveInk()
{
    return AppTheme::readableOn(kDestructiveRed, AppTheme::active().colors.surfaceContainer);
}

void AppMenu::initStyleOption(QStyleOptionMenuItem* option, const QAction* action) const
{
    QMenu::initStyleOption(option, action);
    // The style sheet colours menu entries by state only; the default-item state is the one
    // these menus have no other use for, and the theme draws it in its readable red.
    if (isDestructive(action) && action->isEnabled())
        option->menuItemType = QStyleOptionMenuItem::DefaultItem;
}
