/*
 * Keeps the invoice or quotation being written and the rules for changing it. Line changes go
 * through EditedLines and then linesEdited, which keeps the paid text equal to the total while
 * Paid in Full is on. The ship-to fields are refilled from the customer when a customer is chosen
 * with ship-to on, or when ship-to is turned on with a customer set. Saving runs in order:
 * checkSave, then beginSave, which raises the busy flag and builds the record from copies of the
 * lines, then saveEnded, which lowers the flag.
 */
#include "rules/invoice_editor_state.h"

#include "core/utils/money.h"

#include <algorithm>

InvoiceEditorState::InvoiceEditorState(bool quotation)
    : quotation_(quotation)
{
}

void InvoiceEditorState::chooseCustomer(const std::optional<Customer>& customer)
{
    customer_ = customer;
    // Choosing a walk-in leaves the ship-to fields as they were.
    if (shipTo_ && customer_)
        fillShipToFromCustomer();
}

void InvoiceEditorState::setShipTo(bool on)
{
    shipTo_ = on;
    if (on && customer_)
        fillShipToFromCustomer();
}

void InvoiceEditorState::fillShipToFromCustomer()
{
    shipName_ = customer_->name;
    shipAddress_ = customer_->address;
    shipPhone_ = customer_->phone;
}

void InvoiceEditorState::addProduct(const Product& product)
{
    lines_.append(CartLine::forProduct(product));
    linesEdited();
}

bool InvoiceEditorState::removeLine(const std::shared_ptr<CartLine>& line)
{
    // A line already gone changes nothing, so the paid text is not recomputed.
    if (!lines_.remove(line))
        return false;
    linesEdited();
    return true;
}

void InvoiceEditorState::linesEdited()
{
    if (paidInFull_)
        paidText_ = paidInFullText(totals().total);
}

void InvoiceEditorState::setPaidInFull(bool on)
{
    paidInFull_ = on;
    // Turning it off drops any typed amount too.
    paidText_ = on ? paidInFullText(totals().total) : QStringLiteral("0");
}

void InvoiceEditorState::prefill(const QList<TransactionItem>& items, const QList<Product>& products,
                                 const QDateTime& now)
{
    for (const TransactionItem& item : items) {
        const auto found = std::find_if(products.begin(), products.end(),
                                        [&](const Product& p) { return p.id == item.productId; });
        Product product;
        if (found != products.end()) {
            product = *found;
        } else {
            // Its stock of 0 means the line has no quantity limit.
            product.id = item.productId;
            product.name = item.productName;
            product.price = item.price;
            // With no product stored, the buy price copies the line's price.
            product.buyPrice = product.price;
            product.stock = 0;
            product.gstPercent = 0;
            product.unit = QStringLiteral("pcs");
            product.createdAt = now;
            product.updatedAt = now;
        }
        CartLine line;
        line.product = product;
        line.unitPrice = item.price;
        line.quantity = item.quantity;
        line.serialNumber = item.serialNumber;
        line.serialShown = false;
        line.gstPercent = item.gstPercent;
        line.gstEnabled = item.gstPercent > 0;
        line.discountPercent = item.discountPercent;
        lines_.append(line);
    }
    // The paid text is reset first. linesEdited then puts the total back only when Paid in Full is
    // on.
    paidText_ = QStringLiteral("0");
    linesEdited();
}

InvoiceEditorState::Scan InvoiceEditorState::addScannedCode(const QList<Product>& products, const QString& code)
{
    Scan scan;
    // The scan rule works on a copy. take() then applies only its changes to the shared lines, so
    // each editor stays bound to its own line.
    QList<CartLine> changed = lines_.values();
    scan.outcome = ::addScannedCode(changed, products, code);
    // An empty, not-found or out-of-stock scan leaves the lines and the paid text untouched.
    if (scan.outcome.kind != ScanOutcome::added)
        return scan;
    scan.change = lines_.take(changed);
    linesEdited();
    return scan;
}

InvoiceEditorState::Refusal InvoiceEditorState::checkSave() const
{
    if (saving_)
        return Refusal::busy;
    if (lines_.isEmpty())
        return Refusal::noLines;
    if (!quotation_) {
        // An empty field reads as nothing paid; any other text must read as an amount of 0 or more.
        const QString text = paidText_.trimmed();
        // For example, "" and " 12.5 " pass, while "-3" or unreadable text is refused.
        const std::optional<Money> paid = text.isEmpty() ? std::optional<Money>(Money()) : Money::fromText(text);
        if (!paid || *paid < Money())
            return Refusal::refusedPaid;
    }
    return Refusal::none;
}

InvoiceEditorState::Save InvoiceEditorState::beginSave(const QDateTime& now)
{
    // The flag stays up until saveEnded, so checkSave answers busy for the whole save.
    saving_ = true;
    InvoiceDraft draft;
    draft.quotation = quotation_;
    draft.customer = customer_;
    draft.lines = lines_.values();
    draft.paidAmountText = paidText_;
    draft.paymentMethod = paymentMethod_;
    draft.notes = notes_;
    draft.shipTo = shipTo_;
    draft.shipToName = shipName_;
    draft.shipToAddress = shipAddress_;
    draft.shipToPhone = shipPhone_;
    draft.now = now;

    Save save;
    // The draft holds copies, so edits made while saving never change what is stored.
    save.transaction = buildInvoiceTransaction(draft);
    // The sale and its stock movements are one database transaction; stock is lowered
    // relatively, so a line whose product no longer exists changes nothing.
    if (!quotation_)
        for (const CartLine& line : draft.lines)
            save.stockDecreases.append({line.product.id, line.quantity});
    return save;
}
