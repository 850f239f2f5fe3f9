/*
 * Maps SQLite result codes to owner-facing faults: the constructor classifies the native code and,
 * for a known fault, replaces the driver's text with ownerMessage() while keeping it as detail;
 * withFault() builds an error with given words and the fault's code; what() serves a UTF-8 copy
 * kept in a member so its pointer lives as long as the error.
 */
#include "data/database/database_error.h"

#include <sqlite3.h>

DatabaseError::DatabaseError(QString message, QString nativeCode)
    : message_(std::move(message))
    , nativeCode_(std::move(nativeCode))
    , detail_(message_)
    , fault_(faultOf(nativeCode_))
{
    // For example code "13" (SQLITE_FULL) makes message() the disk-full text, while detail() still
    // holds the driver's words.
    if (fault_ != Fault::none)
        message_ = ownerMessage(fault_);
    // Rebuilt whenever message_ changes, since what() returns a pointer into it.
    utf8_ = message_.toUtf8();
}

DatabaseError DatabaseError::withFault(QString message, Fault fault)
{
    // The empty message passes through the constructor, which sets fault_ from codeOf(fault);
    // message_ is then overwritten with the given words, so no owner text replaces them.
    DatabaseError error(QString(), codeOf(fault));
    error.message_ = std::move(message);
    error.utf8_ = error.message_.toUtf8();
    return error;
}

DatabaseError::Fault DatabaseError::faultOf(const QString& nativeCode)
{
    bool ok = false;
    const int code = nativeCode.toInt(&ok);
    // Text that is not an integer, an empty code included, gives Fault::none.
    return ok ? faultOf(code) : Fault::none;
}

DatabaseError::Fault DatabaseError::faultOf(int sqliteCode)
{
    // An extended code keeps its primary code in the low byte.
    switch (sqliteCode & 0xff) {
    case SQLITE_READONLY:
        return Fault::readOnly;
    case SQLITE_FULL:
        return Fault::diskFull;
    case SQLITE_CANTOPEN:
        return Fault::cannotOpen;
    case SQLITE_CORRUPT:
    case SQLITE_NOTADB:
        return Fault::damaged;
    case SQLITE_IOERR:
        return Fault::diskError;
    default:
        return Fault::none;
    }
}

QString DatabaseError::ownerMessage(Fault fault)
{
    switch (fault) {
    case Fault::readOnly:
        return QStringLiteral("The shop's file cannot be written: it is read-only. Let your user write to the "
                              "file and its folder, then try again.");
    case Fault::diskFull:
        return QStringLiteral("The disk is full: nothing was saved. Free some space on the disk, then try again.");
    case Fault::cannotOpen:
        return QStringLiteral("The shop's file cannot be opened: Kestova may not read it, or not write beside it "
                              "in its folder. Let your user read and write the file and its folder, then try again.");
    case Fault::damaged:
        return QStringLiteral("The shop's file is damaged. Kestova writes nothing more to it, so that nothing more "
                              "is lost. Restore from a backup to go on.");
    case Fault::diskError:
        return QStringLiteral("The shop's file could not be read or written: the disk reported an error. Check "
                              "that the disk is connected and working, then try again.");
    case Fault::none:
        break;
    }
    return {};
}

bool DatabaseError::isOwnerMessage(const QString& text)
{
    for (Fault fault : {Fault::readOnly, Fault::diskFull, Fault::cannotOpen, Fault::damaged, Fault::diskError}) {
        // An owner message with more text after it, such as a file name on a new line, still
        // matches.
        if (text.startsWith(ownerMessage(fault)))
            return true;
    }
    return false;
}

QString DatabaseError::codeOf(Fault fault)
{
    switch (fault) {
    case Fault::readOnly:
        return QString::number(SQLITE_READONLY);
    case Fault::diskFull:
        return QString::number(SQLITE_FULL);
    case Fault::cannotOpen:
        return QString::number(SQLITE_CANTOPEN);
    case Fault::damaged:
        return QString::number(SQLITE_CORRUPT);
    case Fault::diskError:
        return QString::number(SQLITE_IOERR);
    case Fault::none:
        break;
    }
    return {};
}

QString DatabaseError::message() const
{
    return message_;
}

const char* DatabaseError::what() const noexcept
{
    return utf8_.constData();
}
