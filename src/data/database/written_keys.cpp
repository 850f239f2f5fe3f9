/*
 * Uses SQLite's preupdate hook to pass the old and new values of the keyed columns of each row
 * written to DatabaseChanges. watch() finds each keyed column's position in its table, groups the
 * columns per table, and then installs the hook. changing() runs inside each insert, update and
 * delete on the main database. It looks the table up and records, per column, the old value unless
 * inserting and the new value unless deleting.
 */
#include "data/database/written_keys.h"

#include "data/database/database_changes.h"
#include "data/database/sql.h"

#include <QSqlQuery>
#include <algorithm>
#include <cstring>
#include <sqlite3.h>

void WrittenKeys::watch(QSqlDatabase& db, DatabaseChanges* into)
{
    tables_.clear();
    // last_ points into tables_, which is rebuilt here.
    last_ = nullptr;
    into_ = into;
    for (const DatabaseChanges::KeyedColumn& keyed : DatabaseChanges::keyedColumns()) {
        const QString table = QString::fromLatin1(keyed.table);
        QSqlQuery columns = Sql::exec(db, QStringLiteral("SELECT cid FROM pragma_table_info(?) WHERE name = ?"),
                                      { table, QString::fromLatin1(keyed.column) });
        // A file without the column leaves its table's values unkept: its readers read again.
        if (!columns.next())
            continue;
        auto at = std::find_if(tables_.begin(), tables_.end(), [&](const Table& t) { return t.table == table; });
        if (at == tables_.end())
            at = tables_.insert(tables_.end(), Table { QByteArray(keyed.table), table, {} });
        // cid is the column's position in the row, the index the preupdate reads take.
        at->columns.emplace_back(columns.value(0).toInt(), QString::fromLatin1(keyed.column));
    }
    // SQLite keeps one preupdate hook per connection; this one replaces any set before.
    sqlite3_preupdate_hook(Sql::handleOf(db), &WrittenKeys::changing, this);
}

const WrittenKeys::Table* WrittenKeys::find(const char* table)
{
    // A bulk write to one table finds it once.
    if (last_ && std::strcmp(last_->name.constData(), table) == 0)
        return last_;
    // The list holds one entry per keyed table found in the file.
    for (const Table& t : tables_) {
        if (std::strcmp(t.name.constData(), table) == 0)
            return last_ = &t;
    }
    return nullptr;
}

void WrittenKeys::changing(void* self, sqlite3* handle, int operation, const char* database, const char* table,
                           long long, long long)
{
    auto* keys = static_cast<WrittenKeys*>(self);
    // An attached file (a restore's staged copy) is nothing a reader shows.
    if (!keys->into_ || std::strcmp(database, "main") != 0)
        return;
    const Table* keyed = keys->find(table);
    if (!keyed)
        return;
    // A value that cannot be read leaves the column's values unkept.
    const auto record = [&](int read, sqlite3_value* value, const QString& column) {
        if (read != SQLITE_OK) {
            keys->into_->recordKey(keyed->table, column, std::nullopt);
            return;
        }
        // A NULL value gives a null QString, which is distinct from nullopt.
        const auto* text = reinterpret_cast<const char*>(value ? sqlite3_value_text(value) : nullptr);
        keys->into_->recordKey(keyed->table, column,
                               text ? QString::fromUtf8(text, sqlite3_value_bytes(value)) : QString());
    };
    for (const auto& [index, column] : keyed->columns) {
        sqlite3_value* value = nullptr;
        // An update records both values, the key the row leaves and the key it takes; an insert
        // has only a new row and a delete only an old one.
        if (operation != SQLITE_INSERT) {
            const int read = sqlite3_preupdate_old(handle, index, &value);
            record(read, value, column);
        }
        if (operation != SQLITE_DELETE) {
            const int read = sqlite3_preupdate_new(handle, index, &value);
            record(read, value, column);
        }
    }
}
