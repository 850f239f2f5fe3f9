#pragma once

// The writes of the customer and supplier screens (a party added or edited, a payment to or from
// a party, a purchase) and the reads of a party's page. Each write assembles its record from what
// the user entered; what shows it follows the change feed. Made once per scope:
// scope.extension<PartyAccounts>().

#include "data/models/app_transaction.h"
#include "data/models/customer.h"
#include "data/models/customer_stats.h"
#include "data/models/payment_method.h"
#include "data/models/transaction_page.h"
#include "data/models/vendor.h"
#include "rules/purchase_cart.h"

#include <QFuture>
#include <QObject>
#include <QString>
#include <functional>
#include <optional>

class FollowedRead;
class ProviderScope;

enum class PartyKind { customer, supplier };

// What a party's editor holds, each text trimmed. A customer has no description or logo.
struct PartyEntry {
    QString name;
    QString description;
    QString phone;
    QString email;
    QString address;
    QString gstNumber;
    QString logoPath;
};

class PartyAccounts : public QObject {
    Q_OBJECT
public:
    explicit PartyAccounts(ProviderScope& scope);

    // Stores a new party (none given: a new id) or the given one with the entered values; it
    // keeps its id and creation time, and every other stored value is the entry's. Settles once
    // the party list holds it, with the stored record.
    QFuture<Customer> saveCustomer(std::optional<Customer> existing, PartyEntry entry);
    QFuture<Vendor> saveSupplier(std::optional<Vendor> existing, PartyEntry entry);

    // Stores a COMPLETED PAYMENT of `amount` (paid in full, no lines) from the customer or to the
    // supplier, at the scope's time. Gives back the stored record.
    QFuture<AppTransaction> recordPayment(PartyKind kind, QString partyId, QString partyName, Money amount,
                                          PaymentMethod method);

    // Stores the PURCHASE purchase entry describes (at the scope's time; the draft's own time is
    // not used) and, when `raisesStock`, raises the stock of each line's product by its quantity,
    // in one database transaction: on any failure nothing is stored. Gives back the stored record
    // (id and number assigned).
    QFuture<AppTransaction> recordPurchase(PurchaseDraft draft, bool raisesStock);

    // The stored party; none for an unknown id.
    QFuture<std::optional<Customer>> customer(QString id);
    QFuture<std::optional<Vendor>> supplier(QString id);
    // The money figures of a customer (its sales) or a supplier (its purchases).
    QFuture<CustomerStats> figures(PartyKind kind, QString id);
    // What a party's page reads (the party, its figures, its transactions) read again after each
    // commit that wrote the party, one of its documents, or lines of the documents
    // shownDocuments() names (those its lists hold); see followed_read.h.
    FollowedRead* followParty(QObject* page, PartyKind kind, QString partyId,
                              std::function<QStringList()> shownDocuments, std::function<void()> read);
    // A page of the party's transactions (of one type, none: all), newest first.
    QFuture<TransactionPage> documentsPage(QString partyId, std::optional<TransactionType> type,
                                           std::optional<TransactionPageKey> from, PageSide side, int limit);

private:
    ProviderScope& scope;
};
