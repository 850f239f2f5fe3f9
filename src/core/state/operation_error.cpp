/*
 * Implements the exception for failures outside the database, and turns any caught exception into
 * the text shown for it.
 */
#include "core/state/operation_error.h"

#include <QUnhandledException>

OperationError::OperationError(QString message)
    : message_(std::move(message))
    , utf8_(message_.toUtf8())
{
}

QString OperationError::message() const
{
    return message_;
}

const char* OperationError::what() const noexcept
{
    return utf8_.constData();
}

QString errorMessage(const std::exception_ptr& error)
{
    if (!error)
        return QString();
    try {
        std::rethrow_exception(error);
    } catch (const QUnhandledException& unhandled) {
        if (unhandled.exception())
            return errorMessage(unhandled.exception());
    } catch (const std::exception& failure) {
        return QString::fromUtf8(failure.what());
    } catch (...) {
    }
    return QStringLiteral("Unknown error");
}
