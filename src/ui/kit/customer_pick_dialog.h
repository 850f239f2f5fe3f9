#pragma once

#include "ui/kit/customer_pick_model.h"

#include <QDialog>
#include <functional>

class CustomerPickList;

// "Select Customer": the picker's body in a dialog, its list at most 45% of the window's height.
// Accepted with a pick; Escape or closing rejects it without one.
class CustomerPickDialog : public QDialog {
    Q_OBJECT
public:
    using Done = std::function<void(const CustomerPick&)>;

    CustomerPickDialog(const CustomerPickConfig& config, const QList<Customer>& customers,
                       std::optional<QString> chosenId, QWidget* parent = nullptr);

    // Opens the picker over parent without blocking; done runs only when a row was picked
    // (never when the picker is dismissed), and only while parent exists.
    static CustomerPickDialog* pick(QWidget* parent, const CustomerPickConfig& config, const QList<Customer>& customers,
                                    std::optional<QString> chosenId, Done done);

    CustomerPickList* body() const { return body_; }
    std::optional<CustomerPick> selection() const { return selection_; }

private:
    CustomerPickList* body_ = nullptr;
    std::optional<CustomerPick> selection_;
};
