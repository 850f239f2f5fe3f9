/*
 * Builds a list page for one kind of party from a Look: a top bar with Refresh, a search field, a
 * note of left-out rows, and an AsyncView holding a stack of an empty-state page and a card list.
 * Search edits go to showRows and refreshes go to refresh, while setRows fills the model and picks
 * which page shows. Choosing a card passes its id to rowChosen. When the look names an add action,
 * a floating button and Ctrl+N both call addRequested.
 */
#include "core/ui/party_list_page.h"

#include "core/ui/entry_focus.h"
#include "core/ui/left_out_note.h"
#include "core/theme/app_theme.h"
#include "core/ui/async_view.h"
#include "core/ui/card_list.h"
#include "core/ui/field_icon.h"
#include "core/ui/top_bar.h"
#include "core/ui/floating_add_button.h"
#include "core/ui/material_icon.h"

#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPushButton>
#include <QShortcut>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace {

// Indexes into pages_ that match the order the two pages are added: the empty page first, the
// content page second.
enum PartyPage { Empty, Content };

const QColor& emptyIconGrey = AppTheme::active().accents.hairline;

} // namespace

PartyListPage::PartyListPage(Look look, QWidget* parent)
    : QWidget(parent)
    , look_(std::move(look))
{
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);

    auto* bar = new TopBar(look_.title, this);
    auto* refreshButton = new QPushButton(QStringLiteral("Refresh"));
    refreshButton->setObjectName(QStringLiteral("refreshButton"));
    refreshButton->setProperty("variant", "text");
    refreshButton->setToolTip(QStringLiteral("Refresh (F5)"));
    connect(refreshButton, &QPushButton::clicked, this, [this] { refresh(); });
    bar->addAction(refreshButton);
    // Window context: only the page shown answers F5.
    auto* refreshShortcut = new QShortcut(QKeySequence(Qt::Key_F5), this);
    refreshShortcut->setContext(Qt::WindowShortcut);
    connect(refreshShortcut, &QShortcut::activated, this, [this] { refresh(); });
    layout->addWidget(bar);

    auto* searchRow = new QWidget(this);
    auto* searchLayout = new QVBoxLayout(searchRow);
    searchLayout->setContentsMargins(16, 12, 16, 4);
    search_ = new QLineEdit(searchRow);
    search_->setObjectName(look_.objectPrefix + QStringLiteral("SearchField"));
    search_->setPlaceholderText(look_.searchHint);
    search_->setAccessibleName(look_.searchHint);
    enableNamedClearButton(search_);
    addFieldIcon(search_,
                 MaterialIcon::icon(QStringLiteral("search"), MaterialIcon::Variant::Outlined, 18, &ThemeData::secondaryText));
    searchLayout->addWidget(search_);
    layout->addWidget(searchRow);
    leftOut_ = new LeftOutNote(this);
    layout->addWidget(leftOut_);
    // Every change to the text, including one from the clear button, filters the shown rows again.
    connect(search_, &QLineEdit::textChanged, this, [this] { showRows(); });

    view_ = new AsyncView(this);
    // Object names are built from the prefix: a prefix of customer gives customersView.
    view_->setObjectName(look_.objectPrefix + QStringLiteral("sView"));
    pages_ = new QStackedWidget(view_);
    view_->setContent(pages_);

    auto* empty = new QWidget(pages_);
    empty->setObjectName(look_.objectPrefix + QStringLiteral("sEmpty"));
    auto* emptyLayout = new QVBoxLayout(empty);
    emptyLayout->addStretch(1);
    auto* icon = new QLabel(empty);
    // Rendered once, at the window's pixel ratio at construction time.
    icon->setPixmap(MaterialIcon::pixmap(look_.emptyIcon, MaterialIcon::Variant::Outlined, 64, emptyIconGrey,
                                         devicePixelRatioF()));
    icon->setAlignment(Qt::AlignCenter);
    emptyLayout->addWidget(icon);
    emptyLabel_ = new QLabel(empty);
    emptyLabel_->setObjectName(look_.objectPrefix + QStringLiteral("sEmptyText"));
    emptyLabel_->setAlignment(Qt::AlignCenter);
    emptyLabel_->setProperty("role", "secondaryText");
    emptyLayout->addWidget(emptyLabel_);
    emptyLayout->addStretch(1);
    pages_->addWidget(empty);

    auto* content = new QWidget(pages_);
    auto* contentLayout = new QVBoxLayout(content);
    contentLayout->setContentsMargins(16, 8, 16, 0);
    model_ = new PartyListModel(this);
    const QString listName = look_.objectPrefix + QStringLiteral("List");
    list_ = CardList::make(listName, look_.title, model_, new PartyTileDelegate(look_.tiles), content);
    // The list keeps room at its end only when a floating add button will cover it.
    if (!look_.addName.isEmpty())
        FloatingAddButton::keepEndClear(list_);
    contentLayout->addWidget(list_);
    pages_->addWidget(content);
    layout->addWidget(view_, 1);

    CardList::onRowChosen(list_, this, [this](const QModelIndex& index) {
        rowChosen(index.data(PartyListModel::IdRole).toString());
    });

    if (!look_.addName.isEmpty()) {
        QString prefix = look_.objectPrefix;
        // The prefix's first letter is capitalised, so customer gives addCustomerFab.
        prefix[0] = prefix[0].toUpper();
        addButton_ = FloatingAddButton::make(QStringLiteral("add") + prefix + QStringLiteral("Fab"), look_.addName, this);
        addButton_->setToolTip(look_.addName + QStringLiteral(" (Ctrl+N)"));
        connect(addButton_, &QPushButton::clicked, this, [this] { addRequested(); });
        auto* newShortcut = new QShortcut(QKeySequence::New, this);
        // Unlike F5, Ctrl+N fires only when focus is inside this page.
        newShortcut->setContext(Qt::WidgetWithChildrenShortcut);
        connect(newShortcut, &QShortcut::activated, this, [this] { addRequested(); });
    }
    EntryFocus::forward(this, search_);
}

QString PartyListPage::emptyText() const
{
    return emptyLabel_->text();
}

void PartyListPage::setLeftOut(int count)
{
    leftOut_->setCount(count);
}

void PartyListPage::setRows(QList<PartyRow> rows, bool listEmpty)
{
    const bool none = rows.isEmpty();
    // none is read before rows is moved into the model, and the scroll position is kept across the
    // reset.
    CardList::keepScrollAcross(list_, [&] { model_->setRows(std::move(rows)); });
    // An empty party list and a search with no matches get different messages; three parties
    // filtered down to none show No results found.
    emptyLabel_->setText(listEmpty ? look_.noPartiesText : QStringLiteral("No results found"));
    pages_->setCurrentIndex(none ? Empty : Content);
}
