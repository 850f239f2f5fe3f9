/*
 * Stores, reads and updates sale and quotation documents with their lines in two tables. Each
 * public method wraps a matching method ending in On inside database.run, which supplies the
 * connection and returns a QFuture. Saving checks every amount, then opens a savepoint and draws
 * the document number inside it before the document row and its line rows are inserted. Reading
 * gets the documents newest first in readTransactions, then attachLines fetches their lines in one
 * query and uses LineOwners to hand each run of lines to its document. The targeted updates each
 * rewrite one or two columns together with updated_at.
 */
#include "data/repositories/transaction_repository.h"

#include "core/utils/formatters.h"
#include "core/utils/money.h"
#include "data/database/database_error.h"
#include "data/database/database_helper.h"
#include "data/database/document_numbers.h"
#include "data/database/savepoint.h"
#include "data/database/sql.h"
#include "data/database/sqlite_rows.h"
#include "data/models/row_reader.h"
#include "data/repositories/stored_amounts.h"

#include <QHash>
#include <QSqlError>
#include <QSqlQuery>
#include <QUuid>
#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

namespace {

// Finds the document a run of stored lines belongs to, in a list ordered newest first. Lines are
// read in storage order and documents are stored as they are made, so the next run mostly
// belongs to the document listed just before the last one found: that one is tried first, and
// only a miss builds the lookup by id.
class LineOwners {
public:
    // The guess starts at the last index, the oldest document of a newest-first list, because
    // lines read in storage order begin with the oldest document's; an empty list starts at -1 and
    // goes straight to the lookup.
    explicit LineOwners(QList<AppTransaction>& list)
        : list(list)
        , guess(list.size() - 1)
    {
    }

    // Returns a pointer into the list, or null for an id that is not listed; it stays usable only
    // while the list is not resized.
    AppTransaction* find(QByteArrayView id)
    {
        qsizetype found = -1;
        // The bounds test matters because the guess falls to -1 after the newest document is
        // found; sameText compares the stored id with the raw bytes without building a QString.
        if (guess >= 0 && guess < list.size() && SqliteRows::sameText(list[guess].id, id)) {
            found = guess;
        } else {
            // The id-to-index table is built once, on the first miss, and never rebuilt, so the
            // list must not change between calls.
            if (positions.isEmpty()) {
                positions.reserve(list.size());
                for (qsizetype i = 0; i < list.size(); ++i)
                    positions.insert(list[i].id, i);
            }
            found = positions.value(QString::fromUtf8(id), -1);
        }
        if (found < 0)
            return nullptr;
        // Example with three documents, index 0 newest: the guess goes 2, 1, 0, -1 as each is hit
        // in turn, and after that every find uses the table.
        guess = found - 1;
        return &list[found];
    }

private:
    QList<AppTransaction>& list;
    qsizetype guess;
    QHash<QString, qsizetype> positions;
};

// Example: columns {id, name} with prefix "t." give "t.id, t.name".
QString columnList(const QStringList& columns, const QString& prefix = {})
{
    QStringList qualified;
    for (const QString& column : columns)
        qualified.append(prefix + column);
    return qualified.join(QStringLiteral(", "));
}

// Example: table x with columns {a, b} gives "INSERT INTO x (a, b) VALUES (?, ?)"; values must be
// bound in the same column order.
QString insertStatement(const QString& table, const QStringList& columns)
{
    QStringList marks(columns.size(), QStringLiteral("?"));
    return QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
        .arg(table, columnList(columns), marks.join(QStringLiteral(", ")));
}

// A random UUID without braces, used wherever the caller left an id empty.
QString newId()
{
    return QUuid::createUuid().toString(QUuid::WithoutBraces);
}

// Every amount and number of the document and its lines, before anything is stored.
void checkTransactionNumbers(const AppTransaction& transaction)
{
    StoredAmounts::amount(transaction.totalAmount, "total amount");
    StoredAmounts::amount(transaction.paidAmount, "paid amount");
    // A document with no lines checks only its two amounts.
    for (const TransactionItem& item : transaction.items) {
        StoredAmounts::number(item.quantity, "quantity");
        StoredAmounts::amount(item.price, "price");
        StoredAmounts::number(item.gstPercent, "GST percent");
        StoredAmounts::amount(item.gstAmount, "GST amount");
        StoredAmounts::amount(item.total, "line total");
        StoredAmounts::number(item.discountPercent, "discount percent");
        StoredAmounts::amount(item.discountAmount, "discount amount");
    }
}

} // namespace

