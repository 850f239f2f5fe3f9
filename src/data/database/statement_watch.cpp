#include "data/database/statement_watch.h"

#include "data/database/sql.h"

#include <sqlite3.h>

namespace {

// About a millisecond of SQLite's work between looks at the clock.
constexpr int stepsBetweenLooks = 10000;

} // namespace

StatementWatch::StatementWatch(QSqlDatabase& db, std::function<bool()> poll, int intervalMs)
    : handle_(Sql::handleOf(db))
    , poll_(std::move(poll))
    , intervalMs_(intervalMs)
{
    sinceLast_.start();
    sqlite3_progress_handler(handle_, stepsBetweenLooks, &StatementWatch::onSteps, this);
}

StatementWatch::~StatementWatch()
{
    sqlite3_progress_handler(handle_, 0, nullptr, nullptr);
}

int StatementWatch::onSteps(void* self)
{
    auto* watch = static_cast<StatementWatch*>(self);
    if (watch->sinceLast_.elapsed() < watch->intervalMs_)
        return 0;
    watch->sinceLast_.restart();
    try {
        return watch->poll_() ? 1 : 0;
    } catch (...) {
        return 1; // nothing may unwind through SQLite
    }
}
