#pragma once

#include "rules/edited_lines.h"
#include "rules/invoice_lookup.h"
#include "rules/invoice_math.h"

#include <QDateTime>
#include <QList>
#include <QPair>
#include <QString>
#include <optional>

// The sales invoice (or quotation) being written, without its widgets: the customer, the
// lines, the payment, notes and ship-to, the totals, whether it may be saved and what the save
// hands on. The editor screen binds its fields to it and shows what it holds.
class InvoiceEditorState {
public:
    explicit InvoiceEditorState(bool quotation = false);

    bool isQuotation() const { return quotation_; }

    // None is a walk-in. With "Ship To" on, choosing a customer fills the ship-to fields from it.
    const std::optional<Customer>& customer() const { return customer_; }
    void chooseCustomer(const std::optional<Customer>& customer);

    // ---- Lines
    const EditedLines<CartLine>& lines() const { return lines_; }
    QList<CartLine> cartLines() const { return lines_.values(); }
    bool isEmpty() const { return lines_.isEmpty(); }
    InvoiceTotals totals() const { return InvoiceTotals::of(lines_.values()); }

    void addProduct(const Product& product);
    bool removeLine(const std::shared_ptr<CartLine>& line);
    // An editor changed one of the lines in place.
    void linesEdited();
    // The lines of an order to repeat, each with its product from the loaded list or, when that
    // no longer exists, a stand-in made from the stored line (never stored itself).
    void prefill(const QList<TransactionItem>& items, const QList<Product>& products, const QDateTime& now);

    struct Scan {
        ScanOutcome outcome;
        EditedLines<CartLine>::Change change;  // empty unless the outcome is `added`
    };
    Scan addScannedCode(const QList<Product>& products, const QString& code);

    // ---- Payment (invoices only; a walk-in pays in full whatever the text says)
    PaymentMethod paymentMethod() const { return paymentMethod_; }
    void setPaymentMethod(PaymentMethod method) { paymentMethod_ = method; }
    const QString& paidText() const { return paidText_; }
    // Typing leaves "Paid in Full" as it is.
    void setPaidText(const QString& text) { paidText_ = text; }
    bool isPaidInFull() const { return paidInFull_; }
    // On: the paid text follows the total from now on; off: it goes back to "0".
    void setPaidInFull(bool on);

    // ---- Notes and ship-to
    const QString& notes() const { return notes_; }
    void setNotes(const QString& notes) { notes_ = notes; }
    bool shipTo() const { return shipTo_; }
    void setShipTo(bool on);
    const QString& shipName() const { return shipName_; }
    const QString& shipAddress() const { return shipAddress_; }
    const QString& shipPhone() const { return shipPhone_; }
    void setShipName(const QString& text) { shipName_ = text; }
    void setShipAddress(const QString& text) { shipAddress_ = text; }
    void setShipPhone(const QString& text) { shipPhone_ = text; }

    // ---- Saving
    enum class Refusal {
        none,
        busy,            // a save is running: one at a time
        noLines,         // "Please add at least one item"
        refusedPaid,     // the paid amount cannot be read or is negative; never recorded as nothing paid
    };
    Refusal checkSave() const;

    // What the save hands to the repositories: the transaction and, for a sale, the stock each
    // line lowers (a quotation moves no stock).
    struct Save {
        AppTransaction transaction;
        QList<QPair<QString, double>> stockDecreases;
    };
    // Marks the state as saving; only after checkSave() answered none.
    Save beginSave(const QDateTime& now);
    bool isSaving() const { return saving_; }
    void saveEnded() { saving_ = false; }

private:
    void fillShipToFromCustomer();

    bool quotation_ = false;
    std::optional<Customer> customer_;
    EditedLines<CartLine> lines_;
    PaymentMethod paymentMethod_ = PaymentMethod::cash;
    QString paidText_ = QStringLiteral("0");
    bool paidInFull_ = false;
    QString notes_;
    bool shipTo_ = false;
    QString shipName_;
    QString shipAddress_;
    QString shipPhone_;
    bool saving_ = false;
};
