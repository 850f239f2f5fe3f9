#pragma once

#include <QDateTime>
#include <QString>
#include <QStringList>
#include <QVariantMap>

// One row of `categories`.
struct Category {
    QString id;
    QString name;
    QDateTime createdAt;

    static const QStringList& columns();
    static Category fromMap(const QVariantMap& row);
    static Category fromValues(const QVariant* values);
    QVariantMap toMap() const;

    bool operator==(const Category&) const = default;
};
