#pragma once

#include <QElapsedTimer>
#include <QSqlDatabase>
#include <QString>
#include <functional>

struct sqlite3;

// While it lives, `poll` runs every `intervalMs` or so as the connection reads its database file,
// on the thread that reads, with the bytes read since the watch began; when it answers true the
// connection's statement is interrupted. For work a StatementWatch does not see inside: SQLite's
// integrity checks walk every b-tree within one step of its machine, where no progress handler
// runs, reading each page of the file once. Only a connection opened on databaseName(path), with
// uriOption among its connect options, is heard; on any other, attached() is false.
class ReadWatch {
public:
    static constexpr const char* uriOption = "QSQLITE_OPEN_URI";
    // The file as an SQLite URI that opens it through the counting file system.
    static QString databaseName(const QString& path);

    ReadWatch(QSqlDatabase& db, std::function<bool(qint64 bytesRead)> poll, int intervalMs = 50);
    ~ReadWatch();

    ReadWatch(const ReadWatch&) = delete;
    ReadWatch& operator=(const ReadWatch&) = delete;

    bool attached() const { return attached_; }
    qint64 bytesRead() const { return bytes_; }

    // Called by the counting file system as the file is read.
    void read(qint64 bytes);

private:
    sqlite3* handle_;
    std::function<bool(qint64)> poll_;
    int intervalMs_;
    QElapsedTimer sinceLast_;
    qint64 bytes_ = 0;
    bool attached_ = false;
};
