#pragma once

#include "core/state/provider.h"
#include "data/models/category.h"

#include <QWidget>
#include <optional>

class LeftOutNote;
class AsyncView;
class Navigator;
class ProviderScope;
class QVBoxLayout;
class QStackedWidget;

// The product categories: add, rename and delete. A shell page, and pushed over the inventory
// list by "Manage Categories".
class CategoriesScreen : public QWidget {
    Q_OBJECT
public:
    CategoriesScreen(ProviderScope& scope, Navigator& navigator, QWidget* parent = nullptr);
    ~CategoriesScreen() override;

    // The add dialog (no category) or the rename dialog; saves the trimmed name.
    void showCategoryDialog(const std::optional<Category>& category);
    // Asks, then deletes the category and clears it from its products.
    void confirmDelete(const Category& category);

private:
    void showCategories();
    void rebuildRows(const QList<Category>& categories);

    ProviderScope& scope;
    Navigator& navigator;
    AsyncView* area = nullptr;
    LeftOutNote* leftOut = nullptr;
    QStackedWidget* faces = nullptr;
    QWidget* rowsHost = nullptr;
    QVBoxLayout* rows = nullptr;
    Observer categoriesObserver;
};
