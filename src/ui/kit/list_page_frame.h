#pragma once

#include <QStringList>
#include <QWidget>

class AsyncView;
class LeftOutNote;
class QAbstractItemDelegate;
class QAbstractItemModel;
class QLabel;
class QLineEdit;
class QListView;
class QModelIndex;
class QPushButton;
class QStackedWidget;
class QTabBar;
class TopBar;

// The frame of a shell page that lists records in tabs: the top bar with its add action, the
// tabs, a search field, the list (a view over the page's model with its painted delegate) or
// the tab's empty text, and a wide add button at the bottom. The page fills the list and
// chooses what shows; the frame only reports what the person did.
class ListPageFrame : public QWidget {
    Q_OBJECT
public:
    struct Texts {
        QString name;           // lowerCamel stem of the object names ("amc" -> "amcTabs", "amcList", ...)
        QString title;
        QStringList tabs;
        QString addTooltip;     // the top bar's add action
        QString addLabel;       // the bottom button
        QString addIcon;        // its icon
        QString searchHint;
        QString emptyIcon;
    };

    ListPageFrame(const Texts& texts, QAbstractItemModel* model, QAbstractItemDelegate* delegate, QWidget* page);

    // The number of loaded records the page could not read and leaves out (none hides the note).
    void setLeftOut(int count);
    LeftOutNote* leftOutNote() const { return leftOut_; }
    // The loaded rows, or the empty text when the model has none.
    void showRows(const QString& emptyText);

    AsyncView* view() const { return view_; }
    QListView* list() const { return list_; }
    QTabBar* tabBar() const { return tabs_; }
    QLineEdit* searchField() const { return search_; }
    QLabel* emptyLabel() const { return empty_; }
    TopBar* topBar() const { return bar_; }
    // The search text in lower case, untrimmed.
    QString query() const;

signals:
    void addRequested();
    void queryChanged();
    void tabChanged(int tab);
    void rowChosen(const QModelIndex& index);

private:
    TopBar* bar_ = nullptr;
    QTabBar* tabs_ = nullptr;
    QLineEdit* search_ = nullptr;
    AsyncView* view_ = nullptr;
    QStackedWidget* pages_ = nullptr;
    QListView* list_ = nullptr;
    QLabel* empty_ = nullptr;
    LeftOutNote* leftOut_ = nullptr;
};
