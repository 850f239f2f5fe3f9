#pragma once

#include "data/database/database_helper.h"
#include "support/wait_until.h"

#include <QCoreApplication>
#include <QFuture>

// Lets what is already on its way run: the posted events, every statement the database was given
// before now (a background no-op runs only after them), then what their continuations posted, a
// few hops deep. For checks that something did NOT happen: had it been started, it is done now.
inline bool settleQueuedWork(DatabaseHelper& db, int hops = 3)
{
    for (int hop = 0; hop < hops; ++hop) {
        QCoreApplication::processEvents();
        QFuture<void> ran = db.run([](QSqlDatabase&) {}, DatabaseHelper::Priority::background);
        if (!waitUntil([&] { return ran.isFinished(); }, 10000))
            return false;
    }
    QCoreApplication::processEvents();
    return true;
}
