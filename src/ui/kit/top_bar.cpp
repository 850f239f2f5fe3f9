/*
 * Lays out a screen's title row and ties Back and Escape to the screen's place in its Navigator.
 * The bar filters the page's Show events to decide, each time the page appears, whether Back is
 * visible and Escape enabled. goBack checks again before acting, then runs the back handler or
 * pops the page.
 */
#include "ui/kit/top_bar.h"

#include "ui/theme/app_theme.h"
#include "ui/kit/navigator.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QShortcut>

TopBar::TopBar(const QString& title, QWidget* page)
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
    connect(back, &QPushButton::clicked, this, &TopBar::goBack);

    titleLabel = new QLabel(title, this);
    titleLabel->setObjectName(QStringLiteral("pageTitle"));
    titleLabel->setProperty("role", "topBarTitle");
    titleLabel->setFont(AppTheme::active().font(TextStyle::TitleLarge));
    row->addWidget(titleLabel, 1);

    // Escape belongs to the page rather than the bar and starts disabled until a Show finds the
    // page pushed.
    escape = new QShortcut(QKeySequence(Qt::Key_Escape), page);
    escape->setContext(Qt::WindowShortcut);
    escape->setEnabled(false);
    connect(escape, &QShortcut::activated, this, &TopBar::goBack);
    page->installEventFilter(this);
}

void TopBar::setTitle(const QString& title)
{
    titleLabel->setText(title);
}

QString TopBar::title() const
{
    return titleLabel->text();
}

void TopBar::addAction(QWidget* action)
{
    // Reparenting makes the bar own the action.
    action->setParent(this);
    row->addWidget(action);
}

bool TopBar::isPushed() const
{
    const Navigator* navigator = Navigator::of(page);
    if (!navigator)
        return false;
    // Index 0 is skipped: a page at the navigator's home has nothing to go back to.
    for (int i = 1; i < navigator->depth(); ++i)
        if (navigator->routeAt(i) == page)
            return true;
    return false;
}

bool TopBar::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == page && event->type() == QEvent::Show) {
        const bool pushed = isPushed();
        back->setVisible(pushed);
        escape->setEnabled(pushed);
    }
    // The event is passed on, so the page still gets its Show.
    return QWidget::eventFilter(watched, event);
}

void TopBar::setBackHandler(std::function<void()> handler)
{
    backHandler = std::move(handler);
}

void TopBar::goBack()
{
    // Back and Escape keep the state set at the last Show, so this checks again in case the page
    // is no longer pushed.
    if (!isPushed())
        return;
    if (backHandler)
        backHandler();
    else
        Navigator::of(page)->pop();
}
