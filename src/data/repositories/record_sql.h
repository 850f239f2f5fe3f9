#pragma once

#include "data/database/sql.h"
#include "data/models/unreadable.h"

#include <QList>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QString>
#include <QStringList>
#include <QVariantList>
#include <QVariantMap>
#include <optional>
#include <vector>

// Statement text and row reading shared by the repositories of single-table records
// (records with columns(), fromValues() and toMap()).
class RecordSql {
public:
    static QString columnList(const QStringList& columns);
    // INSERT INTO table (columns) VALUES (?, ...)
    static QString insertStatement(const QString& table, const QStringList& columns);
    // INSERT OR REPLACE INTO table (columns) VALUES (?, ...): a stored row of the same id is
    // replaced whole.
    static QString insertOrReplaceStatement(const QString& table, const QStringList& columns);
    // UPDATE table SET every column but id = ? ... WHERE id = ?; a created_at that the record
    // does not hold ('') keeps the stored one, so a row never loses its creation time.
    static QString updateStatement(const QString& table, const QStringList& columns);
    // The values for updateStatement(): every column but id, then the id.
    static QVariantList updateValues(const QVariantMap& row, const QStringList& columns);
    static QVariantList valuesOf(const QVariantMap& row, const QStringList& columns);

    // "SELECT columns FROM table <tail>" read into records; a list that marks its unreadable
    // rows passes Unreadable::mark.
    template <typename T>
    static QList<T> select(QSqlDatabase& db, const QString& table, const QString& tail,
                           const QVariantList& values = {}, Unreadable unreadable = Unreadable::fail)
    {
        const QStringList& columns = T::columns();
        QSqlQuery query = Sql::exec(
            db, QStringLiteral("SELECT %1 FROM %2 %3").arg(columnList(columns), table, tail), values);
        QList<T> records;
        std::vector<QVariant> row(columns.size());
        while (query.next()) {
            for (qsizetype i = 0; i < columns.size(); ++i)
                row[i] = query.value(int(i));
            records.append(T::fromValues(row.data(), unreadable));
        }
        throwIfFailed(query);
        return records;
    }

    template <typename T>
    static std::optional<T> selectOne(QSqlDatabase& db, const QString& table, const QString& tail,
                                      const QVariantList& values = {}, Unreadable unreadable = Unreadable::fail)
    {
        const QList<T> records = select<T>(db, table, tail + QStringLiteral(" LIMIT 1"), values, unreadable);
        if (records.isEmpty())
            return std::nullopt;
        return records.first();
    }

    // Whether the stored `column` is no "yyyy-MM-dd" date ('abc', '2025-02-31', NULL): a list
    // chosen by a range of dates takes such rows too, so that they are shown marked or counted
    // rather than lost.
    static QString notADate(const QString& column);

    // COUNT(*) or any other single integer a query answers.
    static qint64 number(QSqlDatabase& db, const QString& statement, const QVariantList& values = {});

    static QString newId();

private:
    static void throwIfFailed(const QSqlQuery& query);
};
