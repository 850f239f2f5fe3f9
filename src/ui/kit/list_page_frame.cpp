/*
 * Builds a list page's frame top to bottom in one vertical layout: a top bar with an add action, a
 * tab bar, then a padded body with the search field, the left-out note, an async view over a
 * two-page stack, and a full-width add button. The stack's first page is an icon with text for an
 * empty list; the second is the card list over the given model and delegate. showRows chooses
 * between them by the model's row count. The frame only re-emits what the person does as signals
 * (add from either button, query edits, tab changes, chosen rows) and leaves filtering and loading
 * to the page.
 */
#include "ui/kit/list_page_frame.h"

#include "ui/kit/entry_focus.h"
#include "ui/kit/left_out_note.h"
#include "ui/theme/app_theme.h"
#include "ui/kit/async_view.h"
#include "ui/kit/card_list.h"
#include "ui/kit/field_icon.h"
#include "ui/kit/top_bar.h"
#include "ui/kit/underlined_tabs.h"
#include "ui/kit/material_icon.h"

#include <QAbstractItemModel>
#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPushButton>
#include <QStackedWidget>
#include <QTabBar>
#include <QVBoxLayout>

namespace {

// The order matches the addWidget calls on pages_ below: the empty page goes in first (index 0)
// and the list second (index 1). If either is reordered, showRows shows the wrong page.
enum Page { EmptyPage, ListPage };

} // namespace

ListPageFrame::ListPageFrame(const Texts& texts, QAbstractItemModel* model, QAbstractItemDelegate* delegate,
                             QWidget* page)
    : QWidget(page)
{
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);

    // The bar is created with page as its parent, but adding it to this frame's layout below
    // reparents it into the frame.
    bar_ = new TopBar(texts.title, page);
    auto* add = new QPushButton;
    add->setObjectName(texts.name + QStringLiteral("AddAction"));
    add->setProperty("variant", "text");
    add->setIcon(MaterialIcon::icon(QStringLiteral("add"), MaterialIcon::Variant::Outlined, 24, &ThemeData::topBarForeground));
    add->setIconSize(QSize(24, 24));
    add->setToolTip(texts.addTooltip);
    add->setAccessibleName(texts.addTooltip);
    // Both add controls, this one and the bottom button, feed the same addRequested signal, so a
    // page connects once for both.
    connect(add, &QPushButton::clicked, this, &ListPageFrame::addRequested);
    bar_->addAction(add);
    layout->addWidget(bar_);

    tabs_ = new QTabBar(this);
    const QString tabsName = texts.name + QStringLiteral("Tabs");
    tabs_->setObjectName(tabsName);
    tabs_->setAccessibleName(texts.title);
    tabs_->setExpanding(true);
    tabs_->setDrawBase(false);
    styleUnderlinedTabs(tabs_);
    for (const QString& tab : texts.tabs)
        tabs_->addTab(tab);
    // The tabs are added before this connect. The first addTab makes tab 0 current without a
    // tabChanged being emitted.
    connect(tabs_, &QTabBar::currentChanged, this, &ListPageFrame::tabChanged);
    layout->addWidget(tabs_);

    auto* body = new QWidget(this);
    auto* column = new QVBoxLayout(body);
    column->setContentsMargins(16, 12, 16, 12);
    column->setSpacing(12);
    search_ = new QLineEdit(body);
    search_->setObjectName(texts.name + QStringLiteral("SearchField"));
    search_->setAccessibleName(texts.searchHint);
    search_->setPlaceholderText(texts.searchHint);
    enableNamedClearButton(search_);
    addFieldIcon(search_, MaterialIcon::icon(QStringLiteral("search"), MaterialIcon::Variant::Outlined, 18, &ColorScheme::onSurfaceVariant));
    // This forwards every edit, clearing included. The page reads the text back, lower-cased,
    // through query().
    connect(search_, &QLineEdit::textChanged, this, &ListPageFrame::queryChanged);
    column->addWidget(search_);
    leftOut_ = new LeftOutNote(body);
    column->addWidget(leftOut_);

    view_ = new AsyncView(body);
    view_->setObjectName(texts.name + QStringLiteral("View"));
    // The stack is made the view's content through setContent below, so the empty and list pages
    // sit inside the async view.
    pages_ = new QStackedWidget(view_);
    auto* emptyPage = new QWidget(pages_);
    auto* emptyColumn = new QVBoxLayout(emptyPage);
    emptyColumn->addStretch(1);
    auto* icon = new QLabel(emptyPage);
    // The icon follows theme changes through MaterialIcon::show. The empty text itself stays blank
    // until showRows sets it.
    MaterialIcon::show(icon, texts.emptyIcon, MaterialIcon::Variant::Outlined, 56, &ThemeData::secondaryText);
    icon->setAlignment(Qt::AlignCenter);
    emptyColumn->addWidget(icon);
    empty_ = new QLabel(emptyPage);
    empty_->setObjectName(texts.name + QStringLiteral("EmptyText"));
    empty_->setAlignment(Qt::AlignCenter);
    empty_->setProperty("role", "secondaryText");
    empty_->setStyleSheet(QStringLiteral("QLabel { font-size: 15px; }"));
    emptyColumn->addWidget(empty_);
    emptyColumn->addStretch(1);
    pages_->addWidget(emptyPage);
    list_ = CardList::make(texts.name + QStringLiteral("List"), texts.title, model, delegate, pages_);
    list_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    pages_->addWidget(list_);
    view_->setContent(pages_);
    // Re-emits the card list's chosen row as this frame's rowChosen, so pages connect to the frame
    // and never to the list directly.
    CardList::onRowChosen(list_, this, [this](const QModelIndex& index) { emit rowChosen(index); });
    // Stretch 1 gives the view all the height that the search field, the note and the bottom
    // button leave free.
    column->addWidget(view_, 1);

    auto* addButton = new QPushButton(texts.addLabel, body);
    addButton->setObjectName(texts.name + QStringLiteral("AddButton"));
    addButton->setIcon(MaterialIcon::icon(texts.addIcon, MaterialIcon::Variant::Outlined, 20, AppTheme::active().accents.onAccent));
    addButton->setFixedHeight(48);
    connect(addButton, &QPushButton::clicked, this, &ListPageFrame::addRequested);
    column->addWidget(addButton);
    layout->addWidget(body, 1);
    EntryFocus::forward(this, search_);
}

QString ListPageFrame::query() const
{
    // The text is only lower-cased, not trimmed: "  Ab" comes back as "  ab". Matching against
    // records must lower-case them too.
    return search_->text().toLower();
}

void ListPageFrame::setLeftOut(int count)
{
    leftOut_->setCount(count);
}

void ListPageFrame::showRows(const QString& emptyText)
{
    // The empty text is set even when rows exist, so the empty page is already correct if a later
    // call finds the model empty.
    empty_->setText(emptyText);
    // Counts the model's top-level rows at the moment of the call. With 3 rows the list page
    // shows; with 0 the empty page shows emptyText.
    const bool any = list_->model()->rowCount() > 0;
    pages_->setCurrentIndex(any ? ListPage : EmptyPage);
}