// Only a reference to the database helper is kept, so it must outlive the repository; the clock is
// called again for each timestamp.
TransactionRepository::TransactionRepository(DatabaseHelper& database, Clock clock)
    : database(database)
    , clock(std::move(clock))
{
}

// --- storing -------------------------------------------------------------------------------

int TransactionRepository::nextSequence(QSqlDatabase& db, TransactionType type) const
{
    // The highest number in use in the series, of every type and year, plus one: the series never
    // restarts, and a file with rows removed (a repaired or restored one) draws no number twice.
    const QString series = type == TransactionType::quotation ? QStringLiteral("QUO") : QStringLiteral("INV");
    // Example: if the highest sequence in use is 41, the next one is 42.
    return int(DocumentNumbers::highestSequence(db, series)) + 1;
}

QString TransactionRepository::documentNumber(TransactionType type, int sequence) const
{
    // Only a quotation takes a quotation number; every other type draws from the invoice series,
    // as in nextSequence.
    return type == TransactionType::quotation ? generateQuotationNumber(sequence, clock)
                                              : generateInvoiceNumber(sequence, clock);
}

AppTransaction TransactionRepository::insertTransactionOn(QSqlDatabase& db, AppTransaction transaction) const
{
    // Checked before the savepoint opens, so no SQL runs for a document whose values fail the
    // check.
    checkTransactionNumbers(transaction);
    // One clock reading is passed twice to copyWith, so both timestamps it sets are identical.
    const QDateTime now = clock();
    Savepoint savepoint(db, QStringLiteral("store_transaction"));

    // The number is drawn inside the same transaction as the insert, so no second save can draw
    // the same number in between.
    const QString id = transaction.id.isEmpty() ? newId() : transaction.id;
    // A number supplied by the caller is stored as given, with no check against numbers already in
    // use.
    const QString number = transaction.invoiceNumber.isEmpty()
        ? documentNumber(transaction.type, nextSequence(db, transaction.type))
        : transaction.invoiceNumber;
    AppTransaction stored = transaction.copyWith(now, id, number, now);

    // The values follow AppTransaction::columns(), the order insertStatement uses; a column
    // missing from the map binds an empty QVariant.
    const QVariantMap row = stored.toMap();
    QVariantList values;
    for (const QString& column : AppTransaction::columns())
        values.append(row.value(column));
    // Built once and reused by every later call.
    static const QString insertRow = insertStatement(QStringLiteral("transactions"), AppTransaction::columns());
    Sql::exec(db, insertRow, values);

    static const QString insertLine = insertStatement(QStringLiteral("transaction_items"), TransactionItem::columns());
    // Line values are listed by hand, so their order must match TransactionItem::columns(); the
    // second is the document's id, which attachLines reads as column 1.
    for (const TransactionItem& item : stored.items) {
        Sql::exec(db, insertLine,
                  {
                      item.id.isEmpty() ? newId() : item.id,
                      stored.id,
                      RowReader::stored(item.productId),
                      RowReader::stored(item.productName),
                      item.quantity,
                      item.price.rupees(),
                      item.gstPercent,
                      item.gstAmount.rupees(),
                      item.total.rupees(),
                      RowReader::stored(item.description),
                      RowReader::stored(item.unit),
                      RowReader::stored(item.hsnCode),
                      RowReader::stored(item.serialNumber),
                      RowReader::stored(item.warrantyInfo),
                      item.discountPercent,
                      item.discountAmount.rupees(),
                  });
    }
    // Reached only after the document and all its lines have been inserted.
    savepoint.release();
    return stored;
}

