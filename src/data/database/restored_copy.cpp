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

#include "data/database/restored_schema.h"

#include <QFile>
#include <QSqlError>
#include <QUuid>
#include <QtEndian>
#include <sqlite3.h>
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

} // namespace

namespace RestoredCopy {

void copyInto(QSqlDatabase& fresh, const QString& stagedPath)
{
    const bool attached = keepsUtf8(stagedPath);
    if (attached)
        Sql::exec(fresh, QStringLiteral("ATTACH DATABASE ? AS staged"), {stagedPath});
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
            if (!attached)
                copyRowByRow(fresh, stagedPath, tables);
            for (qsizetype i = 0; attached && i < tables.size(); ++i) {
                const QString columns = DatabaseSchema::columnNames(tables[i]).join(QStringLiteral(", "));
                Sql::exec(fresh, QStringLiteral("INSERT INTO main.%1 (%2) SELECT %2 FROM staged.%1").arg(tables[i], columns));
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
}

QList<TableFindings> readEveryRow(QSqlDatabase& db)
{
    QList<TableFindings> findings;
    for (const QString& table : DatabaseSchema::tableNames()) {
        const TableReader& reader = readerOf(table);
        const QStringList& columns = reader.columns();
        SqliteRows rows(db, QStringLiteral("SELECT %1 FROM %2").arg(columns.join(QStringLiteral(", ")), table));
        std::vector<QVariant> values(std::size_t(columns.size()));
        TableFindings found{table};
        while (rows.next()) {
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
        if (found.unreadable > 0 || found.tooLong > 0)
            findings.append(found);
    }
    return findings;
}

} // namespace RestoredCopy
