/*
 * Builds the title row for a settings page: a Back button that starts hidden, the title stretched
 * across the row, and any actions appended at the right. Back and Escape both lead to goBack,
 * which pops the navigator only while the page is a pushed route and is also the current one.
 * refreshBack uses the same depth check to show Back and enable Escape, so it has to run again
 * whenever the page's place in the stack may have changed.
 */
#include "screens/settings/settings_title_bar.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QShortcut>

#include "core/theme/app_theme.h"
#include "core/ui/navigator.h"

SettingsTitleBar::SettingsTitleBar(const QString& title, QWidget* page)
    : QWidget(page)
    , page(page)
{
    setObjectName(QStringLiteral("topBar"));
    setProperty("role", "topBar");
    setAttribute(Qt::WA_StyledBackground);
    row = new QHBoxLayout(this);
    row->setContentsMargins(16, 12, 16, 12);
    row->setSpacing(8);

    back = new QPushButton(QStringLiteral("Back"), this);
    back->setObjectName(QStringLiteral("backButton"));
    back->setProperty("variant", "text");
    back->hide();
    row->addWidget(back);
    connect(back, &QPushButton::clicked, this, &SettingsTitleBar::goBack);
    // The shortcut belongs to the page and reacts anywhere in its window. It starts disabled so
    // that a page at the root does not take Escape from the rest of the window.
    escape = new QShortcut(QKeySequence(Qt::Key_Escape), page);
    escape->setContext(Qt::WindowShortcut);
    escape->setEnabled(false);
    connect(escape, &QShortcut::activated, this, &SettingsTitleBar::goBack);

    auto* label = new QLabel(title, this);
    label->setObjectName(QStringLiteral("pageTitle"));
    label->setProperty("role", "topBarTitle");
    label->setFont(AppTheme::active().font(TextStyle::TitleLarge));
    row->addWidget(label, 1);
}

void SettingsTitleBar::addAction(QWidget* action)
{
    action->setParent(this);
    row->addWidget(action);
}

bool SettingsTitleBar::pageIsPushed() const
{
    const Navigator* navigator = Navigator::of(page);
    if (!navigator)
        return false;
    // The search starts at index 1 because index 0 is the root route, and a page found only there
    // is not pushed. For example, with depth 3 and the page at index 2 the result is true; with
    // the page only at index 0 it is false.
    for (int i = 1; i < navigator->depth(); ++i)
        if (navigator->routeAt(i) == page)
            return true;
    return false;
}

void SettingsTitleBar::refreshBack()
{
    const bool pushed = pageIsPushed();
    back->setVisible(pushed);
    escape->setEnabled(pushed);
}

void SettingsTitleBar::goBack()
{
    // Both conditions are checked again at activation time. Escape works across the whole window,
    // so a page that another route now covers must not pop the route lying above it.
    if (pageIsPushed() && Navigator::of(page)->currentRoute() == page)
        Navigator::of(page)->pop();
}
