#pragma once

#include <QHash>
#include <QList>
#include <QMetaType>
#include <QSet>
#include <QString>
#include <QStringView>
#include <initializer_list>
#include <optional>
#include <vector>

// What one committed unit of work wrote: the tables (the triggers' writes to rowid tables
// included) and, per table, the rowids it inserted or updated and those it removed, for readers
// that patch a shown row instead of reading every row again. A restore, which replaces the file, changes everything.
//
// For the columns keyedColumns() names, the values the written rows held there before and after
// each write (a document's id and party, a line's document): a page of one record, whose rows
// come and go with the records it shows, tells from them whether the commit wrote one of those.
class DatabaseChanges {
public:
    // Past this many rows of one table only the table is kept: its readers read it whole again.
    // Past as many values of one keyed column, none of them is kept.
    static constexpr int keptRowsPerTable = 256;

    struct KeyedColumn {
        const char* table;
        const char* column;
    };
    // The columns whose values the connection keeps for each write.
    static const std::vector<KeyedColumn>& keyedColumns();
    static bool isKeyed(QStringView table, QStringView column);

    static DatabaseChanges everything();

    bool isEmpty() const { return !everything_ && tables_.isEmpty(); }
    bool isEverything() const { return everything_; }
    bool touches(QStringView table) const;
    bool touchesAny(std::initializer_list<QStringView> tables) const;
    // The rowids of table inserted or updated, when every change of that table was one of those
    // and they were few; nothing when a row was removed, there were too many, or everything changed.
    std::optional<QList<qint64>> writtenRows(QStringView table) const;
    // The rowids of table removed, when every change of that table was a removal and they were
    // few; nothing otherwise (a row inserted or updated beside them, too many, everything changed).
    std::optional<QList<qint64>> removedRows(QStringView table) const;
    QStringList tables() const;
    // The values column of table held in the rows written, before and after each write (NULL
    // read as ''); none written when the table was not; nothing when they were not kept (too
    // many, a column not keyed, a connection without the hook that reads them, everything changed).
    std::optional<QSet<QString>> writtenKeys(QStringView table, QStringView column) const;
    // Whether a row of table was written that held one of keys in column, or may have been:
    // the table was written and its values there were not kept.
    bool mayHaveWritten(QStringView table, QStringView column, const QSet<QString>& keys) const;

    // For the connection's hooks.
    void recordWrite(const QString& table, qint64 rowid, bool removed);
    // Called for every write of a keyed table, before recordWrite() of that write; a value that
    // could not be read (none) leaves the column's values unkept.
    void recordKey(const QString& table, const QString& column, const std::optional<QString>& value);
    void add(const DatabaseChanges& other);
    void clear();

private:
    struct TableChanges {
        QSet<qint64> rows; // inserted or updated
        QSet<qint64> removed;
        bool wholeTable = false; // more than keptRowsPerTable changed
        // Per keyed column its values; a column absent from both was not kept.
        QHash<QString, QSet<QString>> keys;
        QSet<QString> keysDropped; // more than keptRowsPerTable values
        qsizetype count() const { return rows.size() + removed.size(); }
        void dropKeys(const QString& column);
    };
    // had: mine held the table's changes before.
    static void addKeys(TableChanges& mine, const TableChanges& other, bool had);
    bool everything_ = false;
    QHash<QString, TableChanges> tables_;
};

Q_DECLARE_METATYPE(DatabaseChanges)
