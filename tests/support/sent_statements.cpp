/*
 * Records statements by hooking SQLite's profile trace on the helper's connection while a callback
 * runs, and reads query plans through EXPLAIN QUERY PLAN.
 */
#include "support/sent_statements.h"

#include "data/database/sql.h"

#include <QMutex>
#include <QSqlQuery>
#include <sqlite3.h>

namespace {

struct SentLog {
    QMutex mutex;
    QStringList statements;
};

int recordSent(unsigned, void* context, void* statement, void*)
{
    auto* log = static_cast<SentLog*>(context);
    char* text = sqlite3_expanded_sql(static_cast<sqlite3_stmt*>(statement));
    // The trace callback runs on the database thread, and the caller reads the list afterwards, so
    // both go through this lock.
    QMutexLocker lock(&log->mutex);
    log->statements << QString::fromUtf8(text ? text : "");
    sqlite3_free(text);
    return 0;
}

} // namespace

QStringList sentStatements(DatabaseHelper& db, const std::function<void()>& work)
{
    SentLog log;
    db.runSync([&log](QSqlDatabase& d) { sqlite3_trace_v2(Sql::handleOf(d), SQLITE_TRACE_PROFILE, recordSent, &log); });
    try {
        work();
    } catch (...) {
        // The hook is removed before rethrowing because it points at the log in this stack frame.
        db.runSync([](QSqlDatabase& d) { sqlite3_trace_v2(Sql::handleOf(d), 0, nullptr, nullptr); });
        throw;
    }
    db.runSync([](QSqlDatabase& d) { sqlite3_trace_v2(Sql::handleOf(d), 0, nullptr, nullptr); });
    QMutexLocker lock(&log.mutex);
    return log.statements;
}

QStringList queryPlan(DatabaseHelper& db, const QString& statement)
{
    return db.runSync([&statement](QSqlDatabase& d) {
        QSqlQuery plan = Sql::exec(d, QStringLiteral("EXPLAIN QUERY PLAN ") + statement);
        QStringList steps;
        while (plan.next())
            steps << plan.value(3).toString();
        return steps;
    });
}
