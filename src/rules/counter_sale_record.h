#pragma once

// What the counter's sale is made of and the record it stores, beside the invoice editor's
// (invoice_editor_state.h): both are stored by the sales door.

#include "data/models/app_transaction.h"
#include "data/models/customer.h"
#include "data/models/payment_method.h"
#include "data/models/product.h"

#include <QDateTime>
#include <QList>
#include <QPair>
#include <QString>
#include <optional>

// One line of the counter's cart. The product is kept as it was in the product list when the
// line was made: its stock caps the quantity typed or stepped on the row.
struct HomeCartEntry {
    Product product;
    double quantity = 1.0;
    Money unitPrice;

    // Quantity x unit price, as the line is stored.
    Money lineTotal() const;
    // The stock when it is above 0; none (unbounded) otherwise.
    std::optional<double> stockCap() const;
    bool canDecrement() const { return quantity > 1.0; }
    bool canIncrement() const;
};

// The paid amount the counter stores: the total for a walk-in sale; for a chosen customer the
// typed amount, where unreadable or negative text counts as 0.
Money counterPaidAmount(bool walkIn, const QString& paidText, Money total);

// The SALE the counter stores for its cart: one line per entry, no GST, discount or shipping;
// COMPLETED when paid covers the total to the paisa, else PENDING.
AppTransaction buildCounterSale(const QList<HomeCartEntry>& entries, const std::optional<Customer>& customer,
                                const QString& paidText, PaymentMethod method, const QString& notes,
                                const QDateTime& now);

// The stock the counter's sale lowers: each line's quantity of its product.
QList<QPair<QString, double>> counterStockDecreases(const QList<HomeCartEntry>& entries);
