#pragma once

#include <QSqlDatabase>
#include <QString>

// Makes a group of statements atomic on its own, whether or not a caller's transaction is
// open: rolled back on destruction unless released.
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
};
