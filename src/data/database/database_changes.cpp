/*
 * Accumulates per-table rowid sets of written and removed rows, collapsing a table to a
 * whole-table mark once it holds keptRowsPerTable rowids; writtenRows() and removedRows() answer
 * only when a table's changes are all of one kind, and add() merges batches under the same cap.
 */
#include "data/database/database_changes.h"

DatabaseChanges DatabaseChanges::everything()
{
    DatabaseChanges all;
    all.everything_ = true;
    return all;
}

bool DatabaseChanges::touches(QStringView table) const
{
    return everything_ || tables_.contains(table.toString());
}

bool DatabaseChanges::touchesAny(std::initializer_list<QStringView> tables) const
{
    for (QStringView table : tables) {
        if (touches(table))
            return true;
    }
    return false;
}

std::optional<QList<qint64>> DatabaseChanges::writtenRows(QStringView table) const
{
    if (everything_)
        return std::nullopt;
    const auto found = tables_.constFind(table.toString());
    // A table with no changes yields an empty list rather than nothing, since nothing tells the
    // reader to read the table whole.
    if (found == tables_.constEnd())
        return QList<qint64>{};
    if (found->wholeTable || !found->removed.isEmpty())
        return std::nullopt;
    return QList<qint64>(found->rows.cbegin(), found->rows.cend());
}

std::optional<QList<qint64>> DatabaseChanges::removedRows(QStringView table) const
{
    if (everything_)
        return std::nullopt;
    const auto found = tables_.constFind(table.toString());
    if (found == tables_.constEnd())
        return QList<qint64>{};
    if (found->wholeTable || !found->rows.isEmpty())
        return std::nullopt;
    return QList<qint64>(found->removed.cbegin(), found->removed.cend());
}

QStringList DatabaseChanges::tables() const
{
    return tables_.keys();
}

void DatabaseChanges::recordWrite(const QString& table, qint64 rowid, bool removed)
{
    TableChanges& changes = tables_[table];
    if (changes.wholeTable)
        return;
    // The cap is checked before inserting, so a table keeps up to keptRowsPerTable rowids and the
    // next write, even a duplicate rowid, switches it to whole-table.
    if (changes.count() >= keptRowsPerTable) {
        changes.wholeTable = true;
        changes.rows.clear();
        changes.removed.clear();
        return;
    }
    if (removed)
        changes.removed.insert(rowid);
    else
        changes.rows.insert(rowid);
}

void DatabaseChanges::add(const DatabaseChanges& other)
{
    everything_ = everything_ || other.everything_;
    for (auto it = other.tables_.cbegin(); it != other.tables_.cend(); ++it) {
        TableChanges& mine = tables_[it.key()];
        if (mine.wholeTable)
            continue;
        // Unlike recordWrite, the merged count may reach exactly keptRowsPerTable; shared rowids
        // are counted twice, so sets of 200 and 100 make the table whole even when they overlap.
        if (it->wholeTable || mine.count() + it->count() > keptRowsPerTable) {
            mine.wholeTable = true;
            mine.rows.clear();
            mine.removed.clear();
        } else {
            mine.rows.unite(it->rows);
            mine.removed.unite(it->removed);
        }
    }
}

void DatabaseChanges::clear()
{
    everything_ = false;
    tables_.clear();
}
