// The plans of the reads whose cost must not follow the size of the history: each statement they
// send reads its rows through an index that holds what it needs, never row by row from a table
// the history fills.
#include "transaction_fixture.h"

#include "support/sent_statements.h"

#include <gtest/gtest.h>

namespace {

class StatementPlansTest : public TransactionRepositoryTest {
protected:
    // The steps of the plans of `statements` that read `transactions` otherwise than from an
    // index alone: a scan of the table, or a search whose every match reads its table row. The
    // partial index of the unreadable documents holds only those few, so its rows may be read.
    QStringList tableReads(const QStringList& statements)
    {
        QStringList found;
        for (const QString& statement : statements) {
            for (const QString& step : queryPlan(db(), statement)) {
                const bool onDocuments = step.contains(QLatin1String(" transactions ")) || step.contains(QLatin1String(" t "))
                    || step.endsWith(QLatin1String(" transactions")) || step.endsWith(QLatin1String(" t"));
                const bool readsTable = step.startsWith(QLatin1String("SCAN"))
                    || (step.startsWith(QLatin1String("SEARCH")) && !step.contains(QLatin1String("COVERING INDEX")));
                if (onDocuments && readsTable && !step.contains(QLatin1String("idx_transactions_unreadable")))
                    found << step;
            }
        }
        return found;
    }
};

// A party's page sums all its documents: read from the party's index alone, a page read per
// document is left out. A document whose id is not text still enters no figure.
TEST_F(StatementPlansTest, PartyFiguresReadThePartysIndexAlone)
{
    using T = TransactionType;
    using S = TransactionStatus;
    store(document(T::sale, 100, 30, S::pending, "c1"));
    store(document(T::payment, 0, 50, S::completed, "c1", "CUSTOMER"));
    store(document(T::returnTx, 20, 20, S::completed, "c1"));
    store(document(T::purchase, 200, 50, S::pending, "v1"));
    store(document(T::payment, 0, 30, S::completed, "v1", "VENDOR"));
    for (const char* party : { "c1", "v1" })
        execSql("INSERT INTO transactions (id, type, status, party_id, total_amount, paid_amount, created_at, "
                "updated_at) VALUES (CAST(? AS BLOB), ?, 'PENDING', ?, 1000, 0, '2025-03-07T09:00:00.000', "
                "'2025-03-07T09:00:00.000')",
                { QString::fromLatin1(party), QString::fromLatin1(party[0] == 'c' ? "SALE" : "PURCHASE"),
                  QString::fromLatin1(party) });

    CustomerStats customer, supplier;
    const QStringList sent = sentStatements(db(), [&] {
        customer = repo.getCustomerStats(QStringLiteral("c1")).result();
        supplier = repo.getVendorStats(QStringLiteral("v1")).result();
    });
    EXPECT_EQ(customer, (CustomerStats { Money::fromRupees(80), Money::fromRupees(20), Money::fromRupees(20) }));
    EXPECT_EQ(supplier, (CustomerStats { Money::fromRupees(80), Money::fromRupees(120), Money::fromRupees(0) }));
    ASSERT_FALSE(sent.isEmpty());
    EXPECT_EQ(tableReads(sent), QStringList {});
}

} // namespace
