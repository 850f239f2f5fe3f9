#pragma once

#include "data/models/app_transaction.h"
#include "data/models/payment_method.h"
#include "data/models/product.h"
#include "data/models/vendor.h"

#include <QDateTime>
#include <QList>
#include <QPair>
#include <QSet>
#include <QString>
#include <optional>

// One line of a purchase being written: what was bought, how much, at what cost per unit.
// The product is kept as it was when the line was made; the stock it holds is never written
// back (stock is raised relatively when the purchase is stored).
struct PurchaseLine {
    Product product;
    double quantity = 1.0;  // above 0
    Money unitCost;         // 0 or more

    // One unit at the product's selling price (not its buy price).
    static PurchaseLine forProduct(const Product& product);

    Money total() const { return unitCost.times(quantity); }
};

// The cart's total: the sum of its lines' totals as stored (the stored total and what
// "Paid Now" is written from).
Money purchaseTotal(const QList<PurchaseLine>& lines);

// "Paid Now" as written after a change of the cart: the total with exactly two decimals.
QString paidNowText(Money total);

// "₹ / unit": exactly two decimals.
QString unitCostText(Money cost);
// A readable number of 0 or more; none for anything else (the line keeps its cost).
std::optional<Money> readUnitCostText(const QString& text);

// What a scanned code did to the cart.
struct PurchaseScan {
    enum Kind { nothing, notFound, added, raised };
    Kind kind = nothing;
    QString message;
};
// A new line for a product not yet in the cart, else one more unit on its first line (no limit).
PurchaseScan addScannedPurchaseCode(QList<PurchaseLine>& cart, const QList<Product>& products, const QString& code);

QSet<QString> productIdsInPurchase(const QList<PurchaseLine>& lines);

// The lines of a purchase to repeat: each line's product from the loaded list, or, when it no
// longer exists, a stand-in made from the line (never stored); quantity and cost from the line.
QList<PurchaseLine> repeatedPurchaseLines(const QList<TransactionItem>& items, const QList<Product>& products,
                                          const QDateTime& now);

// Everything purchase entry saves.
struct PurchaseDraft {
    std::optional<Vendor> supplier;  // none: "Unknown / Cash Supplier"
    QList<PurchaseLine> lines;
    QString paidNowText;
    PaymentMethod paymentMethod = PaymentMethod::cash;
    QString notes;
    QDateTime now;
};

// The PURCHASE handed to the repository: paid = "Paid Now" (unreadable or negative: 0),
// COMPLETED when paid covers the total; lines without GST, discount or unit.
AppTransaction buildPurchaseTransaction(const PurchaseDraft& draft);

// (product id, quantity) per line, in cart order: what the stock is raised by.
QList<QPair<QString, double>> purchaseStockIncreases(const QList<PurchaseLine>& lines);
