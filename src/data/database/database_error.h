#pragma once

#include <QByteArray>
#include <QException>
#include <QString>

// A failed database or repository operation. Carries the driver's text (or our own message)
// and travels to the caller through QFuture.
class DatabaseError : public QException {
public:
    // What about the shop's file made an operation fail, when the owner can do something about it.
    enum class Fault { none, readOnly, diskFull, cannotOpen, damaged, diskError };

    // nativeCode: the driver's code for the failure (SQLite's result code), when it gave one. A
    // code that says the file itself is at fault (read-only, full, damaged...) replaces the
    // driver's text with the owner's words (ownerMessage()); the driver's text stays as detail().
    explicit DatabaseError(QString message, QString nativeCode = {});
    // Our own words for a fault, kept as given.
    static DatabaseError withFault(QString message, Fault fault);

    QString message() const;
    QString nativeCode() const { return nativeCode_; }
    // The driver's own text, for the log.
    QString detail() const { return detail_; }
    Fault fault() const { return fault_; }
    // SQLite's SQLITE_FULL: the disk (or the file's size limit) has no room for the write.
    bool isDiskFull() const { return fault_ == Fault::diskFull; }
    // SQLITE_CORRUPT or SQLITE_NOTADB: nothing more may be written to the file.
    bool isDamaged() const { return fault_ == Fault::damaged; }
    const char* what() const noexcept override;

    void raise() const override { throw *this; }
    DatabaseError* clone() const override { return new DatabaseError(*this); }

    // The fault an SQLite result code (primary or extended, as text or number) stands for.
    static Fault faultOf(const QString& nativeCode);
    static Fault faultOf(int sqliteCode);
    // What the owner is told of a fault: what is wrong and what to do.
    static QString ownerMessage(Fault fault);
    // Whether a failure's text begins with the owner's words for a fault (it needs no prefix).
    static bool isOwnerMessage(const QString& text);
    // The SQLite result code a fault is thrown with, as the driver gives it.
    static QString codeOf(Fault fault);

private:
    QString message_;
    QString nativeCode_;
    QString detail_;
    Fault fault_ = Fault::none;
    QByteArray utf8_;
};