QFuture<AppTransaction> TransactionRepository::insertTransaction(AppTransaction transaction)
{
    return database.run([this, transaction = std::move(transaction)](QSqlDatabase& db) {
        return insertTransactionOn(db, transaction);
    });
}

QString TransactionRepository::getNextInvoiceNumberPreviewOn(QSqlDatabase& db) const
{
    // Draws the next invoice number without storing anything, so a later save gets a different
    // number if another document is stored first.
    return documentNumber(TransactionType::sale, nextSequence(db, TransactionType::sale));
}

QFuture<QString> TransactionRepository::getNextInvoiceNumberPreview()
{
    return database.run([this](QSqlDatabase& db) { return getNextInvoiceNumberPreviewOn(db); });
}

// --- reading -------------------------------------------------------------------------------

QList<AppTransaction> TransactionRepository::readTransactions(QSqlDatabase& db, const QString& where,
                                                              const QVariantList& values, Unreadable unreadable) const
{
    const QStringList& rowColumns = AppTransaction::columns();
    const QString filter = where.isEmpty() ? QString() : QStringLiteral(" WHERE ") + where;

    QList<AppTransaction> transactions;
    {
        // rowid DESC orders documents sharing a created_at, keeping the order stable and newest
        // first, which LineOwners relies on.
        SqliteRows rows(db,
                        QStringLiteral("SELECT %1 FROM transactions%2 ORDER BY created_at DESC, rowid DESC")
                            .arg(columnList(rowColumns), filter),
                        values);
        for (const char* column : { "party_id", "party_name" })
            rows.shareRepeatedTexts(int(rowColumns.indexOf(QLatin1String(column))));
        for (const char* column : { "type", "status", "party_type", "payment_method" })
            rows.shareRepeatedTexts(int(rowColumns.indexOf(QLatin1String(column))), SqliteRows::Variety::few);
        // A list and a single document show every row with what they cannot read marked; a
        // failing read still shows an unreadable time as none.
        const RowReader row = unreadable == Unreadable::mark
            ? RowReader(rows, rowColumns, Unreadable::mark)
            : RowReader(rows, rowColumns, RowReader::UnreadableTimes::readAsInvalid);
        // The enclosing block ends the document query's life before the line query starts.
        while (rows.next())
            transactions.append(AppTransaction::fromRow(row));
    }
    // With no documents there are no lines to fetch.
    if (transactions.isEmpty())
        return transactions;

    // All lines of the list in one query, in the order they were stored. A long list reads the
    // whole table in storage order and keeps its own lines, which is cheaper than looking each
    // transaction's lines up; a short one asks for its lines through the index.
    constexpr qsizetype longList = 2000;
    // Example: a filter that matches 2500 documents reads every line unfiltered, while one that
    // matches 10 uses the IN subquery and binds the same values a second time; an empty filter
    // lists every document, so it also reads every line.
    const QString lineFilter = where.isEmpty() || transactions.size() > longList
        ? QString()
        : QStringLiteral(" WHERE transaction_id IN (SELECT id FROM transactions%1)").arg(filter);
    attachLines(db, transactions, lineFilter, lineFilter.isEmpty() ? QVariantList() : values, unreadable);
    return transactions;
}

