#include "data/database/restored_copy.h"

#include "data/database/database_error.h"
#include "data/database/database_schema.h"
#include "data/database/sql.h"
#include "data/database/sqlite_rows.h"
#include "data/models/amc_comment.h"
#include "data/models/amc_contract.h"
#include "data/models/app_transaction.h"
#include "data/models/business_profile.h"
#include "data/models/category.h"
#include "data/models/customer.h"
#include "data/models/expense.h"
#include "data/models/expense_category.h"
#include "data/models/followup.h"
#include "data/models/followup_comment.h"
#include "data/models/holiday.h"
#include "data/models/invoice_template.h"
#include "data/models/product.h"
#include "data/models/row_reader.h"
#include "data/models/staff.h"
#include "data/models/staff_attendance.h"
#include "data/models/staff_leave.h"
#include "data/models/staff_task.h"
#include "data/models/text_limits.h"
#include "data/models/transaction_item.h"
#include "data/models/vendor.h"

#include "data/database/read_bytes_watch.h"
#include "data/database/restored_schema.h"

#include <QFile>
#include <QPair>
#include <QSqlError>
#include <QUuid>
#include <QtEndian>
#include <sqlite3.h>
#include <limits>
#include <optional>
#include <utility>
#include <vector>

namespace {

// Reads the current row as its record does; throws DatabaseError when the record cannot.
using ReadRow = void (*)(SqliteRows& rows, const QStringList& columns, QVariant* values);

template <typename Record>
void readThroughValues(SqliteRows& rows, const QStringList&, QVariant* values)
{
    rows.read(values);
    (void)Record::fromValues(values);
}

// The large tables, read straight from SQLite as their list loads read them.
template <typename Record>
void readStraight(SqliteRows& rows, const QStringList& columns, QVariant*)
{
    (void)Record::fromRow(RowReader(rows, columns));
}

struct TableReader {
    const char* table;
    const QStringList& (*columns)();
    ReadRow read;
};

const TableReader tableReaders[] = {
    {"business_profile", &BusinessProfile::columns, &readThroughValues<BusinessProfile>},
    {"categories", &Category::columns, &readThroughValues<Category>},
    {"products", &Product::columns, &readStraight<Product>},
    {"customers", &Customer::columns, &readThroughValues<Customer>},
    {"vendors", &Vendor::columns, &readThroughValues<Vendor>},
    {"transactions", &AppTransaction::columns, &readStraight<AppTransaction>},
    {"transaction_items", &TransactionItem::columns, &readStraight<TransactionItem>},
    {"staff", &Staff::columns, &readThroughValues<Staff>},
    {"staff_attendance", &StaffAttendance::columns, &readThroughValues<StaffAttendance>},
    {"staff_tasks", &StaffTask::columns, &readThroughValues<StaffTask>},
    {"amc_contracts", &AmcContract::columns, &readThroughValues<AmcContract>},
    {"followups", &Followup::columns, &readThroughValues<Followup>},
    {"invoice_templates", &InvoiceTemplate::columns, &readThroughValues<InvoiceTemplate>},
    {"expense_categories", &ExpenseCategory::columns, &readThroughValues<ExpenseCategory>},
    {"expenses", &Expense::columns, &readThroughValues<Expense>},
    {"amc_comments", &AmcComment::columns, &readThroughValues<AmcComment>},
    {"followup_comments", &FollowupComment::columns, &readThroughValues<FollowupComment>},
    {"staff_leaves", &StaffLeave::columns, &readThroughValues<StaffLeave>},
    {"holidays", &Holiday::columns, &readThroughValues<Holiday>},
};

const TableReader& readerOf(const QString& table)
{
    for (const TableReader& reader : tableReaders) {
        if (table == QLatin1String(reader.table))
            return reader;
    }
    throw DatabaseError(QStringLiteral("No record reads the table %1").arg(table));
}

// Whether a value of the current row is a text or blob longer than the program keeps.
bool tooLong(SqliteRows& rows, int column)
{
    const int type = rows.type(column);
    if (type != SQLITE_TEXT && type != SQLITE_BLOB)
        return false;
    // UTF-8 takes at least one byte for each UTF-16 unit: only a long value is measured.
    if (rows.byteCount(column) <= TextLimits::longestStoredText)
        return false;
    return type == SQLITE_BLOB || QString::fromUtf8(rows.bytes(column)).size() > TextLimits::longestStoredText;
}

void abandonCopy(QSqlDatabase& db) noexcept
{
    QSqlQuery(db).exec(QStringLiteral("ROLLBACK"));
}

// Whether the file keeps its texts in UTF-8, as the program's own files do (the header's field at
// byte 56: 1 for UTF-8, 2 and 3 for UTF-16; 0 for a file without tables yet).
bool keepsUtf8(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return true; // the copy says what is wrong with it
    const QByteArray header = file.read(60);
    if (header.size() < 60)
        return true;
    const quint32 encoding = qFromBigEndian<quint32>(header.constData() + 56);
    return encoding == 0 || encoding == SQLITE_UTF8;
}

// Copies the rows of a file in UTF-16 one by one, through a connection of its own: SQLite attaches
// no file of another encoding than the main one's.
void copyRowByRow(QSqlDatabase& fresh, const QString& stagedPath, const QStringList& tables)
{
    const QString name = QStringLiteral("kestova-utf16-%1").arg(QUuid::createUuid().toString(QUuid::WithoutBraces));
    {
        QSqlDatabase staged = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
        staged.setDatabaseName(stagedPath);
        staged.setConnectOptions(QStringLiteral("QSQLITE_OPEN_READONLY"));
        try {
            if (!staged.open())
                throw DatabaseError(staged.lastError().text());
            RestoredSchema::disarm(staged);
            for (const QString& table : tables) {
                const QStringList columns = DatabaseSchema::columnNames(table);
                const QString names = columns.join(QStringLiteral(", "));
                QStringList marks;
                for (qsizetype i = 0; i < columns.size(); ++i)
                    marks << QStringLiteral("?");
                QSqlQuery rows(staged);
                rows.setForwardOnly(true);
                if (!rows.exec(QStringLiteral("SELECT %1 FROM %2").arg(names, table)))
                    throw DatabaseError(rows.lastError().text());
                QSqlQuery insert(fresh);
                if (!insert.prepare(QStringLiteral("INSERT INTO main.%1 (%2) VALUES (%3)")
                                        .arg(table, names, marks.join(QStringLiteral(", ")))))
                    throw DatabaseError(insert.lastError().text());
                while (rows.next()) {
                    for (int i = 0; i < columns.size(); ++i)
                        insert.bindValue(i, rows.value(i));
                    if (!insert.exec())
                        throw DatabaseError(insert.lastError().text(), insert.lastError().nativeErrorCode());
                }
                if (rows.lastError().isValid())
                    throw DatabaseError(rows.lastError().text());
            }
        } catch (...) {
            staged.close();
            staged = QSqlDatabase();
            QSqlDatabase::removeDatabase(name);
            throw;
        }
        staged.close();
    }
    QSqlDatabase::removeDatabase(name);
}

// Rows of a large table copied per statement: each piece is read back while its pages are still
// in the cache, and the share copied is told between pieces.
constexpr qint64 restoredRowsPerPiece = 5000;

// Counts what reading the rows of `rows` (the reader's columns, then possibly more) finds.
void readRestoredRows(SqliteRows& rows, const TableReader& reader, RestoredCopy::TableFindings& found, qint64* lastRowid = nullptr)
{
    const QStringList& columns = reader.columns();
    std::vector<QVariant> values(std::size_t(rows.columnCount()));
    while (rows.next()) {
        if (lastRowid)
            *lastRowid = qint64(rows.number(int(columns.size())));
        bool longText = false;
        for (int c = 0; c < columns.size() && !longText; ++c)
            longText = tooLong(rows, c);
        if (longText) {
            ++found.tooLong; // refused anyway: not read further
            continue;
        }
        try {
            reader.read(rows, columns, values.data());
        } catch (const DatabaseError&) {
            ++found.unreadable;
        }
    }
}

// A statement on the connection's own handle, stepped with integers bound.
class RestoredStatement {
public:
    RestoredStatement(sqlite3* handle, const QString& text)
        : handle_(handle)
    {
        const QByteArray sql = text.toUtf8();
        if (const int rc = sqlite3_prepare_v2(handle_, sql.constData(), int(sql.size()), &statement_, nullptr); rc != SQLITE_OK)
            throw DatabaseError(QString::fromUtf8(sqlite3_errmsg(handle_)), QString::number(rc));
    }
    ~RestoredStatement() { sqlite3_finalize(statement_); }
    RestoredStatement(const RestoredStatement&) = delete;
    RestoredStatement& operator=(const RestoredStatement&) = delete;

