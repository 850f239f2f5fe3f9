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
    // a small table of recent texts per column, looked up by hash, without growing per row.
    void shareRepeatedTexts(int column);

    // Moves to the next row; false after the last. Throws DatabaseError when stepping fails.
    bool next();
    // Reads every column of the current row into values[0 .. column count).
    void read(QVariant* values);
    int columnCount() const { return columns; }

private:
    struct Recent {
        QByteArray bytes;
        QString text;
    };
    QString shared(int column, const char* text, int size);

    sqlite3* handle = nullptr;
    sqlite3_stmt* statement = nullptr;
    int columns = 0;
    std::vector<std::vector<Recent>> recent; // per column; empty: not shared
};
