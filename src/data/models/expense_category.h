#pragma once

#include "core/utils/money.h"
#include "data/models/unreadable.h"

#include <QDateTime>
#include <QString>
#include <QStringList>
#include <QVariantMap>

// One row of `expense_categories`: a category with its budget.
struct ExpenseCategory {
    QString id;
    QString name;
    Money budgetLimit;
    QDateTime createdAt;

    // The stored columns a list could not read from this row (empty for a whole record):
    // the row is shown marked and enters no figure.
    QStringList unreadableColumns;

    static const QStringList& columns();
    static ExpenseCategory fromMap(const QVariantMap& row);
    static ExpenseCategory fromValues(const QVariant* values, Unreadable unreadable = Unreadable::fail);
    QVariantMap toMap() const;

    // The insert's copy: a new id and creation time, the same name and budget.
    ExpenseCategory copyWith(const QString& newId, const QDateTime& newCreatedAt) const;

    bool operator==(const ExpenseCategory&) const = default;
};
