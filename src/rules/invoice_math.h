#pragma once

#include "data/models/app_transaction.h"
#include "data/models/customer.h"
#include "data/models/product.h"

#include <QList>
#include <QString>
#include <optional>

// One line of an invoice being written. Its gross is the unit price times the quantity, its
// discount a share of the gross and its GST a share of what is left, each in whole paise: what it
// shows, stores and adds to the invoice are the same amounts.
struct CartLine {
    Product product;          // as loaded when the line was made; its stock caps the quantity
    double quantity = 1.0;
    Money unitPrice;
    QString serialNumber;
    bool serialShown = false;
    bool gstEnabled = false;
    double gstPercent = 0.0;  // 0..100
    double discountPercent = 0.0;  // 0..100

    // The line a picker or a scan adds: one unit at the product's price, GST on when the
    // product charges any.
    static CartLine forProduct(const Product& product);

    Money grossAmount() const;     // quantity x unit price
    Money discountAmount() const;
    Money total() const;           // after the discount, before GST
    Money gstAmount() const;       // 0 while GST is switched off
    Money netAmount() const;       // total + GST

    // The stored line (id and transaction id are filled by the repository).
    TransactionItem toItem() const;
};

// The sums of what the lines store: the total the invoice stores is the sum of its lines, so the
// editor, the stored rows and the printed document agree to the paisa.
struct InvoiceTotals {
    Money gross;     // subtotal + discount
    Money discount;
    Money subtotal;
    Money gst;
    Money total;

    static InvoiceTotals of(const QList<CartLine>& lines);
};

// Number text of the line editor's price and rate fields: digits alone for a whole number, else
// exactly two decimals. Quantities are written by formatQuantity.
QString lineNumberText(double value);
QString lineNumberText(Money value);

// "2×₹100.00  -10% disc  +18% GST  = ₹212.40".
QString lineBreakdownText(const CartLine& line);

// "Disc %" and "GST %": a rate from 0 to 100, with or without its "%"; empty is 0. None for
// anything else: the line keeps its rate and the field is refused when the invoice is saved.
std::optional<double> readPercentText(const QString& text);

// "₹ / unit": unreadable or negative text keeps the previous price (the field is refused when
// the invoice is saved: a line of a negative price reads as unreadable); any other number is taken.
Money readUnitPriceText(const QString& text, Money previous);

// The paid amount field: unreadable or negative text counts as 0.
Money readPaidAmountText(const QString& text);

// The paid amount text written while "Paid in Full" is ticked: the total, so that the stored
// status compares equal to it.
QString paidInFullText(Money total);

// What committing the stepper's text does.
struct QuantityCommit {
    std::optional<double> quantity;  // none: the field goes back to the current quantity
    bool exceededMaximum = false;    // show "Max available stock: <max>"
};
// maximum <= 0 means no upper limit. Text that reads as the current quantity's own text
// changes nothing, so leaving the field never alters a quantity.
QuantityCommit commitQuantityText(const QString& text, double current, double maximum);

// Everything the editor saves, gathered from its state.
struct InvoiceDraft {
    bool quotation = false;
    std::optional<Customer> customer;  // none: walk-in
    QList<CartLine> lines;
    QString paidAmountText;
    PaymentMethod paymentMethod = PaymentMethod::cash;
    QString notes;
    bool shipTo = false;
    QString shipToName;
    QString shipToAddress;
    QString shipToPhone;
    QDateTime now;
};

// The transaction the editor hands to the repository.
AppTransaction buildInvoiceTransaction(const InvoiceDraft& draft);
