/*
 * Prepares a database file from elsewhere before the program writes to it. disarm switches off
 * triggers, views and untrusted schema functions on the connection, and foreignObjects names every
 * schema entry the program would not make itself. dropDerived removes what the program rebuilds
 * (indexes, triggers, kept-sum tables, planner statistics), and upgrade runs the schema steps up
 * to the current version. Both writing steps run in their own transaction, roll back on any
 * exception and rethrow it.
 */
#include "data/database/restored_schema.h"

#include "data/database/database_error.h"
#include "data/database/database_schema.h"
#include "data/database/kept_figures.h"
#include "data/database/kept_party_sums.h"
#include "data/database/kept_report_sums.h"
#include "data/database/sql.h"

#include <QSqlQuery>
#include <sqlite3.h>

namespace {

// The tables and triggers of the kept sums, from all three kept-sum modules; foreignObjects and
// dropDerived both go by this one list.
QStringList keptObjectNames()
{
    return KeptFigures::objectNames() + KeptReportSums::objectNames() + KeptPartySums::objectNames();
}

bool listed(const QStringList& names, const QString& name)
{
    return names.contains(name, Qt::CaseInsensitive); // as SQLite compares names
}

// SQLite's own statistics for the query planner (ANALYZE): data, no code, and made again by
// ANALYZE whenever wanted.
bool plannerStatistics(const QString& name)
{
    return name.startsWith(QLatin1String("sqlite_stat"), Qt::CaseInsensitive);
}

QString quotedName(QString name)
{
    // Doubles each inner quote and wraps the whole, so a name such as a"b becomes "a""b" and DROP
    // reads it as one identifier.
    return QLatin1Char('"') + name.replace(QLatin1Char('"'), QStringLiteral("\"\"")) + QLatin1Char('"');
}

} // namespace

namespace RestoredSchema {

void disarm(QSqlDatabase& db)
{
    sqlite3* handle = Sql::handleOf(db);
    int off = 0;
    // Each call passes 0 to switch its feature off; the first refusal skips the later calls and
    // throws, so no connection goes on half disarmed.
    if (sqlite3_db_config(handle, SQLITE_DBCONFIG_ENABLE_TRIGGER, 0, &off) != SQLITE_OK
        || sqlite3_db_config(handle, SQLITE_DBCONFIG_ENABLE_VIEW, 0, &off) != SQLITE_OK
        || sqlite3_db_config(handle, SQLITE_DBCONFIG_TRUSTED_SCHEMA, 0, &off) != SQLITE_OK)
        throw DatabaseError(QStringLiteral("Cannot keep the file's triggers from running"));
}

QStringList foreignObjects(QSqlDatabase& db)
{
    const QStringList kept = keptObjectNames();
    const QStringList tables = DatabaseSchema::tableNames() + kept;
    QStringList foreign;
    QSqlQuery objects = Sql::exec(db, QStringLiteral("SELECT type, name, sql FROM sqlite_master"));
    while (objects.next()) {
        const QString type = objects.value(0).toString();
        const QString name = objects.value(1).toString();
        // A table counts as own only when it is listed and its SQL starts with CREATE TABLE:
        // "CREATE VIRTUAL TABLE customers …" fails the test and is reported as foreign.
        const bool own = (type == QLatin1String("index"))
            || (type == QLatin1String("trigger") && listed(kept, name))
            || (type == QLatin1String("table") && plannerStatistics(name))
            // A virtual table runs a module's code on every read.
            || (type == QLatin1String("table") && listed(tables, name)
                && objects.value(2).toString().startsWith(QLatin1String("CREATE TABLE"), Qt::CaseInsensitive));
        if (!own)
            foreign << QStringLiteral("%1 %2").arg(type, name);
    }
    return foreign;
}

void dropDerived(QSqlDatabase& db)
{
    // IMMEDIATE takes the write lock before the schema is read, so the list of drops cannot go
    // stale before they run.
    Sql::exec(db, QStringLiteral("BEGIN IMMEDIATE"));
    try {
        // Automatic indexes (no SQL of their own) belong to their tables' constraints and stay.
        QSqlQuery derived = Sql::exec(db, QStringLiteral("SELECT type, name FROM sqlite_master "
                                                         "WHERE type IN ('trigger', 'index') AND sql IS NOT NULL"));
        QList<QPair<QString, QString>> drops;
        while (derived.next())
            drops.append({derived.value(0).toString(), derived.value(1).toString()});
        derived.finish(); // an open read of the schema would block the drops
        for (const auto& [type, name] : drops)
            Sql::exec(db, QStringLiteral("DROP %1 IF EXISTS %2")
                              .arg(type == QLatin1String("trigger") ? QStringLiteral("TRIGGER") : QStringLiteral("INDEX"),
                                   quotedName(name)));
        QSqlQuery tables = Sql::exec(db, QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'table'"));
        QStringList keptTables;
        const QStringList kept = keptObjectNames();
        while (tables.next()) {
            // Only kept-sum and sqlite_stat tables are gathered; the program's own tables and
            // their rows stay.
            if (listed(kept, tables.value(0).toString()) || plannerStatistics(tables.value(0).toString()))
                keptTables << tables.value(0).toString();
        }
        // Released before the drops for the same reason as the read of triggers and indexes.
        tables.finish();
        for (const QString& name : keptTables)
            Sql::exec(db, QStringLiteral("DROP TABLE %1").arg(quotedName(name)));
        Sql::exec(db, QStringLiteral("COMMIT"));
    } catch (...) {
        // The rollback's own result is ignored so that the first error is the one rethrown.
        QSqlQuery(db).exec(QStringLiteral("ROLLBACK"));
        throw;
    }
}

void upgrade(QSqlDatabase& db, int fromVersion)
{
    Sql::exec(db, QStringLiteral("BEGIN EXCLUSIVE"));
    try {
        DatabaseSchema::upgrade(db, fromVersion);
        // Set inside the same transaction: a rollback leaves the old version number with the old
        // schema, so the upgrade can be tried again from fromVersion.
        DatabaseSchema::setUserVersion(db, DatabaseSchema::currentVersion);
        Sql::exec(db, QStringLiteral("COMMIT"));
    } catch (...) {
        QSqlQuery(db).exec(QStringLiteral("ROLLBACK"));
        throw;
    }
}

} // namespace RestoredSchema