    // Runs it afresh with these values bound; gives whether it holds a row, its first.
    bool start(std::initializer_list<qint64> values = {})
    {
        sqlite3_reset(statement_);
        int at = 1;
        for (const qint64 value : values)
            sqlite3_bind_int64(statement_, at++, value);
        return step();
    }
    bool step()
    {
        const int rc = sqlite3_step(statement_);
        if (rc == SQLITE_ROW)
            return true;
        if (rc == SQLITE_DONE)
            return false;
        const int extended = sqlite3_extended_errcode(handle_);
        const QString message = QString::fromUtf8(sqlite3_errmsg(handle_));
        sqlite3_reset(statement_);
        throw DatabaseError(message, QString::number(extended));
    }
    // Runs it to its end; gives the rows it changed.
    qint64 runToEnd(std::initializer_list<qint64> values = {})
    {
        const qint64 before = sqlite3_total_changes64(handle_);
        for (bool row = start(values); row; row = step()) {
        }
        return sqlite3_total_changes64(handle_) - before;
    }
    qint64 integer(int column) const { return sqlite3_column_int64(statement_, column); }
    bool isNull(int column) const { return sqlite3_column_type(statement_, column) == SQLITE_NULL; }

private:
    sqlite3* handle_;
    sqlite3_stmt* statement_ = nullptr;
};

// Copies each table's rows from the attached staged file in pieces (by the staged rowids, in
// their order), and reads each piece back through its record as soon as it is in; `progress`
// hears the rows copied of the rows to copy. A staged table without rowids is copied whole.
QList<RestoredCopy::TableFindings> copyAttachedInPieces(QSqlDatabase& fresh, const QStringList& tables, const std::function<void(double)>& progress)
{
    sqlite3* handle = Sql::handleOf(fresh);
    QList<qint64> counts;
    qint64 toCopy = 0;
    for (const QString& table : tables) {
        RestoredStatement count(handle, QStringLiteral("SELECT count(*) FROM staged.%1").arg(table));
        counts.append(count.start() ? count.integer(0) : 0);
        toCopy += counts.last();
    }
    qint64 copied = 0;
    auto tell = [&] {
        if (progress && toCopy > 0)
            progress(double(copied) / double(toCopy));
    };
    QList<RestoredCopy::TableFindings> findings;
    for (qsizetype t = 0; t < tables.size(); ++t) {
        const QString& table = tables[t];
        const TableReader& reader = readerOf(table);
        const QString columns = DatabaseSchema::columnNames(table).join(QStringLiteral(", "));
        const QString readColumns = reader.columns().join(QStringLiteral(", "));
        RestoredCopy::TableFindings found{table};
        std::optional<RestoredStatement> boundary;
        try {
            boundary.emplace(handle, QStringLiteral("SELECT rowid FROM staged.%1 WHERE rowid > ? ORDER BY rowid LIMIT 1 OFFSET %2")
                                         .arg(table).arg(restoredRowsPerPiece - 1));
        } catch (const DatabaseError&) {
            // No rowids to go by.
        }
        if (!boundary || counts[t] <= restoredRowsPerPiece) {
            copied += RestoredStatement(handle, QStringLiteral("INSERT INTO main.%1 (%2) SELECT %2 FROM staged.%1").arg(table, columns))
                          .runToEnd();
            SqliteRows rows(fresh, QStringLiteral("SELECT %1 FROM main.%2").arg(readColumns, table));
            readRestoredRows(rows, reader, found);
            tell();
        } else {
            RestoredStatement piece(handle, QStringLiteral("INSERT INTO main.%1 (%2) SELECT %2 FROM staged.%1 "
                                                           "WHERE rowid > ? AND rowid <= ?").arg(table, columns));
            RestoredStatement rest(handle, QStringLiteral("INSERT INTO main.%1 (%2) SELECT %2 FROM staged.%1 "
                                                          "WHERE rowid > ?").arg(table, columns));
            const QString readBack = QStringLiteral("SELECT %1, rowid FROM main.%2 WHERE rowid > ?").arg(readColumns, table);
            // The new table's rowids rise as its rows go in: each piece reads those after the last
            // one read. A table whose rows went in out of that order (its own integer keys) is read
            // again whole.
            qint64 lastStaged = std::numeric_limits<qint64>::min();
            qint64 lastRead = std::numeric_limits<qint64>::min();
            qint64 inserted = 0;
            for (bool more = true; more;) {
                more = boundary->start({lastStaged});
                const qint64 upTo = more ? boundary->integer(0) : 0;
                const qint64 rows = more ? piece.runToEnd({lastStaged, upTo}) : rest.runToEnd({lastStaged});
                inserted += rows;
                copied += rows;
                lastStaged = upTo;
                SqliteRows back(fresh, readBack, {lastRead});
                readRestoredRows(back, reader, found, &lastRead);
                tell();
            }
            RestoredStatement count(handle, QStringLiteral("SELECT count(*) FROM main.%1 WHERE rowid <= ?").arg(table));
            if (!count.start({lastRead}) || count.integer(0) != inserted) {
                found = RestoredCopy::TableFindings{table};
                SqliteRows rows(fresh, QStringLiteral("SELECT %1 FROM main.%2").arg(readColumns, table));
                readRestoredRows(rows, reader, found);
            }
        }
        if (found.unreadable > 0 || found.tooLong > 0)
            findings.append(found);
    }
    return findings;
}

// The new file's page cache while it is built, in KiB. It also sizes the sorts of its indexes
// (as much again, in memory, before they go on in temporary files): with the staged file's cache
// and the rest of the program, the whole stays well below 400 MB.
constexpr int restoredBuildCacheKiB = 64 * 1024;
// The staged file's cache: a piece of rows read twice (its boundary found, then copied).
constexpr int restoredStagedCacheKiB = 16 * 1024;

// What quick_check reads of a file, in its bytes (see passesQuickCheck).
constexpr double quickCheckReadsPerByte = 1.45;

} // namespace

