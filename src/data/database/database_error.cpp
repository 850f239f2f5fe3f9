#include "data/database/database_error.h"

DatabaseError::DatabaseError(QString message)
    : message_(std::move(message))
    , utf8_(message_.toUtf8())
{
}

QString DatabaseError::message() const
{
    return message_;
}

const char* DatabaseError::what() const noexcept
{
    return utf8_.constData();
}
