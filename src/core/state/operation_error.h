#pragma once

#include <QByteArray>
#include <QException>
#include <QString>
#include <exception>

// A failed asynchronous step that did not come from the database: a load that was cancelled,
// a preferences store that refused a write.
class OperationError : public QException {
public:
    explicit OperationError(QString message);

    QString message() const;
    const char* what() const noexcept override;

    void raise() const override { throw *this; }
    OperationError* clone() const override { return new OperationError(*this); }

private:
    QString message_;
    QByteArray utf8_;
};

// The text shown for a caught failure: the exception's message (a database error's driver text).
// Unwraps QUnhandledException; an exception that is no std::exception gives "Unknown error".
QString errorMessage(const std::exception_ptr& error);
