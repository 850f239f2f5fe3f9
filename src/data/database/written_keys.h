#pragma once

#include <QByteArray>
#include <QSqlDatabase>
#include <QString>
#include <utility>
#include <vector>

class DatabaseChanges;
struct sqlite3;

// Reads, as each row of a keyed table is written, the values of its keyed columns (see
// DatabaseChanges::keyedColumns()) before and after the write, and hands them to the changes of
// the open transaction. It rides SQLite's preupdate hook, which the update hook's rowids cannot
// replace: a new row's rowid says nothing of the party whose page shows it.
class WrittenKeys {
public:
    // From now on, for the connection as opened now (its columns read once, after creation and
    // upgrade); this and `into` outlive the connection.
    void watch(QSqlDatabase& db, DatabaseChanges* into);

private:
    struct Table {
        QByteArray name;
        QString table;
        std::vector<std::pair<int, QString>> columns; // index in the row, name
    };
    static void changing(void* self, sqlite3* handle, int operation, const char* database, const char* table,
                         long long oldRowid, long long newRowid);
    const Table* find(const char* table);

    std::vector<Table> tables_;
    const Table* last_ = nullptr;
    DatabaseChanges* into_ = nullptr;
};
