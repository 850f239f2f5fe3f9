#pragma once

#include <QSqlDatabase>
#include <QString>

// Makes a group of statements atomic on its own, whether or not a caller's transaction is
// open: rolled back on destruction unless released. Outside a transaction it opens one with
// BEGIN IMMEDIATE, so the write lock is taken (and waited for) before the first read: a
// deferred start that reads first fails at once when another connection is writing.
class Savepoint {
public:
    Savepoint(QSqlDatabase& db, QString name);
    ~Savepoint();

    Savepoint(const Savepoint&) = delete;
    Savepoint& operator=(const Savepoint&) = delete;

    void release();

private:
    QSqlDatabase& db_;
    QString name_;
    bool released_ = false;
    bool ownsTransaction_ = false;
};
