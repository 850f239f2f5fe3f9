#pragma once

#include <QDate>
#include <QDateTime>
#include <QString>
#include <QStringList>
#include <QVariantMap>
#include <optional>

// One row of `holidays`. A yearly holiday comes back every year on its month and day. There is
// no update time.
struct Holiday {
    QString id;
    QString name;
    QDate date;
    bool isRecurringYearly = true;
    double overtimePercent = 0.0; // extra pay, in percent, for working that day
    QString notes;
    QDateTime createdAt;

    static const QStringList& columns();
    static Holiday fromMap(const QVariantMap& row);
    static Holiday fromValues(const QVariant* values);
    QVariantMap toMap() const;

    Holiday copyWith(std::optional<QString> newId = std::nullopt, std::optional<QDateTime> newCreatedAt = std::nullopt,
                     std::optional<QDate> newDate = std::nullopt) const;

    bool operator==(const Holiday&) const = default;
};
