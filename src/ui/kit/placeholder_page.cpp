/*
 * Builds a page with a styled top bar holding its title, plus a Back button and Escape shortcut
 * that work only while the page sits above index 0 of a Navigator. showEvent checks the route each
 * time the page appears, so the same page shows Back only when pushed, and goBack checks again
 * before popping. addRefreshAction puts a Refresh button and an F5 shortcut on the bar.
 */
#include "ui/kit/placeholder_page.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QShortcut>
#include <QVBoxLayout>

#include "ui/theme/app_theme.h"
#include "ui/kit/navigator.h"

PlaceholderPage::PlaceholderPage(const QString& title, QWidget* parent)
    : QWidget(parent)
{
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);

    auto* bar = new QWidget(this);
    bar->setObjectName("topBar");
    bar->setProperty("role", "topBar");
    bar->setAttribute(Qt::WA_StyledBackground);
    barLayout = new QHBoxLayout(bar);
    barLayout->setContentsMargins(16, 12, 16, 12);
    barLayout->setSpacing(8);
    titleLabel = new QLabel(title, bar);
    titleLabel->setObjectName("pageTitle");
    titleLabel->setProperty("role", "topBarTitle");
    titleLabel->setFont(AppTheme::active().font(TextStyle::TitleLarge));
    barLayout->addWidget(titleLabel, 1);

    backButton = new QPushButton("Back", bar);
    backButton->setObjectName("backButton");
    backButton->setProperty("variant", "text");
    backButton->hide();
    // Back goes in at index 0, before the title, which takes the bar's spare width.
    barLayout->insertWidget(0, backButton);
    connect(backButton, &QPushButton::clicked, this, &PlaceholderPage::goBack);
    backShortcut = new QShortcut(QKeySequence(Qt::Key_Escape), this);
    backShortcut->setContext(Qt::WindowShortcut);
    // Escape starts off; showEvent enables it only for a pushed page.
    backShortcut->setEnabled(false);
    connect(backShortcut, &QShortcut::activated, this, &PlaceholderPage::goBack);

    layout->addWidget(bar);
    layout->addStretch(1);
}

QString PlaceholderPage::title() const
{
    return titleLabel->text();
}

void PlaceholderPage::setTitle(const QString& title)
{
    titleLabel->setText(title);
}

void PlaceholderPage::addRefreshAction(std::function<void()> refresh)
{
    auto* button = new QPushButton("Refresh", this);
    button->setObjectName("refreshButton");
    button->setProperty("variant", "text");
    button->setToolTip("Refresh (F5)");
    // The refresh button is appended after the title, at the bar's far end.
    barLayout->addWidget(button);
    connect(button, &QPushButton::clicked, this, refresh);
    // Window context: only the visible page of the shell answers F5.
    auto* shortcut = new QShortcut(QKeySequence(Qt::Key_F5), this);
    shortcut->setContext(Qt::WindowShortcut);
    connect(shortcut, &QShortcut::activated, this, refresh);
}

bool PlaceholderPage::isOwnRoute() const
{
    const Navigator* navigator = Navigator::of(this);
    // With no navigator above, the page is never its own route.
    if (!navigator)
        return false;
    // Index 0 is skipped, so a page found only there counts as not pushed.
    for (int i = 1; i < navigator->depth(); ++i)
        if (navigator->routeAt(i) == this)
            return true;
    return false;
}

void PlaceholderPage::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    const bool pushed = isOwnRoute();
    backButton->setVisible(pushed);
    backShortcut->setEnabled(pushed);
}

void PlaceholderPage::goBack()
{
    // Checked again so that a late click or Escape after the page has left the stack pops nothing;
    // it also ensures the navigator exists.
    if (isOwnRoute())
        Navigator::of(this)->pop();
}
