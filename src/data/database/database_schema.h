#pragma once

#include "core/utils/clock.h"

#include <QSqlDatabase>
#include <functional>
#include <QStringList>

// Schema creation and step-by-step upgrades of the database file. Every function runs on the
// database thread and throws DatabaseError on the first failing statement; the caller owns
// the surrounding transaction.
class DatabaseSchema {
public:
    static constexpr int currentVersion = 11;

    // Creates every table of a new file and seeds the product categories.
    static void createTables(QSqlDatabase& db, const Clock& clock = systemClock());

    // Runs every upgrade step above oldVersion, in ascending order, up to currentVersion.
    static void upgrade(QSqlDatabase& db, int oldVersion);

    // The indexes the repositories' queries rely on; safe to run on every open.
    // `done` hears, after each statement, how many of the `count` have run.
    static void createIndexes(QSqlDatabase& db, const std::function<void(int done, int count)>& done = {});
    // The partial index of the documents that cannot be read (readableDocument), and its making.
    static QString unreadableDocumentsIndex();
    static void createUnreadableDocumentsIndex(QSqlDatabase& db);

    // The names of the tables of a current file, in the program's order.
    static QStringList tableNames();
    // The columns of a table of a current file, in declared order.
    static QStringList columnNames(const QString& table);

    static int userVersion(QSqlDatabase& db);
    static void setUserVersion(QSqlDatabase& db, int version);
};
