#include "database_files.h"

#include "schema_expectations.h"

#include <QSqlError>
#include <QSqlQuery>
#include <QUuid>
#include <gtest/gtest.h>
#include <map>

// Rebuilds the column text in a fixed order: TEXT, notNull, default 'pcs' gives "TEXT NOT NULL
// DEFAULT 'pcs'".
QString ColumnInfo::declaration() const
{
    QString text = type;
    if (notNull)
        text += QStringLiteral(" NOT NULL");
    if (!defaultValue.isEmpty())
        text += QStringLiteral(" DEFAULT ") + defaultValue;
    if (primaryKey)
        text += QStringLiteral(" PRIMARY KEY");
    return text;
}

void withFile(const QString& path, const std::function<void(QSqlDatabase&)>& fn)
{
    // A fresh name for each call keeps nested calls on two files from sharing a connection.
    const QString name = QUuid::createUuid().toString();
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
        db.setDatabaseName(path);
        if (!db.open())
            throw std::runtime_error(db.lastError().text().toStdString());
        fn(db);
        db.close();
    }
    QSqlDatabase::removeDatabase(name);
}

void execOrFail(QSqlDatabase& db, const QString& statement)
{
    QSqlQuery query(db);
    if (!query.exec(statement))
        throw std::runtime_error((statement + QStringLiteral(": ") + query.lastError().text()).toStdString());
}

std::vector<ColumnInfo> columnsOf(QSqlDatabase& db, const QString& table)
{
    QSqlQuery query(db);
    if (!query.exec(QStringLiteral("PRAGMA table_info(%1)").arg(table)))
        throw std::runtime_error(query.lastError().text().toStdString());
    std::vector<ColumnInfo> result;
    while (query.next()) {
        // table_info columns are cid, name, type, notnull, dflt_value and pk. pk is compared with
        // > 0 because a composite key numbers its columns 1, 2 and so on.
        result.push_back({query.value(1).toString(), query.value(2).toString(), query.value(3).toInt() == 1,
                          query.value(4).toString(), query.value(5).toInt() > 0});
    }
    return result;
}

QStringList columnNames(QSqlDatabase& db, const QString& table)
{
    QStringList names;
    for (const ColumnInfo& c : columnsOf(db, table))
        names << c.name;
    return names;
}

QVariantList column(QSqlDatabase& db, const QString& select)
{
    QSqlQuery query(db);
    if (!query.exec(select))
        throw std::runtime_error((select + QStringLiteral(": ") + query.lastError().text()).toStdString());
    QVariantList values;
    while (query.next())
        values << query.value(0);
    return values;
}

QStringList tableNames(QSqlDatabase& db)
{
    QStringList names;
    for (const QVariant& v : column(db, QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'table' "
                                                       "AND name NOT LIKE 'sqlite_%' ORDER BY name")))
        names << v.toString();
    return names;
}

QStringList indexNames(QSqlDatabase& db)
{
    QStringList names;
    for (const QVariant& v : column(db, QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'index' ORDER BY name")))
        names << v.toString();
    return names;
}

int userVersionOf(QSqlDatabase& db)
{
    // A result with no row gives an invalid QVariant, which reads as 0.
    return column(db, QStringLiteral("PRAGMA user_version")).value(0).toInt();
}

void buildFileAtVersion(const QString& path, int version, const QString& referencePath)
{
    // The declarations are taken from the reference file, so the older file declares its columns
    // the way a current one does.
    std::map<QString, std::map<QString, QString>> declarations; // table -> column -> declaration
    withFile(referencePath, [&](QSqlDatabase& db) {
        for (const ExpectedTable& table : expectedSchema()) {
            for (const ColumnInfo& c : columnsOf(db, table.name))
                declarations[table.name][c.name] = c.declaration();
        }
    });
    withFile(path, [&](QSqlDatabase& db) {
        for (const ExpectedTable& table : expectedSchema()) {
            // A table added at a later step is left out whole. At version 3, a column of step 4 is
            // left out of a table that is kept.
            if (table.step > version)
                continue;
            QStringList parts;
            for (const ExpectedColumn& c : table.columns) {
                if (c.step <= version)
                    parts << c.name + QLatin1Char(' ') + declarations[table.name][c.name];
            }
            execOrFail(db, QStringLiteral("CREATE TABLE %1 (%2)").arg(table.name, parts.join(QStringLiteral(", "))));
        }
        // The version is set after the tables are created.
        execOrFail(db, QStringLiteral("PRAGMA user_version = %1").arg(version));
    });
}
