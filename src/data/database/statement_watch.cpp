/*
 * Installs an SQLite progress handler for the object's life. SQLite calls it every `steps` VM
 * instructions, the timer lets `poll` run at most once per interval, and a nonzero return
 * interrupts the running statement.
 */
#include "data/database/statement_watch.h"

#include "data/database/sql.h"

#include <sqlite3.h>

StatementWatch::StatementWatch(QSqlDatabase& db, std::function<bool()> poll, Pace pace)
    : handle_(Sql::handleOf(db))
    , poll_(std::move(poll))
    , pace_(pace)
{
    sinceLast_.start();
    sqlite3_progress_handler(handle_, pace_.steps, &StatementWatch::onSteps, this);
}

StatementWatch::~StatementWatch()
{
    // Zero steps and no callback remove the handler.
    sqlite3_progress_handler(handle_, 0, nullptr, nullptr);
}

int StatementWatch::onSteps(void* self)
{
    auto* watch = static_cast<StatementWatch*>(self);
    if (watch->sinceLast_.elapsed() < watch->pace_.intervalMs)
        return 0;
    watch->sinceLast_.restart();
    try {
        return watch->poll_() ? 1 : 0;
    } catch (...) {
        return 1; // nothing may unwind through SQLite
    }
}
