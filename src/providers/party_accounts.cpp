/*
 * Runs the party screens' writes and reads for one scope. Customer and supplier saves stamp the
 * entry with an id and times and go through the list notifiers, so their futures carry the record
 * once the list holds it. Payments go through the transactions provider, and a purchase writes its
 * document and any stock raises on one database transaction call. Reads go straight to the
 * repositories, and followParty ties a party page to its party, its documents and the lines of the
 * documents it shows.
 */
#include "providers/party_accounts.h"

#include "data/database/database_helper.h"
#include "data/repositories/customer_repository.h"
#include "data/repositories/product_repository.h"
#include "data/repositories/transaction_repository.h"
#include "data/repositories/vendor_repository.h"
#include "providers/followed_read.h"
#include "providers/provider_scope.h"

#include <QUuid>

namespace {

// The party as entered, with its id and times: a new one gets a fresh id and is created now; an
// edited one keeps both.
template <typename Party>
Party partyStamped(const std::optional<Party>& existing, const PartyEntry& entry, const QDateTime& now)
{
    Party party;
    // A new party's id is drawn here, before the write, so the record handed back carries the id
    // the row is stored under.
    party.id = existing ? existing->id : QUuid::createUuid().toString(QUuid::WithoutBraces);
    party.name = entry.name;
    party.phone = entry.phone;
    party.email = entry.email;
    party.address = entry.address;
    party.gstNumber = entry.gstNumber;
    party.createdAt = existing ? existing->createdAt : now;
    party.updatedAt = now;
    return party;
}

// The write's outcome, carrying the record once it has settled.
template <typename Record>
QFuture<Record> settledWith(QFuture<void> write, Record record)
{
    // When the write fails, the continuation does not run and the failure reaches the caller, so
    // the record is handed back only once stored.
    return write.then([record = std::move(record)] { return record; });
}

} // namespace

PartyAccounts::PartyAccounts(ProviderScope& scope)
    : scope(scope)
{
}

QFuture<Customer> PartyAccounts::saveCustomer(std::optional<Customer> existing, PartyEntry entry)
{
    const Customer customer = partyStamped(existing, entry, scope.clock()());
    CustomersNotifier& customers = scope.customersProvider();
    return settledWith(existing ? customers.edit(customer) : customers.add(customer), customer);
}

QFuture<Vendor> PartyAccounts::saveSupplier(std::optional<Vendor> existing, PartyEntry entry)
{
    Vendor vendor = partyStamped(existing, entry, scope.clock()());
    // Only suppliers have a description and logo, so these are set after the shared stamping.
    vendor.description = entry.description;
    vendor.logoPath = entry.logoPath;
    VendorsNotifier& vendors = scope.vendorsProvider();
    return settledWith(existing ? vendors.edit(vendor) : vendors.add(vendor), vendor);
}

QFuture<AppTransaction> PartyAccounts::recordPayment(PartyKind kind, QString partyId, QString partyName,
                                                     Money amount, PaymentMethod method)
{
    const QDateTime now = scope.clock()();
    AppTransaction payment;
    payment.type = TransactionType::payment;
    payment.status = TransactionStatus::completed;
    payment.partyId = std::move(partyId);
    payment.partyName = std::move(partyName);
    payment.partyType = kind == PartyKind::customer ? QStringLiteral("CUSTOMER") : QStringLiteral("VENDOR");
    // A payment is recorded as fully paid: total and paid are both the amount, so a payment of 500
    // stores 500 total and 500 paid.
    payment.totalAmount = amount;
    payment.paidAmount = amount;
    payment.paymentMethod = method;
    payment.createdAt = now;
    payment.updatedAt = now;
    return scope.transactionsProvider().add(std::move(payment));
}

QFuture<AppTransaction> PartyAccounts::recordPurchase(PurchaseDraft draft, bool raisesStock)
{
    draft.now = scope.clock()();
    const AppTransaction purchase = buildPurchaseTransaction(draft);
    // Stock rises only when raisesStock is set; otherwise the purchase is stored with an empty
    // list of increases and touches no product.
    const QList<QPair<QString, double>> increases =
        raisesStock ? purchaseStockIncreases(draft.lines) : QList<QPair<QString, double>> {};
    TransactionRepository& purchases = scope.transactionRepository();
    ProductRepository& stock = scope.productRepository();
    // The document and increases are captured by value and the repositories by reference. The
    // insert and each stock increase run one after another on the db handed in, and the stored
    // document, with what insertTransactionOn assigned, is the future's value.
    return scope.database().transaction([&purchases, &stock, purchase, increases](QSqlDatabase& db) {
        AppTransaction stored = purchases.insertTransactionOn(db, purchase);
        for (const auto& [productId, quantity] : increases)
            stock.adjustStockOn(db, productId, quantity);
        return stored;
    });
}

QFuture<std::optional<Customer>> PartyAccounts::customer(QString id)
{
    return scope.customerRepository().getCustomer(std::move(id));
}

QFuture<std::optional<Vendor>> PartyAccounts::supplier(QString id)
{
    return scope.vendorRepository().getVendor(std::move(id));
}

QFuture<CustomerStats> PartyAccounts::figures(PartyKind kind, QString id)
{
    TransactionRepository& transactions = scope.transactionRepository();
    // Customers and suppliers read their figures through different queries into the same
    // CustomerStats shape.
    return kind == PartyKind::customer ? transactions.getCustomerStats(std::move(id))
                                       : transactions.getVendorStats(std::move(id));
}

FollowedRead* PartyAccounts::followParty(QObject* page, PartyKind kind, QString partyId,
                                         std::function<QStringList()> shownDocuments, std::function<void()> read)
{
    const QString parties = kind == PartyKind::customer ? QStringLiteral("customers") : QStringLiteral("vendors");
    auto concerns = [parties, party = QSet<QString> { partyId },
                     shownDocuments = std::move(shownDocuments)](const DatabaseChanges& changes) {
        // A document's party before and after the write: one moved away leaves the page too.
        if (changes.mayHaveWritten(parties, u"id", party) || changes.mayHaveWritten(u"transactions", u"party_id", party))
            return true;
        // The early return spares the call to shownDocuments when no item rows were written. That
        // call runs at each commit, so the check follows the documents the page shows at that
        // moment.
        if (!changes.touches(u"transaction_items"))
            return false;
        const QStringList ids = shownDocuments();
        return changes.mayHaveWritten(u"transaction_items", u"transaction_id", QSet<QString>(ids.cbegin(), ids.cend()));
    };
    return new FollowedRead(scope.changes(), page,
                            { parties, QStringLiteral("transactions"), QStringLiteral("transaction_items") },
                            std::move(concerns), std::move(read));
}

QFuture<TransactionPage> PartyAccounts::documentsPage(QString partyId, std::optional<TransactionType> type,
                                                      std::optional<TransactionPageKey> from, PageSide side,
                                                      int limit)
{
    TransactionListQuery query;
    query.partyId = std::move(partyId);
    query.type = type;
    return scope.transactionRepository().getTransactionPage(std::move(query), std::move(from), side, limit);
}
