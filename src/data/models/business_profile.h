#pragma once

#include "data/models/unreadable.h"

#include <QDateTime>
#include <QString>
#include <QStringList>
#include <QVariantMap>
#include <optional>

// The shop's single row of `business_profile`.
struct BusinessProfile {
    int id = 1;
    QString name;
    QString address;
    QString phone;
    QString email;
    QString gstNumber;
    QString panNumber;
    QString logoPath;
    QString website;
    QString facebook;
    QString instagram;
    bool onboardingComplete = false;
    QString pdfFooterText;
    QString pdfFooterImagePath;
    QDateTime createdAt;
    QDateTime updatedAt;

    // The stored columns a list could not read from this row (empty for a whole record):
    // the row is shown marked and enters no figure.
    QStringList unreadableColumns;

    static const QStringList& columns();
    static BusinessProfile fromMap(const QVariantMap& row);
    static BusinessProfile fromValues(const QVariant* values, Unreadable unreadable = Unreadable::fail);
    QVariantMap toMap() const;

    BusinessProfile copyWith(std::optional<int> newId, std::optional<QDateTime> newCreatedAt,
                             const QDateTime& newUpdatedAt) const;

    bool operator==(const BusinessProfile&) const = default;
};
