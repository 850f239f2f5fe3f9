/*
 * Holds the counter's sale in progress and turns cart edits and customer and payment choices into
 * changed() and notice() signals. Every cart or customer change goes through cartChanged, which
 * keeps the paid text at the total while Paid in Full is on. complete() sets saving_, builds the
 * transaction and hands it to SalesDocuments::saveInvoice. finish() then either clears the sale or
 * leaves it for another try. While saving_ is set, add and complete do nothing.
 */
#include "screens/home/counter_sale.h"

#include "core/state/when_ready.h"
#include "providers/provider_scope.h"
#include "providers/sales_documents.h"
#include "rules/unreadable_product.h"

#include <QDebug>

CounterSale::CounterSale(ProviderScope& scope, QObject* parent)
    : QObject(parent)
    , scope(scope)
{
}

bool CounterSale::add(const Product& product)
{
    // A sale being stored must not change, so the product is refused quietly, with no notice.
    if (saving_)
        return false;
    if (const QString refusal = UnreadableProduct::saleRefusal(product); !refusal.isEmpty()) {
        emit notice(refusal, false);
        return false;
    }
    cart_.add(product);
    cartChanged();
    return true;
}

CounterCodeResult CounterSale::addCode(const QString& text)
{
    const QString code = text.trimmed();
    // Blank text gives the default result: not added and no error.
    if (code.isEmpty())
        return {};
    // If no product list has been set, every code is reported as not found.
    const std::optional<Product> found = products_ ? findCounterProduct(*products_, code) : std::nullopt;
    if (!found)
        return {false, QStringLiteral("No product found for \"%1\"").arg(code)};
    // The refusal is checked here, before add, so it comes back as the error line and add does not
    // also send it as a notice.
    if (const QString refusal = UnreadableProduct::saleRefusal(*found); !refusal.isEmpty())
        return {false, refusal};
    // add still returns false while a sale is being stored; the result then has neither added nor
    // an error.
    return {add(*found), QString()};
}

void CounterSale::decrement(const QString& productId)
{
    // Each row control finds its line by product id, then goes through cartChanged so that the
    // paid text follows the new total.
    cart_.decrement(cart_.indexOf(productId));
    cartChanged();
}

void CounterSale::increment(const QString& productId)
{
    cart_.increment(cart_.indexOf(productId));
    cartChanged();
}

void CounterSale::applyQuantityText(const QString& productId, const QString& text)
{
    cart_.applyQuantityText(cart_.indexOf(productId), text);
    cartChanged();
}

void CounterSale::applyUnitPriceText(const QString& productId, const QString& text)
{
    cart_.applyUnitPriceText(cart_.indexOf(productId), text);
    cartChanged();
}

void CounterSale::remove(const QString& productId)
{
    cart_.remove(cart_.indexOf(productId));
    cartChanged();
}

void CounterSale::setCustomer(const std::optional<Customer>& customer)
{
    customer_ = customer;
    cartChanged();
}

void CounterSale::setPaidInFull(bool value)
{
    paidInFull_ = value;
    paidText_ = value ? cartPriceText(total()) : QStringLiteral("0");
    emit changed();
}

// Every change of the cart or the customer: "Paid in Full" keeps the paid amount at the total.
void CounterSale::cartChanged()
{
    if (paidInFull_)
        paidText_ = cartPriceText(total());
    emit changed();
}

void CounterSale::complete()
{
    if (saving_)
        return;
    if (cart_.isEmpty()) {
        emit notice(QStringLiteral("Add at least one item"), false);
        return;
    }
    // saving_ is set and announced before the sale is built, so the screen can show it as busy and
    // a second press returns early.
    saving_ = true;
    emit changed();
    // Anything thrown while the sale is built or handed over goes through finish(false, ...), so
    // saving_ is cleared and the sale is kept.
    try {
        const AppTransaction sale = buildCounterSale(cart_.entries(), customer_, paidText_, paymentMethod_, notes_,
                                                     scope.clock()());
        whenReady(this, scope.extension<SalesDocuments>().saveInvoice(sale, counterStockDecreases(cart_.entries())),
                  [this](const AppTransaction&) { finish(true, {}); },
                  [this](const QString& error) { finish(false, error); });
    } catch (...) {
        finish(false, errorMessage(std::current_exception()));
    }
}

void CounterSale::finish(bool stored, const QString& error)
{
    saving_ = false;
    if (!stored) {
        // Nothing was stored: the cart, customer and amounts stay for another try.
        qWarning() << "Sale failed:" << error;
        emit changed();
        emit notice(QStringLiteral("Sale failed: ") + error, false);
        return;
    }
    // Only a stored sale clears the cart, customer, paid amount and notes; the payment method
    // stays as chosen.
    cart_.clear();
    customer_.reset();
    paidInFull_ = false;
    paidText_ = QStringLiteral("0");
    notes_.clear();
    emit changed();
    emit notice(QStringLiteral("Invoice created!"), true);
}
