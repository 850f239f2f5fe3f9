#include "data/database/savepoint.h"

#include "data/database/sql.h"

Savepoint::Savepoint(QSqlDatabase& db, QString name)
    : db_(db)
    , name_(std::move(name))
    , ownsTransaction_(!Sql::inTransaction(db))
{
    Sql::exec(db_, ownsTransaction_ ? QStringLiteral("BEGIN IMMEDIATE") : QStringLiteral("SAVEPOINT %1").arg(name_));
}

Savepoint::~Savepoint()
{
    if (released_)
        return;
    // Best effort while an exception is on its way: the original error is the one reported.
    if (ownsTransaction_) {
        QSqlQuery(db_).exec(QStringLiteral("ROLLBACK"));
        return;
    }
    QSqlQuery(db_).exec(QStringLiteral("ROLLBACK TO %1").arg(name_));
    QSqlQuery(db_).exec(QStringLiteral("RELEASE %1").arg(name_));
}

void Savepoint::release()
{
    Sql::exec(db_, ownsTransaction_ ? QStringLiteral("COMMIT") : QStringLiteral("RELEASE %1").arg(name_));
    released_ = true;
}
