#pragma once

#include "core/utils/money.h"

#include <QDateTime>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVariantMap>
#include <optional>
#include <span>
#include <utility>

#include "data/database/stored_numbers.h"
#include "data/models/unreadable.h"

class SqliteRows;

// Reads the values of one stored row by position, with the rules every record shares:
// a missing or NULL optional value takes its fallback, a missing or NULL required value,
// a value of the wrong kind (a non-finite number among them) or an unreadable time throws
// DatabaseError naming the column; or, when the reader marks, reads as empty (0, '', an invalid
// time or date, an optional value's fallback) and names the column in unreadableColumns().
// Records list their columns once; fromMap lines a map up against that list, and the
// repositories' list loads read the statement's current row in the same order.
class RowReader {
public:
    // What time() makes of a value that is no readable time ("2025-02-31T10:00:00.000" in a
    // restored or hand-edited file): a failure, or, for lists that show every row they can, an
    // invalid QDateTime that the row is shown with.
    enum class UnreadableTimes { fail, readAsInvalid };

    RowReader(const QVariant* values, const QStringList& columns, Unreadable unreadable = Unreadable::fail);
    // The current row of a statement, read straight from SQLite without a QVariant per value;
    // each value reads as SqliteRows::read() would give it.
    RowReader(SqliteRows& rows, const QStringList& columns, UnreadableTimes unreadableTimes = UnreadableTimes::fail);
    RowReader(SqliteRows& rows, const QStringList& columns, Unreadable unreadable);

    // The values of `columns` taken from a row map (a missing key reads as NULL).
    static QList<QVariant> valuesOf(const QVariantMap& row, const QStringList& columns);

    // Text bound as a parameter is NULL when the QString is null; stored rows hold '' instead.
    // Every text on its way to the file passes here, and loses its control characters.
    static QString stored(const QString& text);
    static QVariantMap withEmptyTexts(QVariantMap row);
    // The text without control characters other than line breaks and tabs; a carriage return
    // becomes a line break ("\r\n" one).
    static QString withoutControls(const QString& text);

    QString text(int column) const;
    QString optionalText(int column, const QString& fallback = {}) const;
    // The text, or a null QString for a value that is not text (NULL, a number); never fails.
    QString looseText(int column) const;
    // The least value a column's stored form holds (StoredNumbers holds the tables the SQL
    // predicates share).
    using Least = StoredLeast;
    // A number: an integer or a real within ±Money::maxAmount, the bound of every stored number
    // (a quantity or a stock beyond it would carry its product into figures no paise hold), and
    // not below `least`; anything else is unreadable like an infinity.
    double number(int column, Least least = Least::any) const;
    double optionalNumber(int column, double fallback = 0.0, Least least = Least::any) const;
    // A money amount: a number, as stored amounts are.
    double amount(int column, Least least = Least::any) const { return number(column, least); }
    double optionalAmount(int column, double fallback = 0.0, Least least = Least::any) const
    {
        return optionalNumber(column, fallback, least);
    }
    // The same as paise, by Money::fromRupees (the rule the SQL reads them by).
    Money money(int column, Least least = Least::any) const { return Money::fromRupees(amount(column, least)); }
    Money optionalMoney(int column, Least least = Least::any) const
    {
        return Money::fromRupees(optionalAmount(column, 0.0, least));
    }
    // The number by the rule `rules` hold for this column (its least, and whether NULL reads as
    // 0): the rule the SQL predicates read too.
    double stored(int column, std::span<const StoredNumber> rules) const;
    // The same for a money column: its paise by Money::fromRupees, the rule the SQL reads them by.
    Money storedAmount(int column, std::span<const StoredNumber> rules) const
    {
        return Money::fromRupees(stored(column, rules));
    }
    // Whether every column `rules` name was read (none among `marked`).
    static bool readsAll(std::span<const StoredNumber> rules, const QStringList& marked);
    // A value the record does not know (a kind of document it has no name for), which it reads as
    // its fallback: a marking reader marks the column, a failing one lets it pass.
    void markFallback(int column) const;
    // True exactly when the stored integer is 1.
    bool flag(int column, bool fallback) const;
    // A flag the program stores as 0 or 1: any other stored value (text, 2) is unreadable and
    // reads as the fallback, so every reader of the row takes it the same way.
    bool storedFlag(int column, bool fallback) const;
    QDateTime time(int column) const;
    // None when missing, NULL, '' or unreadable.
    std::optional<QDateTime> optionalTime(int column) const;
    // A pure date: "yyyy-MM-dd", or the date of a stored time.
    QDate date(int column) const;
    bool isNull(int column) const;

    // The columns that could not be read since the last call, in the order they were read
    // (marking readers only; a failing one throws instead), and starts afresh: one reader reads
    // every row of a statement, and each record takes the marks of its own row.
    QStringList takeUnreadableColumns() const { return std::exchange(unreadable_, {}); }

private:
    enum class Kind { null, number, text, other };
    Kind kind(int column) const;
    double numberAt(int column) const;
    QString textAt(int column) const;
    [[noreturn]] void fail(int column, const char* problem) const;
    // Marks the column when the reader marks, else fails.
    void unreadable(int column, const char* problem) const;
    // Whether a stored number is readable: finite, within the bound and not below `least`.
    static bool isReadable(double value, Least least);

    const QVariant* values = nullptr;
    SqliteRows* rows = nullptr;
    const QStringList& columns;
    UnreadableTimes unreadableTimes = UnreadableTimes::fail;
    Unreadable mode = Unreadable::fail;
    mutable QStringList unreadable_;
};
