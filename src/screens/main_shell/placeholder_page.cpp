/*
 * Builds a page with a styled top bar holding a stretching title label, over empty space.
 * barLayout is kept so that subclasses can call addRefreshAction and addBackAction after
 * construction to put buttons in the bar: Refresh goes after the title and Back before it, and
 * each also gets a window-wide shortcut that calls the same function.
 */
#include "screens/main_shell/placeholder_page.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QShortcut>
#include <QVBoxLayout>

#include "core/theme/app_theme.h"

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
    barLayout->addWidget(button);
    // The button and F5 both call refresh; each call adds another button and another shortcut.
    connect(button, &QPushButton::clicked, this, refresh);
    // Window context: only the visible page of the shell answers F5.
    auto* shortcut = new QShortcut(QKeySequence(Qt::Key_F5), this);
    shortcut->setContext(Qt::WindowShortcut);
    connect(shortcut, &QShortcut::activated, this, refresh);
}

void PlaceholderPage::addBackAction(std::function<void()> back)
{
    auto* button = new QPushButton("Back", this);
    button->setObjectName("backButton");
    button->setProperty("variant", "text");
    // Index 0 places Back before the title, whatever was added to the bar earlier.
    barLayout->insertWidget(0, button);
    connect(button, &QPushButton::clicked, this, back);
    // Escape calls back just as the button does, with the same window context as F5.
    auto* shortcut = new QShortcut(QKeySequence(Qt::Key_Escape), this);
    shortcut->setContext(Qt::WindowShortcut);
    connect(shortcut, &QShortcut::activated, this, back);
}
