#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QSqlDatabase>
#include <QString>
#include <QVariant>
#include <QVariantList>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

// Steps a SELECT on the connection's own SQLite handle, for list loads of many rows, where
// QSqlQuery's per-value conversions (UTF-16 copies of every text, a cached QVariant per value)
// cost more than the query itself. Records read the current row through RowReader without a
// QVariant per value; read() gives the values as QSqlQuery does: text as QString, integers as
// qlonglong, reals as double, NULL as a null QVariant. Runs on the database thread.
class SqliteRows {
public:
    SqliteRows(QSqlDatabase& db, const QString& statement, const QVariantList& values = {});
    ~SqliteRows();
    SqliteRows(const SqliteRows&) = delete;
    SqliteRows& operator=(const SqliteRows&) = delete;

    // Texts of this column that repeat (a party's name, a product's id) mostly share one QString:
    // a table of recent texts per column, looked up by hash, without growing per row. A column of
    // few kinds of text (units) takes a small table, which stays in the processor's cache. A column
    // of many starts as small and grows with the rows stepped, so that a short read does not pay
    // for setting up and freeing the large table a long one needs.
    enum class Variety { few, many };
    void shareRepeatedTexts(int column, Variety variety = Variety::many);
    // Until it is pushed out, a shared column's value of these stored bytes reads as `text` (which
    // must be the same text): a value the caller holds already is shared instead of copied.
    void shareText(int column, QByteArrayView stored, const QString& text);

    // Moves to the next row; false after the last. Throws DatabaseError when stepping fails.
    bool next();
    // Reads every column of the current row into values[0 .. column count).
    void read(QVariant* values);
    int columnCount() const { return columns; }

    // The current row's value of a column: its SQLite type (SQLITE_INTEGER, ...), then, as that
    // type allows, the number, the text (shared where asked) or the stored UTF-8 bytes (valid
    // until the next step). Ask the type first: reading converts the value.
    int type(int column) const;
    double number(int column) const;
    QString text(int column);
    QByteArrayView bytes(int column) const;
    // The size in bytes of a text (as stored, UTF-8) or a blob, without converting the value.
    qsizetype byteCount(int column) const;

    // Whether the text reads as these UTF-8 bytes.
    static bool sameText(const QString& text, QByteArrayView utf8);

private:
    // A recent text and the hash of its stored bytes; a pair of them fills one cache line.
    struct Recent {
        QString text;
        std::size_t hash = 0;
    };
    struct alignas(64) Pair {
        Recent ways[2]; // the one used last first
    };
    Recent& recentFor(int column, QByteArrayView stored, std::size_t hash);
    QString shared(int column, QByteArrayView stored);
    void grow(std::vector<Pair>& table, std::size_t size);

    sqlite3* handle = nullptr;
    sqlite3_stmt* statement = nullptr;
    int columns = 0;
    std::vector<std::vector<Pair>> recent; // per column; empty: not shared, else a power of two
    std::vector<std::size_t> recentLimit; // per column: the number of pairs its table may grow to
    std::size_t stepped = 0; // rows stepped so far
};