void TransactionRepository::attachLines(QSqlDatabase& db, QList<AppTransaction>& transactions,
                                        const QString& lineFilter, const QVariantList& values,
                                        Unreadable unreadable) const
{
    const QStringList& lineColumns = TransactionItem::columns();
    // Lines in rowid order arrive in storage order, so each document's lines, inserted together,
    // mostly form one run.
    SqliteRows rows(db,
                    QStringLiteral("SELECT %1 FROM transaction_items%2 ORDER BY rowid")
                        .arg(columnList(lineColumns), lineFilter),
                    values);
    for (const char* column : { "product_id", "product_name" })
        rows.shareRepeatedTexts(int(lineColumns.indexOf(QLatin1String(column))));
    // Second column of TransactionItem::columns(), matching the insert order above.
    constexpr int transactionIdColumn = 1;
    for (const char* column : { "transaction_id", "unit", "hsn_code", "warranty_info", "description" })
        rows.shareRepeatedTexts(int(lineColumns.indexOf(QLatin1String(column))), SqliteRows::Variety::few);
    const RowReader line(rows, lineColumns, unreadable);
    LineOwners owners(transactions);
    // A copy of the current document id, because the byte view belongs only to the row being read.
    std::string ownerKey;
    AppTransaction* owner = nullptr;
    // Kept apart from owner because null is a valid result for a line whose document is not listed
    // and must not trigger a new lookup for every line.
    bool ownerKnown = false;
    // A run of one document's lines is gathered first and handed over in a list of its size:
    // appended one at a time, the list would be reallocated as it grows and keep unused room.
    std::vector<TransactionItem> run;
    // Moves the gathered run into its document's items and empties it; a run without an owner is
    // simply dropped on the next change.
    const auto handOver = [&] {
        if (!owner || run.empty())
            return;
        owner->items.reserve(owner->items.size() + qsizetype(run.size()));
        for (TransactionItem& item : run)
            owner->items.append(std::move(item));
        run.clear();
    };
    while (rows.next()) {
        const QByteArrayView key = rows.bytes(transactionIdColumn);
        // The lookup runs only when the document id changes; a document whose lines fall into two
        // runs gets both, appended in storage order.
        if (!ownerKnown || std::string_view(key.data(), std::size_t(key.size())) != ownerKey) {
            handOver();
            owner = owners.find(key);
            ownerKey.assign(key.data(), std::size_t(key.size()));
            ownerKnown = true;
            if (owner) // the lines share the document's id text instead of holding a second copy
                rows.shareText(transactionIdColumn, key, owner->id);
        }
        // In an unfiltered read these are the lines of every document the list leaves out.
        if (!owner)
            continue; // a line of a transaction outside the list
        run.push_back(TransactionItem::fromRow(line));
    }
    // The last run has no following id change to hand it over.
    handOver();
}

QList<AppTransaction> TransactionRepository::getAllTransactionsOn(QSqlDatabase& db, std::optional<TransactionType> type,
                                                                  const std::optional<QString>& partyId) const
{
    // With neither filter the condition is empty and every document is read; a partyId holding an
    // empty string still filters on party_id = ''.
    QStringList conditions;
    QVariantList values;
    if (type) {
        conditions.append(QStringLiteral("type = ?"));
        values.append(toText(*type));
    }
    if (partyId) {
        conditions.append(QStringLiteral("party_id = ?"));
        values.append(*partyId);
    }
    return readTransactions(db, conditions.join(QStringLiteral(" AND ")), values, Unreadable::mark);
}

QFuture<QList<AppTransaction>> TransactionRepository::getAllTransactions(std::optional<TransactionType> type,
                                                                         std::optional<QString> partyId)
{
    return database.run([this, type, partyId = std::move(partyId)](QSqlDatabase& db) {
        return getAllTransactionsOn(db, type, partyId);
    });
}

std::optional<AppTransaction> TransactionRepository::getTransactionOn(QSqlDatabase& db, const QString& id) const
{
    // If several rows shared the id, the newest would be returned.
    const QList<AppTransaction> found = readTransactions(db, QStringLiteral("id = ?"), { id }, Unreadable::mark);
    if (found.isEmpty())
        return std::nullopt;
    return found.first();
}

QFuture<std::optional<AppTransaction>> TransactionRepository::getTransaction(QString id)
{
    return database.run([this, id = std::move(id)](QSqlDatabase& db) { return getTransactionOn(db, id); });
}

// --- targeted updates ----------------------------------------------------------------------

