/*
 * Gives a tab bar a flat style sheet whose colours come from palette roles, scoped to the bar by
 * its objectName.
 */
#include "ui/kit/underlined_tabs.h"

#include <QTabBar>

void styleUnderlinedTabs(QTabBar* tabs)
{
    // Turns off the base line the style draws under the tabs.
    tabs->setDrawBase(false);
    // Each %1 takes the bar's objectName, so the rules reach this bar alone.
    tabs->setStyleSheet(QStringLiteral(
        "QTabBar#%1 { background: palette(base); }"
        " QTabBar#%1::tab { background: transparent; border: none; border-bottom: 2px solid transparent;"
        " padding: 10px 16px; color: palette(window-text); font-weight: 600; }"
        " QTabBar#%1::tab:selected { color: palette(link); border-bottom: 3px solid palette(link); }"
        " QTabBar#%1::tab:selected:focus { background: palette(midlight); }")
                            .arg(tabs->objectName()));
}
