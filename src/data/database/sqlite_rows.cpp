/*
 * Steps one prepared SQLite statement on the connection's raw handle and reads the current row's
 * columns directly, or all of them as QVariants. The constructor prepares and binds, next() steps
 * and counts rows, and readings hold until the next step. A column asked to share keeps a hash
 * table of pairs of recent QStrings, which grows with the rows stepped for a many column. Repeated
 * text is thus decoded once and then shared.
 */
#include "data/database/sqlite_rows.h"

#include "data/database/database_error.h"
#include "data/database/sql.h"

#include <QHash>
#include <sqlite3.h>

#include <algorithm>
#include <cstring>
#include <utility>


SqliteRows::SqliteRows(QSqlDatabase& db, const QString& text, const QVariantList& values)
    : handle(Sql::handleOf(db))
{
    const QByteArray sql = text.toUtf8();
    if (const int rc = sqlite3_prepare_v2(handle, sql.constData(), int(sql.size()), &statement, nullptr);
        rc != SQLITE_OK)
        throw DatabaseError(QString::fromUtf8(sqlite3_errmsg(handle)), QString::number(rc));
    // SQLite numbers parameters from 1. Integers of either width bind as int64 and doubles as
    // reals; any other type (a bool, a date) binds as the UTF-8 of its toString().
    for (int i = 0; i < values.size(); ++i) {
        const QVariant& value = values[i];
        int rc = SQLITE_OK;
        if (value.isNull()) {
            rc = sqlite3_bind_null(statement, i + 1);
        } else if (value.typeId() == QMetaType::Double) {
            rc = sqlite3_bind_double(statement, i + 1, value.toDouble());
        } else if (value.typeId() == QMetaType::Int || value.typeId() == QMetaType::LongLong) {
            rc = sqlite3_bind_int64(statement, i + 1, value.toLongLong());
        } else {
            const QByteArray bytes = value.toString().toUtf8();
            // SQLITE_TRANSIENT makes SQLite copy the bytes, since `bytes` dies at the end of this
            // pass.
            rc = sqlite3_bind_text(statement, i + 1, bytes.constData(), int(bytes.size()), SQLITE_TRANSIENT);
        }
        if (rc != SQLITE_OK) {
            const QString message = QString::fromUtf8(sqlite3_errmsg(handle));
            // The destructor does not run for a constructor that throws, so the statement is
            // finalized here.
            sqlite3_finalize(statement);
            throw DatabaseError(message, QString::number(rc));
        }
    }
    columns = sqlite3_column_count(statement);
    recent.resize(columns);
    recentLimit.resize(columns);
}

SqliteRows::~SqliteRows()
{
    sqlite3_finalize(statement);
}

namespace {

// Pairs of slots: 256 texts for a column of few kinds, 16,384 for one of many.
constexpr std::size_t smallTable = 1 << 7;
constexpr std::size_t largeTable = 1 << 13;

} // namespace

bool SqliteRows::sameText(const QString& text, QByteArrayView utf8)
{
    // Each UTF-16 unit takes at least one UTF-8 byte, so fewer bytes than units can never match;
    // more bytes mean non-ASCII text, which is compared by decoding.
    if (text.size() != utf8.size())
        return utf8.size() > text.size() && text == QString::fromUtf8(utf8); // not plain ASCII
    const char16_t* units = reinterpret_cast<const char16_t*>(text.constData());
    // With equal lengths, plain ASCII compares unit against byte; the first byte of 0x80 or above
    // falls back to a full decode.
    for (qsizetype i = 0; i < utf8.size(); ++i) {
        const auto byte = static_cast<unsigned char>(utf8[i]);
        if (byte >= 0x80)
            return text == QString::fromUtf8(utf8);
        if (units[i] != byte)
            return false;
    }
    return true;
}

void SqliteRows::shareRepeatedTexts(int column, Variety variety)
{
    recent[column].resize(smallTable);
    recentLimit[column] = variety == Variety::many ? largeTable : smallTable;
}

