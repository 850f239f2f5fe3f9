/*
 * Builds a fixed 56-pixel top bar row: a back button, a title that takes the spare width, and any
 * actions appended at the right. The back button and an Escape shortcut both emit backRequested;
 * the bar itself never navigates.
 */
#include "ui/kit/page_bar.h"

#include "ui/theme/app_theme.h"
#include "ui/kit/material_icon.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QShortcut>
#include <QToolButton>


PageBar::PageBar(const QString& title, QWidget* page)
    : QWidget(page)
{
    setObjectName(QStringLiteral("pageBar"));
    setProperty("role", "topBar");
    setAttribute(Qt::WA_StyledBackground);
    setFixedHeight(56);
    row = new QHBoxLayout(this);
    row->setContentsMargins(8, 0, 12, 0);
    row->setSpacing(8);

    backButton = new QToolButton(this);
    backButton->setObjectName(QStringLiteral("backButton"));
    backButton->setIcon(MaterialIcon::icon(QStringLiteral("arrow_back"), MaterialIcon::Variant::Outlined, 22,
                                           &ThemeData::topBarForeground));
    backButton->setIconSize(QSize(22, 22));
    backButton->setAutoRaise(true);
    backButton->setToolTip(QStringLiteral("Back"));
    backButton->setAccessibleName(QStringLiteral("Back"));
    backButton->setCursor(Qt::PointingHandCursor);
    row->addWidget(backButton);
    connect(backButton, &QToolButton::clicked, this, &PageBar::backRequested);

    titleLabel = new QLabel(title, this);
    titleLabel->setObjectName(QStringLiteral("screenTitle"));
    titleLabel->setProperty("role", "topBarTitle");
    titleLabel->setTextInteractionFlags(Qt::NoTextInteraction);
    row->addWidget(titleLabel, 1);

    // The shortcut is created on the page, not the bar. With WidgetWithChildrenShortcut it fires
    // while focus is anywhere inside the page.
    auto* escape = new QShortcut(QKeySequence(Qt::Key_Escape), page);
    escape->setContext(Qt::WidgetWithChildrenShortcut);
    connect(escape, &QShortcut::activated, this, &PageBar::backRequested);
}

void PageBar::setTitle(const QString& title)
{
    titleLabel->setText(title);
}

QString PageBar::title() const
{
    return titleLabel->text();
}

void PageBar::addAction(QWidget* action)
{
    // Reparenting first makes the bar own the action even if it had another parent.
    action->setParent(this);
    row->addWidget(action);
}
