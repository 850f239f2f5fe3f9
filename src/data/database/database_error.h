#pragma once

#include <QByteArray>
#include <QException>
#include <QString>

// A failed database or repository operation. Carries the driver's text (or our own message)
// and travels to the caller through QFuture.
class DatabaseError : public QException {
public:
    // nativeCode: the driver's code for the failure (SQLite's result code), when it gave one.
    explicit DatabaseError(QString message, QString nativeCode = {});

    QString message() const;
    QString nativeCode() const { return nativeCode_; }
    // SQLite's SQLITE_FULL: the disk (or the file's size limit) has no room for the write.
    bool isDiskFull() const;
    const char* what() const noexcept override;

    void raise() const override { throw *this; }
    DatabaseError* clone() const override { return new DatabaseError(*this); }

private:
    QString message_;
    QString nativeCode_;
    QByteArray utf8_;
};
