#pragma once

#include "ui/kit/party_list_model.h"

#include <QWidget>

class AsyncView;
class LeftOutNote;
class QLabel;
class QLineEdit;
class QListView;
class QPushButton;
class QStackedWidget;

// The frame of a party list page (suppliers, customers): the title bar with Refresh (and F5),
// the search field, the cards of the parties that pass or the empty state, and the floating
// add button (Ctrl+N) when the page has one. The page feeds it rows from its own list.
class PartyListPage : public QWidget {
    Q_OBJECT
public:
    struct Look {
        QString title;
        QString searchHint;
        QString emptyIcon;      // shown over the empty texts
        QString noPartiesText;  // when the list itself is empty
        QString addName;        // the add button's name; "" for none
        QString objectPrefix;   // "supplier": supplierSearchField, supplierList, addSupplierFab
        PartyTileDelegate::Style tiles;
    };

    PartyListPage(Look look, QWidget* parent = nullptr);

    QLineEdit* searchField() const { return search_; }
    QListView* list() const { return list_; }
    PartyListModel* model() const { return model_; }
    // The text shown when no party passes: the page's own for an empty list, else "No results found".
    QString emptyText() const;

protected:
    // The view that shows the spinner and "Error: ..." for the page's list.
    AsyncView* view() const { return view_; }
    // The parties that pass the search, and whether the page's list itself is empty.
    void setRows(QList<PartyRow> rows, bool listEmpty);
    // The number of parties that could not be read and are left out (none hides the note).
    void setLeftOut(int count);

    virtual void showRows() = 0;        // on every change of the list or the search
    virtual void refresh() = 0;         // Refresh and F5
    virtual void rowChosen(const QString& id) = 0;
    virtual void addRequested() {}

private:
    Look look_;
    QLineEdit* search_ = nullptr;
    AsyncView* view_ = nullptr;
    QStackedWidget* pages_ = nullptr;
    QLabel* emptyLabel_ = nullptr;
    LeftOutNote* leftOut_ = nullptr;
    QListView* list_ = nullptr;
    PartyListModel* model_ = nullptr;
    QPushButton* addButton_ = nullptr;
};
