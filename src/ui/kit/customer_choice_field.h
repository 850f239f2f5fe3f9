#pragma once

#include "data/models/customer.h"
#include "ui/kit/customer_pick_dialog.h"

#include <QAbstractButton>
#include <QList>
#include <QPointer>
#include <optional>

// The customer of a sale: drawn like an input field (person icon, the chosen name or
// "Walk-in Customer" in the hint colour, a drop-down arrow). A click, Space or Enter opens
// "Select Customer" over the customers it holds; a pick arrives through chosen().
class CustomerChoiceField : public QAbstractButton {
    Q_OBJECT
public:
    explicit CustomerChoiceField(QWidget* parent = nullptr);

    void setCustomers(const QList<Customer>& customers);
    void setCustomer(const std::optional<Customer>& customer);
    // Opens the dialog without blocking; one at a time.
    void openDialog();
    CustomerPickDialog* dialog() const { return dialog_; }

    QSize sizeHint() const override;

signals:
    // A customer, or none for the walk-in customer.
    void chosen(const std::optional<Customer>& customer);

protected:
    void paintEvent(QPaintEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    QList<Customer> customers_;
    std::optional<Customer> customer_;
    QPointer<CustomerPickDialog> dialog_;
};
