#include "data/database/database_changes.h"

const std::vector<DatabaseChanges::KeyedColumn>& DatabaseChanges::keyedColumns()
{
    // What the pages of one record follow: a document with its lines, a party with its
    // documents, a contract or a follow-up with its comments.
    static const std::vector<KeyedColumn> columns {
        { "transactions", "id" },           { "transactions", "party_id" },
        { "transaction_items", "transaction_id" },
        { "customers", "id" },              { "vendors", "id" },
        { "amc_contracts", "id" },          { "amc_comments", "contract_id" },
        { "followups", "id" },              { "followup_comments", "followup_id" },
    };
    return columns;
}

bool DatabaseChanges::isKeyed(QStringView table, QStringView column)
{
    for (const KeyedColumn& keyed : keyedColumns()) {
        if (table == QLatin1String(keyed.table) && column == QLatin1String(keyed.column))
            return true;
    }
    return false;
}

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

std::optional<QSet<QString>> DatabaseChanges::writtenKeys(QStringView table, QStringView column) const
{
    if (everything_)
        return std::nullopt;
    const auto found = tables_.constFind(table.toString());
    if (found == tables_.constEnd())
        return QSet<QString>{};
    const auto keys = found->keys.constFind(column.toString());
    if (keys == found->keys.constEnd())
        return std::nullopt;
    return *keys;
}

bool DatabaseChanges::mayHaveWritten(QStringView table, QStringView column, const QSet<QString>& keys) const
{
    // A column whose values are never kept would read again after every write of its table.
    Q_ASSERT_X(isKeyed(table, column), "DatabaseChanges::mayHaveWritten", "the column is not keyed");
    if (!touches(table))
        return false;
    const std::optional<QSet<QString>> written = writtenKeys(table, column);
    return !written || written->intersects(keys);
}

void DatabaseChanges::TableChanges::dropKeys(const QString& column)
{
    keys.remove(column);
    keysDropped.insert(column);
}

void DatabaseChanges::recordKey(const QString& table, const QString& column, const std::optional<QString>& value)
{
    TableChanges& changes = tables_[table];
    if (changes.keysDropped.contains(column))
        return;
    QSet<QString>& values = changes.keys[column];
    if (!value || (values.size() >= keptRowsPerTable && !values.contains(*value)))
        changes.dropKeys(column);
    else
        values.insert(*value);
}

void DatabaseChanges::recordWrite(const QString& table, qint64 rowid, bool removed)
{
    TableChanges& changes = tables_[table];
    if (changes.wholeTable)
        return;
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
        const bool had = tables_.contains(it.key());
        TableChanges& mine = tables_[it.key()];
        addKeys(mine, *it, had);
        if (mine.wholeTable)
            continue;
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

void DatabaseChanges::addKeys(TableChanges& mine, const TableChanges& other, bool had)
{
    if (!had) {
        mine.keys = other.keys;
        mine.keysDropped = other.keysDropped;
        return;
    }
    // A column's values stay known only where both sides kept them.
    const QStringList columns = mine.keys.keys();
    for (const QString& column : columns) {
        const auto theirs = other.keys.constFind(column);
        if (theirs == other.keys.constEnd()) {
            mine.dropKeys(column);
            continue;
        }
        QSet<QString>& values = mine.keys[column];
        values.unite(*theirs);
        if (values.size() > keptRowsPerTable)
            mine.dropKeys(column);
    }
    for (const QString& column : other.keysDropped)
        mine.dropKeys(column);
}

void DatabaseChanges::clear()
{
    everything_ = false;
    tables_.clear();
}