namespace RestoredCopy {

void buildWithoutJournal(QSqlDatabase& fresh)
{
    Sql::exec(fresh, QStringLiteral("PRAGMA journal_mode = OFF"));
    Sql::exec(fresh, QStringLiteral("PRAGMA synchronous = OFF"));
    Sql::exec(fresh, QStringLiteral("PRAGMA cache_size = -%1").arg(restoredBuildCacheKiB));
    // The sorts of the indexes go to files beyond that room, not to memory.
    Sql::exec(fresh, QStringLiteral("PRAGMA temp_store = FILE"));
}

QList<TableFindings> copyAndRead(QSqlDatabase& fresh, const QString& stagedPath, const std::function<void(double)>& progress)
{
    const bool attached = keepsUtf8(stagedPath);
    if (attached) {
        Sql::exec(fresh, QStringLiteral("ATTACH DATABASE ? AS staged"), {stagedPath});
        Sql::exec(fresh, QStringLiteral("PRAGMA staged.cache_size = -%1").arg(restoredStagedCacheKiB));
    }
    QList<TableFindings> findings;
    try {
        Sql::exec(fresh, QStringLiteral("BEGIN"));
        try {
            // The statements that make a new shop's file; its seeded rows make way for the archive's.
            DatabaseSchema::createTables(fresh);
            DatabaseSchema::setUserVersion(fresh, DatabaseSchema::currentVersion);
            const QStringList tables = DatabaseSchema::tableNames();
            for (const QString& table : tables)
                Sql::exec(fresh, QStringLiteral("DELETE FROM main.%1").arg(table));
            // Table and column names come from the program, never from the staged file.
            if (attached) {
                findings = copyAttachedInPieces(fresh, tables, progress);
            } else {
                copyRowByRow(fresh, stagedPath, tables);
                findings = readEveryRow(fresh);
            }
            Sql::exec(fresh, QStringLiteral("COMMIT"));
        } catch (...) {
            abandonCopy(fresh);
            throw;
        }
    } catch (...) {
        if (attached)
            QSqlQuery(fresh).exec(QStringLiteral("DETACH DATABASE staged"));
        throw;
    }
    if (attached)
        Sql::exec(fresh, QStringLiteral("DETACH DATABASE staged"));
    return findings;
}

QList<TableFindings> readEveryRow(QSqlDatabase& db)
{
    QList<TableFindings> findings;
    for (const QString& table : DatabaseSchema::tableNames()) {
        const TableReader& reader = readerOf(table);
        SqliteRows rows(db, QStringLiteral("SELECT %1 FROM %2").arg(reader.columns().join(QStringLiteral(", ")), table));
        TableFindings found{table};
        readRestoredRows(rows, reader, found);
        if (found.unreadable > 0 || found.tooLong > 0)
            findings.append(found);
    }
    return findings;
}

void rewriteColumn(QSqlDatabase& db, const QString& table, const QString& column,
                   const std::function<QString(const QString&)>& change)
{
    bool present = false;
    QSqlQuery info = Sql::exec(db, QStringLiteral("SELECT name FROM pragma_table_info(?)"), {table});
    while (info.next() && !present)
        present = info.value(0).toString() == column;
    info.finish();
    if (!present)
        return;
    // Table and column names come from the caller's list, never from the file. The changes of a
    // piece are written before the next is read: no list of a whole table's texts is held.
    const QString read = QStringLiteral("SELECT rowid, %1 FROM %2 WHERE rowid > ? ORDER BY rowid LIMIT %3")
                             .arg(column, table).arg(restoredRowsPerPiece);
    const QString write = QStringLiteral("UPDATE %1 SET %2 = ? WHERE rowid = ?").arg(table, column);
    QVariant after = std::numeric_limits<qint64>::min();
    for (bool more = true; more;) {
        QList<QPair<qint64, QString>> updates;
        qint64 rows = 0;
        {
            QSqlQuery piece = Sql::exec(db, read, {after});
            while (piece.next()) {
                ++rows;
                after = piece.value(0);
                const QString stored = piece.value(1).toString();
                const QString changed = change(stored);
                if (changed != stored)
                    updates.append({piece.value(0).toLongLong(), changed});
            }
        }
        more = rows == restoredRowsPerPiece;
        for (const auto& [rowid, value] : updates)
            Sql::exec(db, write, {value, rowid});
    }
}

bool passesQuickCheck(QSqlDatabase& db, const std::function<void(double)>& progress)
{
    QSqlQuery size = Sql::exec(db, QStringLiteral("SELECT page_count * page_size FROM pragma_page_count(), pragma_page_size()"));
    const double fileBytes = size.next() ? size.value(0).toDouble() : 0.0;
    size.finish();
    bool passed = false;
    {
        // The check walks every page, then reads the tables' rows again for their NOT NULL columns:
        // about this many times the file's bytes in all, measured on a file of 1,000,000 documents.
        const ReadBytesWatch watch(fileBytes * quickCheckReadsPerByte, progress);
        QSqlQuery check = Sql::exec(db, QStringLiteral("PRAGMA quick_check"));
        passed = check.next() && check.value(0).toString() == QStringLiteral("ok");
    }
    return passed;
}

void releaseMemory(QSqlDatabase& db)
{
    QSqlQuery(db).exec(QStringLiteral("PRAGMA shrink_memory"));
}

} // namespace RestoredCopy
