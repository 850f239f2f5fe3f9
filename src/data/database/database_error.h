#pragma once

#include <QByteArray>
#include <QException>
#include <QString>

// A failed database or repository operation. Carries the driver's text (or our own message)
// and travels to the caller through QFuture.
class DatabaseError : public QException {
public:
    explicit DatabaseError(QString message);

    QString message() const;
    const char* what() const noexcept override;

    void raise() const override { throw *this; }
    DatabaseError* clone() const override { return new DatabaseError(*this); }

private:
    QString message_;
    QByteArray utf8_;
};
