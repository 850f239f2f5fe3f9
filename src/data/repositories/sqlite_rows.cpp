/*
 * Wraps one prepared SQLite statement for fast row reading. The constructor prepares and binds,
 * next() steps, read() converts the current row into QVariants, and text() gives a column's raw
 * UTF-8 without conversion. Columns opted in through shareRepeatedTexts keep a per-column hash
 * table of recent short texts, so a repeated value comes back as an already built QString instead
 * of a fresh decode. A table starts at 256 slots and, for Variety::many, grows fourfold while the
 * rows stepped outnumber its slots, up to 16384.
 */
#include "data/repositories/sqlite_rows.h"

#include "data/database/database_error.h"
#include "data/database/sql.h"

#include <QSqlDriver>
#include <sqlite3.h>

#include <algorithm>
#include <cstring>


SqliteRows::SqliteRows(QSqlDatabase& db, const QString& text, const QVariantList& values)
    : handle(Sql::handleOf(db))
{
    const QByteArray sql = text.toUtf8();
    // A constructor that throws runs no destructor; after a failed prepare SQLite leaves no
    // statement to finalize.
    if (sqlite3_prepare_v2(handle, sql.constData(), int(sql.size()), &statement, nullptr) != SQLITE_OK)
        throw DatabaseError(QString::fromUtf8(sqlite3_errmsg(handle)));
    for (int i = 0; i < values.size(); ++i) {
        const QVariant& value = values[i];
        int rc = SQLITE_OK;
        // SQLite parameters are 1-based, hence i + 1. A null goes in as NULL, a double as REAL, an
        // int or long long as INTEGER, and every other type as the UTF-8 of its toString().
        if (value.isNull()) {
            rc = sqlite3_bind_null(statement, i + 1);
        } else if (value.typeId() == QMetaType::Double) {
            rc = sqlite3_bind_double(statement, i + 1, value.toDouble());
        } else if (value.typeId() == QMetaType::Int || value.typeId() == QMetaType::LongLong) {
            rc = sqlite3_bind_int64(statement, i + 1, value.toLongLong());
        } else {
            const QByteArray bytes = value.toString().toUtf8();
            // SQLITE_TRANSIENT makes SQLite copy the bytes, which is needed because the array dies
            // at the end of this iteration.
            rc = sqlite3_bind_text(statement, i + 1, bytes.constData(), int(bytes.size()), SQLITE_TRANSIENT);
        }
        if (rc != SQLITE_OK) {
            const QString message = QString::fromUtf8(sqlite3_errmsg(handle));
            // The throw skips the destructor, so the statement is finalized here.
            sqlite3_finalize(statement);
            throw DatabaseError(message);
        }
    }
    columns = sqlite3_column_count(statement);
    // Each column starts with an empty table, meaning not shared, and not skipped.
    recent.resize(columns);
    recentLimit.resize(columns);
    skipped.resize(columns);
}

SqliteRows::~SqliteRows()
{
    sqlite3_finalize(statement);
}

namespace {

constexpr std::size_t smallTable = 1 << 8;
constexpr std::size_t largeTable = 1 << 14;

} // namespace

void SqliteRows::shareRepeatedTexts(int column, Variety variety)
{
    // 256 slots is a power of two, so a hash masked with size − 1 picks a slot.
    recent[column].resize(smallTable);
    // A few-variety table stays at 256 slots; a many-variety table may grow to 16384.
    recentLimit[column] = variety == Variety::many ? largeTable : smallTable;
}

// A larger table keeping the texts already held, each in its slot of the new size.
void SqliteRows::grow(std::vector<Recent>& table, std::size_t size)
{
    // A slot whose size is −1 holds nothing. Texts that land in the same new slot leave only the
    // later one, which loses a cached entry and nothing else.
    std::vector<Recent> larger(size);
    for (Recent& slot : table) {
        if (slot.size < 0)
            continue;
        Recent& moved = larger[qHash(QByteArrayView(slot.bytes, slot.size)) & (size - 1)];
        moved.text = std::move(slot.text);
        moved.size = slot.size;
        std::memcpy(moved.bytes, slot.bytes, std::size_t(slot.size));
    }
    table.swap(larger);
}

void SqliteRows::skipColumn(int column)
{
    skipped[column] = true;
}

QByteArrayView SqliteRows::text(int column)
{
    const auto* bytes = reinterpret_cast<const char*>(sqlite3_column_text(statement, column));
    // A NULL value gives a null pointer, read as an empty view.
    return QByteArrayView(bytes, bytes ? sqlite3_column_bytes(statement, column) : 0);
}

bool SqliteRows::next()
{
    const int rc = sqlite3_step(statement);
    if (rc == SQLITE_ROW) {
        // shared() uses this count to decide when a table grows.
        ++stepped;
        return true;
    }
    if (rc == SQLITE_DONE)
        return false;
    // Any other result code, such as a busy or locked database, is thrown with the connection's
    // message.
    throw DatabaseError(QString::fromUtf8(sqlite3_errmsg(handle)));
}

QString SqliteRows::shared(int column, const char* text, int size)
{
    // A text longer than the 60-byte copy in a slot is decoded every time and never cached.
    if (size > Recent::capacity)
        return QString::fromUtf8(text, size);
    const QByteArrayView bytes(text, size);
    std::vector<Recent>& table = recent[column];
    // For example, a many column after 300 steps has 256 < 300 slots and grows to 1024; past 1024
    // rows it grows to 4096, and past 4096 to 16384, where it stops.
    if (table.size() < stepped && table.size() < recentLimit[column])
        grow(table, std::min(table.size() * 4, recentLimit[column]));
    Recent& slot = table[qHash(bytes) & (table.size() - 1)];
    // A hit needs both the length and the bytes to match; otherwise this text takes over the slot
    // and evicts what was there.
    if (slot.size != size || std::memcmp(slot.bytes, text, std::size_t(size)) != 0) {
        std::memcpy(slot.bytes, text, std::size_t(size));
        slot.size = size;
        slot.text = QString::fromUtf8(bytes);
    }
    return slot.text;
}

void SqliteRows::read(QVariant* values)
{
    for (int c = 0; c < columns; ++c) {
        // The value stays null; the caller reads such a column through text().
        if (skipped[c]) {
            values[c] = QVariant();
            continue;
        }
        switch (sqlite3_column_type(statement, c)) {
        case SQLITE_INTEGER:
            values[c] = QVariant(qlonglong(sqlite3_column_int64(statement, c)));
            break;
        case SQLITE_FLOAT:
            values[c] = QVariant(sqlite3_column_double(statement, c));
            break;
        case SQLITE_NULL:
            values[c] = QVariant();
            break;
        case SQLITE_BLOB:
            values[c] = QVariant(QByteArray(static_cast<const char*>(sqlite3_column_blob(statement, c)),
                                            sqlite3_column_bytes(statement, c)));
            break;
        // This branch covers text. Its pointer is fetched before its byte count, so the count is
        // of the UTF-8 form.
        default: {
            const char* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, c));
            const int size = sqlite3_column_bytes(statement, c);
            // Empty texts bypass the table and go straight to QString::fromUtf8.
            values[c] = QVariant(!recent[c].empty() && size > 0 ? shared(c, text, size) : QString::fromUtf8(text, size));
        }
        }
    }
}
