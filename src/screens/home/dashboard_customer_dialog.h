#pragma once

#include "data/models/customer.h"

#include <QAbstractButton>
#include <QAbstractListModel>
#include <QDialog>
#include <QList>
#include <QStyledItemDelegate>
#include <functional>
#include <optional>

class QLabel;
class QLineEdit;
class QListView;
class QStackedWidget;

// What the customer picker closed with: a customer, or none for the walk-in customer.
struct DashboardCustomerResult {
    std::optional<Customer> customer;
};

// The picker's rows: "Walk-in Customer" (drawn with a thin line beneath it), then the customers
// passing the search.
class CustomerPickModel : public QAbstractListModel {
    Q_OBJECT
public:
    enum Role { KindRole = Qt::UserRole + 1, SubtitleRole, SelectedRole, InitialRole };
    enum Kind { WalkInRow, CustomerRow };

    CustomerPickModel(QList<Customer> customers, std::optional<QString> chosenId, QObject* parent = nullptr);

    void setSearch(const QString& search);
    int shownCustomerCount() const { return int(shown_.size()); }
    // The customer on a customer row.
    const Customer& customerAt(int row) const;

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

private:
    QList<Customer> customers_;
    QList<Customer> shown_;
    std::optional<QString> chosenId_;
};

// Paints a picker row: the walk-in row with a person icon, a customer with a round initial,
// name and "phone · e-mail"; the chosen row highlighted.
class CustomerPickDelegate : public QStyledItemDelegate {
    Q_OBJECT
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;
};

// "Select Customer": a search over name, phone and e-mail, and the list to pick from.
class DashboardCustomerDialog : public QDialog {
    Q_OBJECT
public:
    using Done = std::function<void(const DashboardCustomerResult&)>;

    DashboardCustomerDialog(const QList<Customer>& customers, const std::optional<Customer>& chosen,
                            QWidget* parent = nullptr);

    // Opens the picker over parent without blocking; done runs only when a row was picked
    // (never when the picker is dismissed), and only while parent exists.
    static DashboardCustomerDialog* pick(QWidget* parent, const QList<Customer>& customers,
                                         const std::optional<Customer>& chosen, Done done);

    std::optional<DashboardCustomerResult> result() const { return result_; }

private:
    void pickRow(const QModelIndex& index);
    void updateList();

    CustomerPickModel* model_ = nullptr;
    QLineEdit* search_ = nullptr;
    QListView* list_ = nullptr;
    QLabel* empty_ = nullptr;
    std::optional<DashboardCustomerResult> result_;
};

// The customer selector: looks like an input field (person icon, the chosen name or
// "Walk-in Customer" in the hint colour, a drop-down arrow) and opens the picker.
class DashboardCustomerField : public QAbstractButton {
    Q_OBJECT
public:
    explicit DashboardCustomerField(QWidget* parent = nullptr);

    void setCustomer(const std::optional<Customer>& customer);
    QString shownText() const;

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    std::optional<Customer> customer_;
};
