#pragma once

#include <QHash>
#include <QList>
#include <QMetaType>
#include <QSet>
#include <QString>
#include <QStringView>
#include <initializer_list>
#include <optional>

// What one committed unit of work wrote: the tables (the triggers' writes to rowid tables
// included) and, per table, the rowids it inserted or updated and those it removed, for readers
// that patch a shown row instead of reading every row again. A restore, which replaces the file, changes everything.
class DatabaseChanges {
public:
    // Past this many rows of one table only the table is kept: its readers read it whole again.
    static constexpr int keptRowsPerTable = 256;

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

    // For the connection's hooks.
    void recordWrite(const QString& table, qint64 rowid, bool removed);
    void add(const DatabaseChanges& other);
    void clear();

private:
    struct TableChanges {
        QSet<qint64> rows; // inserted or updated
        QSet<qint64> removed;
        bool wholeTable = false; // more than keptRowsPerTable changed
        qsizetype count() const { return rows.size() + removed.size(); }
    };
    bool everything_ = false;
    QHash<QString, TableChanges> tables_;
};

Q_DECLARE_METATYPE(DatabaseChanges)
