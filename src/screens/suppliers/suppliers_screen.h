#pragma once

#include "core/state/provider.h"
#include "data/models/vendor.h"

#include <QWidget>

class AsyncView;
class ImagePicker;
class Navigator;
class PartyListModel;
class ProviderScope;
class QLabel;
class QLineEdit;
class QListView;
class QPushButton;
class QStackedWidget;

// The "Vendors" page of the shell: every supplier by name, searched by name (any letter case)
// or phone (as typed). A row opens the supplier's page; the add button opens the editor and
// reloads the list once it closes.
class SuppliersScreen : public QWidget {
    Q_OBJECT
public:
    SuppliersScreen(ProviderScope& scope, Navigator& navigator, QWidget* parent = nullptr);

    // The image picker handed to the editors this page opens (not owned); null: their own.
    void setImagePicker(ImagePicker* picker) { picker_ = picker; }

    QLineEdit* searchField() const { return search_; }
    QListView* list() const { return list_; }
    PartyListModel* model() const { return model_; }
    // The text shown when no supplier passes: "No suppliers yet" or "No results found".
    QString emptyText() const;

    void openSupplier(const QString& id);
    void addSupplier();

protected:
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void showSuppliers();
    void placeAddButton();

    ProviderScope& scope_;
    Navigator& navigator_;
    ImagePicker* picker_ = nullptr;
    Observer vendorsObserver_;
    QLineEdit* search_ = nullptr;
    AsyncView* view_ = nullptr;
    QStackedWidget* pages_ = nullptr;
    QLabel* emptyLabel_ = nullptr;
    QListView* list_ = nullptr;
    PartyListModel* model_ = nullptr;
    QPushButton* addButton_ = nullptr;
};