// The slot of a pair that holds the stored text, moved first; else the pair's older slot, moved
// first and emptied. Two texts of one hash (ten thousand product ids in 16,384 slots) so do not
// push each other out on every row.
SqliteRows::Recent& SqliteRows::recentFor(int column, QByteArrayView stored, std::size_t hash)
{
    std::vector<Pair>& table = recent[column];
    // The table grows fourfold once the rows stepped pass twice its pairs: 128 pairs become 512
    // after 256 rows, 2,048 after 1,024, and the 8,192 limit after 4,096.
    if (table.size() * 2 < stepped && table.size() < recentLimit[column])
        grow(table, std::min(table.size() * 4, recentLimit[column]));
    Recent* ways = table[hash & (table.size() - 1)].ways;
    if (ways[0].hash == hash && !ways[0].text.isNull() && sameText(ways[0].text, stored))
        return ways[0];
    if (ways[1].hash == hash && !ways[1].text.isNull() && sameText(ways[1].text, stored)) {
        std::swap(ways[0], ways[1]);
        return ways[0];
    }
    // A miss pushes out the older text and hands back an empty slot carrying the hash, for the
    // caller to fill.
    ways[1] = std::move(ways[0]);
    ways[0] = Recent { QString(), hash };
    return ways[0];
}

// A larger table keeping the texts already held, each in its pair of the new size.
void SqliteRows::grow(std::vector<Pair>& table, std::size_t size)
{
    std::vector<Pair> larger(size);
    for (Pair& pair : table) {
        for (Recent& slot : pair.ways) {
            if (slot.text.isNull())
                continue;
            Recent* ways = larger[slot.hash & (size - 1)].ways;
            // The text takes the first free slot of its new pair; when both slots are taken it is
            // left out and is decoded again when next read.
            Recent& moved = ways[0].text.isNull() ? ways[0] : ways[1];
            if (moved.text.isNull())
                moved = std::move(slot);
        }
    }
    table.swap(larger);
}

void SqliteRows::shareText(int column, QByteArrayView stored, const QString& text)
{
    if (recent[column].empty() || stored.isEmpty())
        return;
    recentFor(column, stored, qHash(stored)).text = text;
}

QString SqliteRows::shared(int column, QByteArrayView stored)
{
    Recent& slot = recentFor(column, stored, qHash(stored));
    // A null text marks a slot just handed out by a miss: it is decoded once here, then shared by
    // every later row with the same bytes.
    if (slot.text.isNull())
        slot.text = QString::fromUtf8(stored);
    return slot.text;
}

bool SqliteRows::next()
{
    const int rc = sqlite3_step(statement);
    if (rc == SQLITE_ROW) {
        ++stepped;
        return true;
    }
    if (rc == SQLITE_DONE)
        return false;
    throw DatabaseError(QString::fromUtf8(sqlite3_errmsg(handle)), QString::number(rc));
}

int SqliteRows::type(int column) const
{
    return sqlite3_column_type(statement, column);
}

double SqliteRows::number(int column) const
{
    return sqlite3_column_double(statement, column);
}

QByteArrayView SqliteRows::bytes(int column) const
{
    // The text is taken before its size: sqlite3_column_text converts the value to UTF-8, and the
    // size asked after it is that form's. A NULL gives no pointer and an empty view.
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, column));
    return QByteArrayView(text, text ? sqlite3_column_bytes(statement, column) : 0);
}

qsizetype SqliteRows::byteCount(int column) const
{
    return sqlite3_column_bytes(statement, column);
}

QString SqliteRows::text(int column)
{
    const QByteArrayView stored = bytes(column);
    if (!recent[column].empty() && !stored.isEmpty())
        return shared(column, stored);
    return QString::fromUtf8(stored);
}

void SqliteRows::read(QVariant* values)
{
    for (int c = 0; c < columns; ++c) {
        switch (type(c)) {
        case SQLITE_INTEGER:
            values[c] = QVariant(qlonglong(sqlite3_column_int64(statement, c)));
            break;
        case SQLITE_FLOAT:
            values[c] = QVariant(number(c));
            break;
        case SQLITE_NULL:
            values[c] = QVariant();
            break;
        case SQLITE_BLOB:
            values[c] = QVariant(QByteArray(static_cast<const char*>(sqlite3_column_blob(statement, c)),
                                            sqlite3_column_bytes(statement, c)));
            break;
        // SQLITE_TEXT lands here and goes through text(), so shared columns reuse their QStrings.
        default:
            values[c] = QVariant(text(c));
        }
    }
}
