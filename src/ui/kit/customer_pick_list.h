#pragma once

#include "ui/kit/customer_pick_model.h"

#include <QWidget>

class QLineEdit;
class QListView;

// The body of every customer picker: the search field, which has the focus when the picker
// opens, and the list under it. Down moves from the search into the list (past the walk-in row
// to the first match once a name is typed); a click or Enter on a
// row picks it. Enter in the search picks the only customer shown; where there is an add row
// and not one customer shows, it picks the add row.
class CustomerPickList : public QWidget {
    Q_OBJECT
public:
    CustomerPickList(CustomerPickConfig config, QList<Customer> customers,
                     std::optional<QString> chosenId = std::nullopt, QWidget* parent = nullptr);

    // In a bottom sheet the body asks for all the height it may take.
    void setFillsHeight(bool fills) { fillsHeight_ = fills; updateGeometry(); }
    QSize sizeHint() const override;

    QLineEdit* searchField() const { return search_; }
    QListView* list() const { return list_; }
    CustomerPickModel* model() const { return model_; }

signals:
    void picked(const CustomerPick& pick);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void pickRow(int row);
    void searchEntered();

    CustomerPickModel* model_ = nullptr;
    QLineEdit* search_ = nullptr;
    QListView* list_ = nullptr;
    bool fillsHeight_ = false;
};
