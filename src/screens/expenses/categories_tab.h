#pragma once

#include "core/state/provider.h"
#include "data/models/expense_category.h"

#include <QWidget>
#include <optional>

class AsyncView;
class ExpenseBook;
class ExpenseProviders;
class LeftOutNote;
class QPushButton;
class QStackedWidget;
class QVBoxLayout;

// The expense categories with their monthly budgets: add, edit and delete. A budget is only
// shown: nothing compares it with what was spent.
class CategoriesTab : public QWidget {
    Q_OBJECT
public:
    CategoriesTab(ExpenseProviders& providers, ExpenseBook& book, QWidget* parent = nullptr);

    // The add dialog (no category) or the edit dialog.
    void showCategoryDialog(const std::optional<ExpenseCategory>& category);
    // Asks, then deletes the category; its expenses keep their copy of it.
    void confirmDelete(const ExpenseCategory& category);

    // "Budget: ₹15,000", or "No budget limit" for 0.
    static QString budgetText(Money budgetLimit);

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void showCategories();
    void rebuildTiles(const QList<ExpenseCategory>& categories);

    ExpenseProviders& providers;
    ExpenseBook& book;
    AsyncView* area = nullptr;
    LeftOutNote* leftOut = nullptr;
    QStackedWidget* faces = nullptr;
    QWidget* tilesHost = nullptr;
    QVBoxLayout* tiles = nullptr;
    QPushButton* addButton = nullptr;
    Observer categoriesObserver;
};
