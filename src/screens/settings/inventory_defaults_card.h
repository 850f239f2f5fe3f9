#pragma once

#include <QWidget>

#include "core/state/provider.h"

class ProviderScope;
class QComboBox;
class QProgressBar;

// "Inventory Defaults": the category a new product starts in, over categoriesProvider and
// defaultCategoryProvider. A thin bar stands in for the list while the categories or the stored
// choice load; after a failed load of the categories the card has no list. A stored id that names no category shows no selection.
class InventoryDefaultsCard : public QWidget {
    Q_OBJECT
public:
    explicit InventoryDefaultsCard(ProviderScope& scope, QWidget* parent = nullptr);

private:
    void refresh();
    void choose(int index);

    ProviderScope& scope;
    QWidget* picker;
    QComboBox* combo;
    QProgressBar* progress;
    Observer categoriesObserver;
    Observer defaultObserver;
};
