/*
 * Shows the expense categories as cards in a scroll area, with a floating round add button. The
 * constructor builds a two-page stack (an empty label and the list) inside an AsyncView and
 * observes the categories provider. On each change showCategories splits off unreadable rows and
 * rebuilds every card. Each card's menu opens the edit dialog or a delete confirmation. Add and
 * edit go through CategoryFormDialog with an ExpenseBook save action; delete runs
 * ExpenseBook::removeCategory and reports a failure in a message bar.
 */
#include "screens/expenses/categories_tab.h"

#include "core/state/when_ready.h"
#include "ui/theme/app_theme.h"
#include "ui/kit/app_menu.h"
#include "ui/kit/async_view.h"
#include "ui/kit/card.h"
#include "ui/kit/confirm_dialog.h"
#include "ui/kit/entry_focus.h"
#include "ui/kit/left_out_note.h"
#include "core/utils/unreadable_text.h"
#include "data/models/unreadable_rows.h"
#include "ui/kit/message_bar.h"
#include "providers/expense_book.h"
#include "providers/expense_providers.h"
#include "screens/expenses/loaded_value.h"
#include "screens/expenses/category_form_dialog.h"
#include "core/utils/money.h"
#include "screens/expenses/expense_texts.h"
#include "ui/kit/material_icon.h"

#include <cmath>
#include <QDebug>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QScrollArea>
#include <QStackedWidget>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// The stack page indices, in the order the constructor adds them: the empty label first, the
// scroll list second.
enum Face { Empty, Listed };

const QColor& categoryDeleteInk = AppTheme::active().accents.danger;
// Used for the button's size, for the list's bottom margin and for its placement in resizeEvent.
constexpr int addButtonSize = 40;

} // namespace

