/*
 * Shows the expenses of the month chosen in the month selector as a list of tiles under a total
 * band, and turns clicks, right-clicks and keys on a tile into the Edit and Delete actions.
 * showExpenses is the one place the view is filled: it runs at construction, whenever the month
 * changes and whenever the expenses provider notifies, reading the provider's current state each
 * time. Writes go to the ExpenseBook, and the tab does not change the list on their success; new
 * rows arrive through the provider. An event filter on the list and its viewport catches input
 * before the list view handles it.
 */
#include "screens/expenses/expense_list_tab.h"

#include "core/state/when_ready.h"
#include "ui/theme/app_theme.h"
#include "ui/kit/app_menu.h"
#include "ui/kit/async_view.h"
#include "ui/kit/confirm_dialog.h"
#include "ui/kit/entry_focus.h"
#include "ui/kit/left_out_note.h"
#include "ui/kit/message_bar.h"
#include "data/models/unreadable_rows.h"
#include "providers/expense_book.h"
#include "providers/expense_providers.h"
#include "screens/expenses/loaded_value.h"
#include "screens/expenses/expense_form_dialog.h"
#include "screens/expenses/expense_list_model.h"
#include "screens/expenses/expense_periods.h"
#include "screens/expenses/expense_texts.h"
#include "ui/kit/period_band.h"
#include "ui/kit/tone_label.h"
#include "ui/kit/material_icon.h"

#include <QContextMenuEvent>
#include <QDebug>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QListView>
#include <QMenu>
#include <QMouseEvent>
#include <QScrollBar>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace {

// Page indexes of faces: the empty state is added first and the list second, and this order must
// match.
enum ListFace { EmptyList, ShownList };

const QColor& expenseDeleteInk = AppTheme::active().accents.danger;
const QColor& expenseTotalInk = AppTheme::active().accents.brand;

// The page shown when the chosen month has no expenses to list.
QWidget* emptyState(QWidget* parent)
{
    auto* empty = new QWidget(parent);
    empty->setObjectName(QStringLiteral("expensesEmpty"));
    auto* column = new QVBoxLayout(empty);
    column->addStretch(1);
    auto* icon = new QLabel(empty);
    MaterialIcon::show(icon, QStringLiteral("receipt_long"), MaterialIcon::Variant::Outlined, 72, &ThemeData::secondaryText);
    icon->setAlignment(Qt::AlignCenter);
    column->addWidget(icon);
    auto* text = new QLabel(QStringLiteral("No expenses this month"), empty);
    text->setObjectName(QStringLiteral("expensesEmptyText"));
    text->setAlignment(Qt::AlignCenter);
    text->setForegroundRole(QPalette::PlaceholderText);
    column->addWidget(text);
    column->addStretch(1);
    return empty;
}

} // namespace