void TransactionRepository::updateTransactionStatusOn(QSqlDatabase& db, const QString& id,
                                                      TransactionStatus status) const
{
    // An unknown id updates no row and nothing here reports it.
    Sql::exec(db, QStringLiteral("UPDATE transactions SET status = ?, updated_at = ? WHERE id = ?"),
              { toText(status), TimeText::nowIso(clock), id });
}

QFuture<void> TransactionRepository::updateTransactionStatus(QString id, TransactionStatus status)
{
    return database.run([this, id = std::move(id), status](QSqlDatabase& db) {
        updateTransactionStatusOn(db, id, status);
    });
}

void TransactionRepository::updatePaidAmountOn(QSqlDatabase& db, const QString& id, Money amount) const
{
    // The amount is checked and stored in rupees, like the amounts written at insert.
    Sql::exec(db, QStringLiteral("UPDATE transactions SET paid_amount = ?, updated_at = ? WHERE id = ?"),
              { StoredAmounts::amount(amount, "paid amount").rupees(), TimeText::nowIso(clock), id });
}

QFuture<void> TransactionRepository::updatePaidAmount(QString id, Money amount)
{
    return database.run([this, id = std::move(id), amount](QSqlDatabase& db) { updatePaidAmountOn(db, id, amount); });
}

void TransactionRepository::appendNotesOn(QSqlDatabase& db, const QString& id, const QString& text) const
{
    QSqlQuery query = Sql::exec(db, QStringLiteral("SELECT notes FROM transactions WHERE id = ?"), { id });
    // An unknown id leaves everything unchanged.
    if (!query.next())
        return;
    const QString stored = query.value(0).toString(); // NULL reads as empty
    // Example: stored "paid" and text "refund 50" become "paid\nrefund 50"; an empty or NULL note
    // becomes just the text.
    const QString notes = stored.isEmpty() ? text : stored + QLatin1Char('\n') + text;
    Sql::exec(db, QStringLiteral("UPDATE transactions SET notes = ?, updated_at = ? WHERE id = ?"),
              { RowReader::stored(notes), TimeText::nowIso(clock), id });
}

QFuture<void> TransactionRepository::appendNotes(QString id, QString text)
{
    return database.run([this, id = std::move(id), text = std::move(text)](QSqlDatabase& db) {
        appendNotesOn(db, id, text);
    });
}

Money TransactionRepository::applyRefundToTransactionOn(QSqlDatabase& db, const QString& id, Money refund) const
{
    // Called only for its check; the returned value is not used.
    StoredAmounts::amount(refund, "refund");
    QSqlQuery query =
        Sql::exec(db, QStringLiteral("SELECT total_amount, paid_amount FROM transactions WHERE id = ?"), { id });
    if (!query.next())
        return Money();
    const Money total = Money::fromRupees(query.value(0).toDouble()); // NULL reads as 0
    const Money paid = Money::fromRupees(query.value(1).toDouble());
    // Example: total 1000, paid 800, refund 300 give a new total and paid amount of 700, and 100
    // is returned; a refund of 1200 gives 0 and 0 and returns 800.
    const Money newTotal = std::max(Money(), total - refund);
    const Money newPaid = std::clamp(paid, Money(), newTotal);
    Sql::exec(db, QStringLiteral("UPDATE transactions SET total_amount = ?, paid_amount = ?, updated_at = ? WHERE id = ?"),
              { newTotal.rupees(), newPaid.rupees(), TimeText::nowIso(clock), id });
    // The amount returned is the part of the previous paid amount above the new total; a negative
    // paid amount returns 0.
    return std::max(Money(), paid - newPaid);
}

QFuture<void> TransactionRepository::applyRefundToTransaction(QString id, Money refund)
{
    // The asynchronous form discards the amount returned.
    return database.run([this, id = std::move(id), refund](QSqlDatabase& db) {
        applyRefundToTransactionOn(db, id, refund);
    });
}
