#pragma once

#include <QByteArray>
#include <QHash>
#include <QSqlDatabase>
#include <QString>
#include <QVariant>
#include <QVariantList>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

// Steps a SELECT on the connection's own SQLite handle, for list loads of many rows, where
// QSqlQuery's per-value conversions (UTF-16 copies of every text, a cached QVariant per value)
// cost more than the query itself. Values come out as QSqlQuery gives them: text as QString,
// integers as qlonglong, reals as double, NULL as a null QVariant. Runs on the database thread.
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

    // The column is left out of read() (its value stays null): the caller takes it from text().
    void skipColumn(int column);

    // Moves to the next row; false after the last. Throws DatabaseError when stepping fails.
    bool next();
    // Reads every column of the current row into values[0 .. column count).
    void read(QVariant* values);
    int columnCount() const { return columns; }
    // The current row's value of a column as stored UTF-8, valid until the next step.
    QByteArrayView text(int column);

private:
    // A recent text with its stored bytes beside it, so that a hit costs one visit to memory.
    struct Recent {
        static constexpr int capacity = 60;
        QString text;
        int size = -1;
        char bytes[capacity];
    };
    QString shared(int column, const char* text, int size);
    void grow(std::vector<Recent>& table, std::size_t size);

    sqlite3* handle = nullptr;
    sqlite3_stmt* statement = nullptr;
    int columns = 0;
    std::vector<std::vector<Recent>> recent; // per column; empty: not shared, else a power of two
    std::vector<std::size_t> recentLimit; // per column: the size its table may grow to
    std::size_t stepped = 0; // rows stepped so far
    std::vector<bool> skipped;
};
