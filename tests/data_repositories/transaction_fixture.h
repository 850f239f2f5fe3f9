/*
 * Fixture for the transaction repository tests: a temporary database plus a TransactionRepository
 * whose clock is a lambda reading the member now. Whatever now holds when a document is inserted
 * becomes its stamp, and it is also the present moment for figure queries. document and line build
 * unsaved values, and store, load, countRows and execSql run synchronously on the database through
 * runSync, handing the connection to the repository's On methods or to raw SQL.
 */
#pragma once

#include "data/repositories/transaction_repository.h"
#include "support/money_printer.h"
#include "support/temp_database.h"

#include "data/database/database_error.h"

#include <QDateTime>
#include <QSqlError>
#include <QSqlQuery>

// A moment written as the database stores it.
inline QDateTime at(const QString& iso)
{
    return TimeText::fromIso(iso);
}

// A temporary database with a TransactionRepository whose clock the test sets.
class TransactionRepositoryTest : public TempDatabaseTest {
protected:
    // Friday 7 March 2025 at 10:00, until a test or a timed store changes it.
    QDateTime now = QDateTime(QDate(2025, 3, 7), QTime(10, 0));
    // The lambda reads now at each call, not once at construction, so later changes to the member
    // reach the repository.
    TransactionRepository repo { db(), [this] { return now; } };

    static AppTransaction document(TransactionType type, double total, double paid = 0.0,
                                   TransactionStatus status = TransactionStatus::completed,
                                   const QString& partyId = {}, const QString& partyType = {})
    {
        AppTransaction t;
        t.type = type;
        t.status = status;
        t.totalAmount = Money::fromRupees(total);
        t.paidAmount = Money::fromRupees(paid);
        t.partyId = partyId;
        t.partyType = partyType;
        return t;
    }

    static TransactionItem line(const QString& name, double quantity = 1, double price = 10)
    {
        TransactionItem item;
        item.productId = QStringLiteral("p-") + name;
        item.productName = name;
        item.quantity = quantity;
        item.price = Money::fromRupees(price);
        // The item total is quantity times price in rupees, converted once: 2 × 10 gives 20.
        item.total = Money::fromRupees(quantity * price);
        return item;
    }

    // Stores the document stamped at `at`.
    AppTransaction store(AppTransaction t, const QDateTime& at)
    {
        // The clock stays at this moment afterwards, so later untimed stores and figure queries
        // use it until a test sets now again.
        now = at;
        return db().runSync([&](QSqlDatabase& d) { return repo.insertTransactionOn(d, t); });
    }

    AppTransaction store(AppTransaction t)
    {
        return db().runSync([&](QSqlDatabase& d) { return repo.insertTransactionOn(d, t); });
    }

    std::optional<AppTransaction> load(const QString& id)
    {
        return db().runSync([&](QSqlDatabase& d) { return repo.getTransactionOn(d, id); });
    }

    int countRows(const QString& table)
    {
        return db().runSync([&](QSqlDatabase& d) {
            QSqlQuery q(d);
            q.exec(QStringLiteral("SELECT COUNT(*) FROM ") + table);
            // -1 stands for a count query that gave no row, since the exec's result is not checked
            // here.
            return q.next() ? q.value(0).toInt() : -1;
        });
    }

    void execSql(const QString& statement, const QVariantList& values = {})
    {
        db().runSync([&](QSqlDatabase& d) {
            QSqlQuery q(d);
            q.prepare(statement);
            for (const QVariant& v : values)
                q.addBindValue(v);
            // A failed statement surfaces as a DatabaseError thrown from the lambda instead of
            // being passed over.
            if (!q.exec())
                throw DatabaseError(q.lastError().text());
        });
    }
};
