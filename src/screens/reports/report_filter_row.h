#pragma once

#include "core/state/provider.h"
#include "core/utils/clock.h"

#include <QList>
#include <QWidget>

class Chip;
class QHBoxLayout;
class ReportProviders;
template <typename T>
class LoadedProvider;
struct Category;

// The reports' filters: the period chips with the custom range chip, and under them the
// category chips ("All" and one per category), absent while there are no categories to show.
class ReportFilterRow : public QWidget {
    Q_OBJECT
public:
    ReportFilterRow(ReportProviders& reports, LoadedProvider<QList<Category>>& categories, Clock clock,
                    QWidget* parent = nullptr);

    Chip* customChip() const { return custom; }
    QWidget* categoryRow() const { return categoryHost; }

protected:
    void changeEvent(QEvent* event) override;

private:
    void showPeriod();
    void showCategories();
    void showCategorySelection();
    void pickRange();

    ReportProviders& reports;
    LoadedProvider<QList<Category>>& categories;
    Clock clock;
    QList<Chip*> periodChips;
    Chip* custom = nullptr;
    QWidget* categoryHost = nullptr;
    QHBoxLayout* categoryChips = nullptr;
    QList<Chip*> categoryChipList; // "All" first
    Observer periodObserver;
    Observer rangeObserver;
    Observer categoryObserver;
    Observer categoriesObserver;
};
