#pragma once

#include <QSqlDatabase>
#include <QString>
#include <QStringList>
#include <QVariantList>
#include <functional>
#include <vector>

// Direct access to a database file from the test thread, independent of DatabaseHelper.

struct ColumnInfo {
    QString name;
    QString type;
    bool notNull = false;
    QString defaultValue; // as declared, e.g. "'pcs'"; empty when none
    bool primaryKey = false;

    QString declaration() const;
    bool operator==(const ColumnInfo&) const = default;
};

// Opens its own connection on the file for the duration of fn.
void withFile(const QString& path, const std::function<void(QSqlDatabase&)>& fn);

std::vector<ColumnInfo> columnsOf(QSqlDatabase& db, const QString& table);
QStringList columnNames(QSqlDatabase& db, const QString& table);
QStringList tableNames(QSqlDatabase& db);
QStringList indexNames(QSqlDatabase& db);
int userVersionOf(QSqlDatabase& db);
QVariantList column(QSqlDatabase& db, const QString& select);
void execOrFail(QSqlDatabase& db, const QString& statement);

// Builds the file an older program version would have left: the tables and columns present
// at `version`, declared like `reference` (a current file) declares them.
void buildFileAtVersion(const QString& path, int version, const QString& referencePath);
