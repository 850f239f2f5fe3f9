#pragma once

#include "data/models/customer.h"

#include <QAbstractListModel>
#include <QAbstractButton>
#include <QDialog>
#include <QPointer>
#include <QStyledItemDelegate>
#include <QWidget>
#include <functional>
#include <optional>

class QLineEdit;
class QListView;

// Rows of the customer dialog: "Walk-in Customer", then the matching customers, or
// "No customers found" when none match.
class CustomerChoiceModel : public QAbstractListModel {
    Q_OBJECT
public:
    enum Kind { WalkIn, CustomerRow, NoneFound };
    enum Role { KindRole = Qt::UserRole + 1, DetailRole, ChosenRole };

    using QAbstractListModel::QAbstractListModel;

    void setCustomers(const QList<Customer>& shown, const std::optional<QString>& chosenId);
    Kind kindAt(int row) const;
    const Customer& customerAt(int row) const { return shown_.at(row - 1); }

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

private:
    QList<Customer> shown_;
    std::optional<QString> chosenId_;
};

class CustomerChoiceDelegate : public QStyledItemDelegate {
    Q_OBJECT
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;
};

// "Select Customer": a search over name, phone and e-mail and the list of customers.
// Accepted with a choice (a customer, or none for walk-in); rejected without one.
class CustomerSearchDialog : public QDialog {
    Q_OBJECT
public:
    CustomerSearchDialog(const QList<Customer>& customers, const std::optional<Customer>& chosen,
                         QWidget* parent = nullptr);

    std::optional<Customer> selection() const { return selection_; }
    QLineEdit* searchField() const { return search_; }
    QListView* list() const { return list_; }
    CustomerChoiceModel* model() const { return model_; }

private:
    void refilter();
    void choose(const QModelIndex& index);

    QList<Customer> customers_;
    std::optional<QString> chosenId_;
    std::optional<Customer> selection_;
    QLineEdit* search_ = nullptr;
    QListView* list_ = nullptr;
    CustomerChoiceModel* model_ = nullptr;
};

// A button drawn like an input field: person icon, the chosen customer's name (or
// "Walk-in Customer" as a hint) and a drop-down arrow. Clicking it (or Space, or Enter) opens
// the dialog.
class CustomerSearchField : public QAbstractButton {
    Q_OBJECT
public:
    using ChooseAction = std::function<void(const std::optional<Customer>&)>;

    CustomerSearchField(QList<Customer> customers, std::optional<Customer> chosen, ChooseAction choose,
                        QWidget* parent = nullptr);

    void setCustomers(const QList<Customer>& customers, const std::optional<Customer>& chosen);
    // Opens the dialog (non-blocking); the choice arrives through the choose action.
    void openDialog();
    CustomerSearchDialog* dialog() const { return dialog_; }

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void showChosen();

    QList<Customer> customers_;
    std::optional<Customer> chosen_;
    ChooseAction choose_;
    QPointer<CustomerSearchDialog> dialog_;
};
