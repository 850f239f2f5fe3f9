#pragma once

#include "data/models/customer.h"
#include "data/models/payment_method.h"
#include "data/models/product.h"
#include "screens/home/home_cart.h"

#include <QList>
#include <QObject>
#include <QString>
#include <optional>

class ProviderScope;

// What the code entry's Enter came to: the product went into the cart, or the error line's text
// (nothing found). Neither: nothing to do (blank text, or a sale is being stored).
struct CounterCodeResult {
    bool added = false;
    QString error;
};

// The counter's sale in progress: the cart, the chosen customer, the payment and the notes, and
// the storing of the sale with what the counter says about it. Holds no widgets: the counter
// screen shows it after every `changed()` and hands it what the person does.
class CounterSale : public QObject {
    Q_OBJECT
public:
    explicit CounterSale(ProviderScope& scope, QObject* parent = nullptr);

    const HomeCart& cart() const { return cart_; }
    Money total() const { return cart_.total(); }
    const std::optional<Customer>& customer() const { return customer_; }
    bool isPaidInFull() const { return paidInFull_; }
    // What the paid amount field holds: "0" at first, the total while "Paid in Full" is on.
    const QString& paidText() const { return paidText_; }
    PaymentMethod paymentMethod() const { return paymentMethod_; }
    const QString& notes() const { return notes_; }
    bool isSaving() const { return saving_; }

    // A sale that complete() would store: not being stored already, and something in the cart.
    bool canComplete() const { return !saving_ && !cart_.isEmpty(); }
    // Whether the sale stores the typed paid amount: a customer's, unless paid in full.
    bool takesPaidAmount() const { return customer_.has_value() && !paidInFull_; }

    // The list that codes are looked up in: the products as the counter shows them now. Not
    // copied (a copy would make every patch of the list copy it whole): it must outlive the sale.
    void setProducts(const QList<Product>* products) { products_ = products; }

    // One unit of the product into the cart. Refused (false) while the sale is being stored:
    // the cart being stored does not change; and, with its reason as a notice, for a product whose
    // price or stock cannot be read.
    bool add(const Product& product);
    // The code entry's text: the product it names (a code, else a name) gets one unit more; one
    // that cannot be sold gives its reason as the error.
    CounterCodeResult addCode(const QString& text);

    // A cart row's controls, by the line's product id.
    void decrement(const QString& productId);
    void increment(const QString& productId);
    void applyQuantityText(const QString& productId, const QString& text);
    void applyUnitPriceText(const QString& productId, const QString& text);
    void remove(const QString& productId);

    void setCustomer(const std::optional<Customer>& customer);
    // On: the paid amount follows the total. Off: it starts again from "0".
    void setPaidInFull(bool value);
    // What the person typed or chose; shown as they are, so no `changed()`.
    void setPaidText(const QString& text) { paidText_ = text; }
    void setPaymentMethod(PaymentMethod method) { paymentMethod_ = method; }
    void setNotes(const QString& notes) { notes_ = notes; }

    // Rings the sale up: with nothing in the cart, says "Add at least one item"; else stores the
    // sale and lowers the stock in one step. Stored: the counter starts a new sale and says
    // "Invoice created!". Failed: nothing was stored, everything stays for another try and
    // "Sale failed: <error>" is said. Ignored while a sale is being stored.
    void complete();

signals:
    void changed();
    // A word for the person at the counter; `stored` when it is the stored sale's.
    void notice(const QString& text, bool stored);

private:
    void cartChanged();
    void finish(bool stored, const QString& error);

    ProviderScope& scope;
    const QList<Product>* products_ = nullptr;
    HomeCart cart_;
    std::optional<Customer> customer_;
    PaymentMethod paymentMethod_ = PaymentMethod::cash;
    QString paidText_ = QStringLiteral("0");
    QString notes_;
    bool paidInFull_ = false;
    bool saving_ = false;
};