ExpenseListTab::ExpenseListTab(ExpenseProviders& providers, ExpenseBook& book, Clock clock, QWidget* parent)
    : QWidget(parent)
    , providers(providers)
    , book(book)
    , clock(std::move(clock))
{
    setObjectName(QStringLiteral("expenseListTab"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    // The selector starts at the month of the clock's current date.
    selector = new MonthSelector(this->clock().date(), this->clock, this);
    layout->addWidget(selector);
    leftOut = new LeftOutNote(this);
    layout->addWidget(leftOut);
    connect(selector, &MonthSelector::monthChanged, this, [this] { showExpenses(); });

    // It gets no parent here and is handed to the AsyncView below.
    faces = new QStackedWidget;
    faces->addWidget(emptyState(faces));
    auto* listed = new QWidget(faces);
    auto* listedColumn = new QVBoxLayout(listed);
    listedColumn->setContentsMargins(16, 12, 16, 0);
    listedColumn->setSpacing(8);
    auto* band = new QWidget(listed);
    band->setObjectName(QStringLiteral("expenseTotalBand"));
    auto* bandRow = new QHBoxLayout(band);
    bandRow->setContentsMargins(12, 8, 12, 8);
    auto* caption = new QLabel(QStringLiteral("Total Expenses:"), band);
    QFont semiBold = AppTheme::active().font(TextStyle::BodyLarge);
    semiBold.setWeight(QFont::DemiBold);
    caption->setFont(semiBold);
    bandRow->addWidget(caption);
    bandRow->addStretch(1);
    total = new ToneLabel(expenseTotalInk, band);
    total->setObjectName(QStringLiteral("expenseMonthTotal"));
    QFont totalFont = AppTheme::active().font(TextStyle::TitleMedium);
    totalFont.setPixelSize(16);
    totalFont.setWeight(QFont::ExtraBold);
    total->setFont(totalFont);
    bandRow->addWidget(total);
    listedColumn->addWidget(band);

    model_ = new ExpenseListModel(this);
    list = new QListView(listed);
    list->setObjectName(QStringLiteral("expenseList"));
    list->setAccessibleName(QStringLiteral("Expenses"));
    list->setFrameShape(QFrame::NoFrame);
    // All tiles share one height, so the view need not ask the delegate for each row's size.
    list->setUniformItemSizes(true);
    list->setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    // No selection: the current index only marks the row that keys act on.
    list->setSelectionMode(QAbstractItemView::NoSelection);
    list->viewport()->setAutoFillBackground(false);
    list->setStyleSheet(QStringLiteral("QListView#expenseList { background: transparent; }"));
    list->setItemDelegate(new ExpenseTileDelegate(list));
    list->setModel(model_);
    // The viewport gets the mouse and context-menu events, the list itself the key presses; both
    // reach eventFilter.
    list->viewport()->installEventFilter(this);
    list->installEventFilter(this);
    listedColumn->addWidget(list, 1);
    faces->addWidget(listed);

    // Return on a row opens its menu, as a click on the menu button does.
    connect(list, &QListView::activated, this, [this](const QModelIndex& index) {
        // activated can also fire on a click, as the platform's style decides; either way the
        // row's menu opens at the row's centre.
        openRowMenu(index, list->visualRect(index).center());
    });

    area = new AsyncView(faces, this);
    area->setObjectName(QStringLiteral("expensesArea"));
    layout->addWidget(area, 1);

    // Kept in a member so the subscription lasts as long as the tab; each notification refills the
    // list.
    expensesObserver = providers.expensesProvider().observe(this, [this] { showExpenses(); });
    // Fills the list at once from whatever the provider already holds.
    showExpenses();
    EntryFocus::forward(this, list);
}

QDate ExpenseListTab::month() const
{
    return selector->month();
}

void ExpenseListTab::showExpenses()
{
    // loadedValue gives a pointer only when the provider holds a value; otherwise the tab returns
    // and leaves the area as loadedValue set it.
    const auto* expenses = loadedValue(area, providers.expensesProvider().state());
    if (!expenses)
        return;
    // leftOut is the count shown in the note above the list; rows, which may still carry marked
    // values, go on to the month filter.
    const UnreadableRows::Shown<Expense> readable = UnreadableRows::split(*expenses);
    leftOut->setCount(readable.leftOut);
    // inMonth also appends every expense whose date could not be read, whatever the month.
    const QList<Expense> shown = ExpensePeriods::inMonth(readable.rows, selector->month());
    Money sum;
    for (const Expense& e : shown) {
        // A marked expense enters no total: its amount, or the month it belongs to, is not known.
        if (!UnreadableRows::isMarked(e))
            sum += e.amount;
    }
    // The scroll place and current row are read before setExpenses resets the model, which would
    // lose both.
    const int scrolled = list->verticalScrollBar()->value();
    const int currentRow = list->currentIndex().row();
    model_->setExpenses(shown);
    total->setText(ExpenseTexts::money(sum, 2));
    faces->setCurrentIndex(shown.isEmpty() ? EmptyList : ShownList);
    // The current row comes back only if the new list is long enough: with row 5 current and a new
    // month of 3 rows, no row is current. NoUpdate sets the index without touching any selection.
    if (currentRow >= 0 && currentRow < model_->rowCount())
        list->selectionModel()->setCurrentIndex(model_->index(currentRow), QItemSelectionModel::NoUpdate);
    // Lays the rows out now, so the scroll bar's range fits the new rows before the old value is
    // set; otherwise the value would be clamped to a range not yet updated.
    list->doItemsLayout();
    list->verticalScrollBar()->setValue(scrolled);
    area->showContent();
}

bool ExpenseListTab::eventFilter(QObject* watched, QEvent* event)
{
    // A left-button release inside a row's menu button opens that row's menu; releases elsewhere
    // on the row pass on to the view.
    if (watched == list->viewport() && event->type() == QEvent::MouseButtonRelease) {
        auto* mouse = static_cast<QMouseEvent*>(event);
        const QModelIndex index = list->indexAt(mouse->position().toPoint());
        if (index.isValid() && mouse->button() == Qt::LeftButton
            && ExpenseTileDelegate::menuButtonRect(list->visualRect(index)).contains(mouse->position().toPoint())) {
            openRowMenu(index, mouse->position().toPoint());
            // Returning true keeps the view from handling the same release as well.
            return true;
        }
    }
    // A context-menu event opens the menu of the row under the pointer, wherever on the row it
    // lands.
    if (watched == list->viewport() && event->type() == QEvent::ContextMenu) {
        auto* menu = static_cast<QContextMenuEvent*>(event);
        const QModelIndex index = list->indexAt(menu->pos());
        if (index.isValid()) {
            openRowMenu(index, menu->pos());
            return true;
        }
    }
    // Keys act on the current row: Delete asks to delete it and the Menu key opens its menu at the
    // row's centre; any other key goes on to the list.
    if (watched == list && event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        const QModelIndex index = list->currentIndex();
        if (key->key() == Qt::Key_Delete && index.isValid()) {
            confirmDelete(model_->expenseAt(index.row()));
            return true;
        }
        if (key->key() == Qt::Key_Menu && index.isValid()) {
            openRowMenu(index, list->visualRect(index).center());
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

void ExpenseListTab::openRowMenu(const QModelIndex& index, const QPoint& at)
{
    if (!index.isValid())
        return;
    // A copy: the lambdas below outlive this call, and a reference from expenseAt would point into
    // a list that the next setExpenses replaces.
    const Expense expense = model_->expenseAt(index.row());
    auto* menu = new AppMenu(this);
    menu->setObjectName(QStringLiteral("expenseRowMenu"));
    // popup does not block, so the menu deletes itself once it closes.
    menu->setAttribute(Qt::WA_DeleteOnClose);
    QAction* edit = menu->addAction(QStringLiteral("Edit"));
    edit->setObjectName(QStringLiteral("editExpenseAction"));
    QAction* remove = menu->addDestructiveAction(
        QStringLiteral("Delete"),
        MaterialIcon::icon(QStringLiteral("delete"), MaterialIcon::Variant::Outlined, 18, AppMenu::destructiveInk()));
    remove->setObjectName(QStringLiteral("deleteExpenseAction"));
    connect(edit, &QAction::triggered, this, [this, expense] { editExpense(expense); });
    connect(remove, &QAction::triggered, this, [this, expense] { confirmDelete(expense); });
    // at is in viewport coordinates and is mapped to the screen here.
    menu->popup(list->viewport()->mapToGlobal(at));
}

void ExpenseListTab::editExpense(const Expense& expense)
{
    // The save action holds the book by pointer and the expense as it was before the edit;
    // editExpense receives that old expense together with the form's new entry.
    ExpenseBook* shared = &book;
    auto save = [shared, expense](const ExpenseEntry& e) { return shared->editExpense(expense, e); };
    auto* dialog = new ExpenseFormDialog(providers, expense, save, clock, this);
    // open shows the dialog window-modal without blocking; the dialog deletes itself once it
    // closes.
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->open();
}

void ExpenseListTab::confirmDelete(const Expense& expense)
{
    // Only the id is captured, so the callback keeps no copy of the row.
    ConfirmDialog::ask(this, QStringLiteral("Delete Expense"), QStringLiteral("Are you sure you want to delete this expense?"),
                       QStringLiteral("Delete"), expenseDeleteInk, [this, id = expense.id](bool yes) {
                           if (!yes)
                               return;
                           // Success needs no step here: the removed row leaves the list when the
                           // provider next notifies. On failure the error is logged and shown in a
                           // message bar.
                           whenReady(
                               this, book.removeExpense(id), [] {},
                               [this](const QString& error) {
                                   qWarning() << "Deleting an expense failed:" << error;
                                   MessageBar::show(this, QStringLiteral("Delete failed: ") + error);
                               });
                       });
}