CategoriesTab::CategoriesTab(ExpenseProviders& providers, ExpenseBook& book, QWidget* parent)
    : QWidget(parent)
    , providers(providers)
    , book(book)
{
    setObjectName(QStringLiteral("expenseCategoriesTab"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    leftOut = new LeftOutNote(this);
    layout->addWidget(leftOut);

    faces = new QStackedWidget;
    auto* empty = new QLabel(QStringLiteral("No categories"), faces);
    empty->setObjectName(QStringLiteral("expenseCategoriesEmpty"));
    empty->setAlignment(Qt::AlignCenter);
    faces->addWidget(empty);
    auto* scroll = new QScrollArea(faces);
    scroll->setObjectName(QStringLiteral("expenseCategoryList"));
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    tilesHost = new QWidget;
    tiles = new QVBoxLayout(tilesHost);
    // The bottom margin is 16 + 40 + 16 = 72 px, so the last card can scroll clear of the floating
    // button.
    tiles->setContentsMargins(16, 12, 16, 16 + addButtonSize + 16);
    tiles->setSpacing(8);
    scroll->setWidget(tilesHost);
    faces->addWidget(scroll);
    area = new AsyncView(faces, this);
    area->setObjectName(QStringLiteral("expenseCategoriesArea"));
    layout->addWidget(area, 1);

    // A direct child of the tab, outside the layout, so it floats over the list and is placed by
    // hand in resizeEvent.
    addButton = new QPushButton(this);
    addButton->setObjectName(QStringLiteral("addExpenseCategoryButton"));
    addButton->setIcon(MaterialIcon::icon(QStringLiteral("add"), MaterialIcon::Variant::Outlined, 22, AppTheme::active().accents.onAccent));
    addButton->setIconSize(QSize(22, 22));
    addButton->setFixedSize(addButtonSize, addButtonSize);
    addButton->setToolTip(QStringLiteral("Add Category"));
    addButton->setAccessibleName(QStringLiteral("Add Category"));
    addButton->setStyleSheet(
        QStringLiteral("QPushButton#addExpenseCategoryButton { background: %1; border: none; border-radius: 12px;"
                       " padding: 0px; }"
                       " QPushButton#addExpenseCategoryButton:focus { border: 2px solid %2; }")
                           .arg(AppTheme::active().accents.brand.name(), AppTheme::active().focusRing.name()));
    connect(addButton, &QPushButton::clicked, this, [this] { showCategoryDialog(std::nullopt); });

    // The observer member keeps the subscription alive; the direct call shows any state already
    // loaded.
    categoriesObserver = providers.expenseCategoriesProvider().observe(this, [this] { showCategories(); });
    showCategories();
    EntryFocus::forward(this, addButton);
}

QString CategoriesTab::budgetText(Money budgetLimit)
{
    // Whole rupees as typed; paise shown when the budget has them, not rounded away.
    const bool whole = budgetLimit.paise() % 100 == 0;
    return budgetLimit > Money() ? QStringLiteral("Budget: ") + ExpenseTexts::money(budgetLimit, whole ? 0 : 2)
                                 : QStringLiteral("No budget limit");
}

void CategoriesTab::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    // Keeps the button 16 px in from the bottom-right corner at every size, raised above the
    // scroll area, which is laid out after it.
    addButton->move(width() - addButtonSize - 16, height() - addButtonSize - 16);
    addButton->raise();
}

void CategoriesTab::showCategories()
{
    // loadedValue gives null while there is no list; the tab then shows the AsyncView's state and
    // the cards are left untouched.
    const auto* categories = loadedValue(area, providers.expenseCategoriesProvider().state());
    if (!categories)
        return;
    const UnreadableRows::Shown<ExpenseCategory> shown = UnreadableRows::split(*categories);
    leftOut->setCount(shown.leftOut);
    rebuildTiles(shown.rows);
    // Chosen from the readable rows, so if every category is unreadable the tab shows "No
    // categories" together with the left-out note.
    faces->setCurrentIndex(shown.rows.isEmpty() ? Empty : Listed);
    area->showContent();
}

void CategoriesTab::rebuildTiles(const QList<ExpenseCategory>& categories)
{
    // A shop keeps a handful of expense categories: one small card each.
    while (QLayoutItem* item = tiles->takeAt(0)) {
        delete item->widget();
        delete item;
    }
    const ThemeData& theme = AppTheme::active();
    for (const ExpenseCategory& category : categories) {
        auto* tile = new Card(tilesHost);
        tile->setObjectName(QStringLiteral("expenseCategoryTile"));
        tile->setAccessibleName(category.name);
        tile->setProperty("categoryId", category.id);
        auto* line = new QHBoxLayout;
        line->setSpacing(12);
        tile->contentLayout()->addLayout(line);
        auto* texts = new QVBoxLayout;
        texts->setSpacing(2);
        // Marks are checked per stored column, so a name and a budget can be unreadable
        // independently.
        const auto unreadable = [&category](const char* column) {
            return UnreadableRows::marks(category, QLatin1String(column));
        };
        auto* name = new QLabel(unreadable("name") ? UnreadableText::value() : category.name, tile);
        name->setObjectName(QStringLiteral("expenseCategoryName"));
        name->setTextFormat(Qt::PlainText);
        QFont nameFont = theme.font(TextStyle::BodyLarge);
        nameFont.setWeight(QFont::DemiBold);
        name->setFont(nameFont);
        texts->addWidget(name);
        // An unreadable budget shows a marked "Budget" field instead of a figure.
        auto* budget = new QLabel(unreadable("budget_limit") ? UnreadableText::field(QStringLiteral("Budget"))
                                                              : budgetText(category.budgetLimit),
                                  tile);
        budget->setObjectName(QStringLiteral("expenseCategoryBudget"));
        budget->setForegroundRole(QPalette::PlaceholderText);
        texts->addWidget(budget);
        line->addLayout(texts, 1);

        auto* more = new QToolButton(tile);
        more->setObjectName(QStringLiteral("expenseCategoryMenuButton"));
        more->setIcon(MaterialIcon::icon(QStringLiteral("more_vert"), MaterialIcon::Variant::Outlined, 22, &ColorScheme::onSurfaceVariant));
        more->setIconSize(QSize(22, 22));
        more->setAutoRaise(true);
        more->setPopupMode(QToolButton::InstantPopup);
        more->setStyleSheet(QStringLiteral("QToolButton::menu-indicator { image: none; width: 0px; }"));
        more->setToolTip(QStringLiteral("Options"));
        more->setAccessibleName(QStringLiteral("Options for ") + category.name);
        auto* menu = new AppMenu(more);
        QAction* edit = menu->addAction(QStringLiteral("Edit"));
        edit->setObjectName(QStringLiteral("editExpenseCategoryAction"));
        QAction* remove = menu->addDestructiveAction(
            QStringLiteral("Delete"),
            MaterialIcon::icon(QStringLiteral("delete"), MaterialIcon::Variant::Outlined, 18, AppMenu::destructiveInk()));
        remove->setObjectName(QStringLiteral("deleteExpenseCategoryAction"));
        more->setMenu(menu);
        // The category is captured by value, so each action works on the copy taken at this
        // rebuild.
        connect(edit, &QAction::triggered, this, [this, category] { showCategoryDialog(category); });
        connect(remove, &QAction::triggered, this, [this, category] { confirmDelete(category); });
        line->addWidget(more, 0, Qt::AlignVCenter);
        tiles->addWidget(tile);
    }
    // Pushes the cards to the top when they do not fill the area.
    tiles->addStretch(1);
}

void CategoriesTab::showCategoryDialog(const std::optional<ExpenseCategory>& category)
{
    // The save action captures the book pointer and a copy of the edited category, not this tab.
    ExpenseBook* shared = &book;
    CategoryFormDialog::SaveAction save;
    if (category)
        save = [shared, edited = *category](const ExpenseCategoryEntry& e) { return shared->editCategory(edited, e); };
    else
        save = [shared](const ExpenseCategoryEntry& e) { return shared->addCategory(e); };
    auto* dialog = new CategoryFormDialog(category, save, this);
    // open() shows the dialog without blocking, and it deletes itself once closed.
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->open();
}

void CategoriesTab::confirmDelete(const ExpenseCategory& category)
{
    const QString text = QStringLiteral("Delete \"%1\"?").arg(category.name);
    ConfirmDialog::ask(this, QStringLiteral("Delete Category"), text, QStringLiteral("Delete"), categoryDeleteInk,
                       [this, id = category.id](bool yes) {
                           if (!yes)
                               return;
                           // A success needs nothing here; a failure is logged and shown in a
                           // message bar on this tab.
                           whenReady(
                               this, book.removeCategory(id), [] {},
                               [this](const QString& error) {
                                   qWarning() << "Deleting an expense category failed:" << error;
                                   MessageBar::show(this, QStringLiteral("Delete failed: ") + error);
                               });
                       });
}
