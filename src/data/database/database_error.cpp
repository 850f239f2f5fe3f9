#include "data/database/database_error.h"

DatabaseError::DatabaseError(QString message, QString nativeCode)
    : message_(std::move(message))
    , nativeCode_(std::move(nativeCode))
    , utf8_(message_.toUtf8())
{
}

bool DatabaseError::isDiskFull() const
{
    // The driver gives SQLite's primary result code as text.
    return nativeCode_ == QLatin1String("13");
}

QString DatabaseError::message() const
{
    return message_;
}

const char* DatabaseError::what() const noexcept
{
    return utf8_.constData();
}
