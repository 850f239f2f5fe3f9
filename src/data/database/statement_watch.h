#pragma once

#include <QElapsedTimer>
#include <QSqlDatabase>
#include <functional>

struct sqlite3;

// How often a StatementWatch polls: at most every intervalMs, looking at the clock every `steps`
// of SQLite's virtual machine (about a millisecond of work for the default).
struct StatementWatchPace {
    int intervalMs = 50;
    int steps = 10000;
};

// While it lives, `poll` runs every `intervalMs` or so inside the connection's long statements
// (a VACUUM INTO, a quick_check, a copy of every row), on the thread that runs them; when it
// answers true the statement fails as interrupted. For progress taken from outside the
// statement (the size of the file it writes) and for an end asked for. The connection has one
// such handler: no other may be set while a watch lives.
class StatementWatch {
public:
    using Pace = StatementWatchPace;

    StatementWatch(QSqlDatabase& db, std::function<bool()> poll, Pace pace = {});
    ~StatementWatch();

    StatementWatch(const StatementWatch&) = delete;
    StatementWatch& operator=(const StatementWatch&) = delete;

private:
    static int onSteps(void* self);

    sqlite3* handle_;
    std::function<bool()> poll_;
    Pace pace_;
    QElapsedTimer sinceLast_;
};
