#pragma once

#include "screens/home/home_cart.h"

#include <QWidget>

class QLabel;
class QLineEdit;
class QToolButton;
class ElidedLabel;
class SmallQtyButton;

// One line of the counter's cart: thumbnail, name, line total, and the controls that change
// the line. The row reports what the person did; the counter changes the cart and then syncs
// every row with its line.
class DashboardCartRow : public QWidget {
    Q_OBJECT
public:
    explicit DashboardCartRow(const HomeCartEntry& entry, QWidget* parent = nullptr);

    // Empty once retired.
    QString productId() const { return productId_; }
    // The row's line has left the cart: it names no product and says nothing more until it is
    // deleted.
    void retire();

    // Shows the line: the quantity and price texts are rewritten only where they differ, and
    // the price text not while a price is being typed.
    void sync(const HomeCartEntry& entry);

    QLineEdit* quantityField() const { return quantity_; }
    QLineEdit* priceField() const { return price_; }
    // The row's controls in keyboard order: minus, quantity, plus, price, remove.
    QList<QWidget*> tabStops() const;

signals:
    void decrementRequested(const QString& productId);
    void incrementRequested(const QString& productId);
    void quantityEntered(const QString& productId, const QString& text);
    void priceCommitted(const QString& productId, const QString& text);
    void removeRequested(const QString& productId);

private:
    QString productId_;
    QLabel* thumb_ = nullptr;
    ElidedLabel* name_ = nullptr;
    QLabel* total_ = nullptr;
    SmallQtyButton* minus_ = nullptr;
    QLineEdit* quantity_ = nullptr;
    SmallQtyButton* plus_ = nullptr;
    QLineEdit* price_ = nullptr;
    QToolButton* remove_ = nullptr;
    QString quantityInForce_;
    bool priceBeingTyped_ = false;
};
