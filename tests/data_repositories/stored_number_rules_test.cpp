// One stored value altered by hand in each number column a figure reads: the record reader
// (entersFigures) and the SQL predicate the figures are summed under take the row alike.
#include "transaction_fixture.h"

#include "data/database/kept_sum_sql.h"
#include "data/models/product.h"
#include "data/repositories/product_figure_sql.h"

#include <gtest/gtest.h>

namespace {

// What may stand in a number column: readable or not depending on the column's rule.
const char* const alteredNumbers[] = {
    "'abc'", "''", "'12'", "NULL", "x'01'", "-1", "-0.01", "0", "0.5", "7", "10000000000000",
    "10000000000000.5", "-10000000000000.5", "9223372036854775807", "1e400", "-1e400",
};

struct Table {
    const char* name;
    std::span<const StoredNumber> rules;
    QStringList columns;
    QString readable;
};

class StoredNumberRulesTest : public TransactionRepositoryTest {
protected:
    void SetUp() override
    {
        execSql("INSERT INTO products (id, name, price, buy_price, stock, min_stock, created_at, updated_at) "
                "VALUES ('pen', 'Pen', 10, 4, 5, 0, '2025-01-01T00:00:00.000', '2025-01-01T00:00:00.000')");
        AppTransaction sale = document(TransactionType::sale, 100, 20, TransactionStatus::pending);
        TransactionItem line;
        line.productId = "pen";
        line.productName = "Pen";
        line.quantity = 10;
        line.price = Money::fromRupees(10);
        line.total = Money::fromRupees(100);
        line.gstPercent = 5;
        line.discountPercent = 2;
        sale.items = { line };
        saleId = store(sale, at("2025-03-07T09:00:00.000")).id;
    }

    // The row's values in the record's column order, and whether the predicate holds for it.
    std::pair<QList<QVariant>, bool> read(const Table& table)
    {
        return db().runSync([&](QSqlDatabase& d) {
            QSqlQuery q(d);
            QStringList named;
            for (const QString& column : table.columns)
                named << QStringLiteral("r.") + column;
            q.exec(QStringLiteral("SELECT %1, %2 FROM %3 r LIMIT 1").arg(named.join(", "), table.readable, table.name));
            EXPECT_TRUE(q.next());
            QList<QVariant> values;
            for (int i = 0; i < table.columns.size(); ++i)
                values << q.value(i);
            return std::pair { values, q.value(int(table.columns.size())).toInt() == 1 };
        });
    }

    QString saleId;
};

TEST_F(StoredNumberRulesTest, ARowIsOutOfTheFiguresInCppExactlyWhenItIsOutInSql)
{
    const Table tables[] = {
        { "transaction_items", StoredNumbers::line, TransactionItem::columns(), readableLine("r") },
        { "transactions", StoredNumbers::document, AppTransaction::columns(), readableDocument("r") },
        { "products", StoredNumbers::product, Product::columns(), ProductFigureSql::entersFigures("r") },
    };
    const auto entersInCpp = [](const Table& table, const QList<QVariant>& values) {
        if (QString(table.name) == "transaction_items")
            return TransactionItem::fromValues(values.constData(), Unreadable::mark).entersFigures();
        if (QString(table.name) == "transactions")
            return AppTransaction::fromValues(values.constData(), {}, Unreadable::mark).entersFigures();
        return Product::fromValues(values.constData(), Unreadable::mark).entersFigures();
    };
    int outOfFigures = 0;
    for (const Table& table : tables) {
        for (const StoredNumber& rule : table.rules) {
            const QString column = QString::fromLatin1(rule.column.data(), qsizetype(rule.column.size()));
            ASSERT_TRUE(table.columns.contains(column)) << column.toStdString();
            for (const char* value : alteredNumbers) {
                SCOPED_TRACE(QStringLiteral("%1.%2 = %3").arg(table.name, column, value).toStdString());
                execSql(QStringLiteral("SAVEPOINT altered"));
                try {
                    execSql(QStringLiteral("UPDATE %1 SET %2 = %3").arg(table.name, column, value));
                    const auto [values, inSql] = read(table);
                    EXPECT_EQ(entersInCpp(table, values), inSql);
                    outOfFigures += inSql ? 0 : 1;
                } catch (const DatabaseError&) {
                    // The schema refuses it (NULL where a value is required): no file holds it.
                }
                execSql(QStringLiteral("ROLLBACK TO altered"));
                execSql(QStringLiteral("RELEASE altered"));
            }
        }
        // An id its lines cannot name keeps a document, and a product, out of both.
        if (QString(table.name) != "transaction_items") {
            SCOPED_TRACE(table.name);
            execSql(QStringLiteral("SAVEPOINT altered"));
            execSql(QStringLiteral("UPDATE %1 SET id = x'35'").arg(table.name));
            const auto [values, inSql] = read(table);
            EXPECT_FALSE(inSql);
            EXPECT_FALSE(entersInCpp(table, values));
            execSql(QStringLiteral("ROLLBACK TO altered"));
            execSql(QStringLiteral("RELEASE altered"));
        }
    }
    // The table holds values both sides refuse, not only ones both take.
    EXPECT_GT(outOfFigures, 50);
}

} // namespace
