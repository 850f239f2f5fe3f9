#pragma once

#include "core/utils/money.h"
#include "data/models/unreadable.h"

#include <QDateTime>
#include <QString>
#include <QStringList>
#include <QVariantMap>
#include <optional>

class RowReader;

// One row of `products`.
struct Product {
    QString id;
    QString name;
    Money price;
    Money buyPrice;
    double stock = 0.0;
    double gstPercent = 0.0;
    QString sku;
    QString barcode;
    QString unit = QStringLiteral("pcs");
    double minStock = 0.0;   // low-stock threshold, 0 = none
    double maxStock = 0.0;
    QString categoryId;      // '' for none
    QString imagePath;
    QStringList imagePaths;  // the first is the main photo
    QString description;
    QString dimensions;
    QString warrantyInfo;
    QDateTime createdAt;
    QDateTime updatedAt;
    bool isActive = true;

    // The stored columns a list could not read from this row (empty for a whole record):
    // the row is shown marked and enters no figure.
    QStringList unreadableColumns;
    // Whether a list read this stored column of the row ("price", "stock", ...).
    bool reads(const char* column) const { return !unreadableColumns.contains(QLatin1String(column)); }
    // Its id, name and numbers were read, so it may enter a figure (a low-stock count, a stock
    // value); the same test as ProductFigureSql::entersFigures in SQL.
    bool entersFigures() const;

    // The twenty stored columns in field order.
    static const QStringList& columns();
    static Product fromMap(const QVariantMap& row);
    // `values` holds one value per entry of columns(), in that order.
    static Product fromValues(const QVariant* values, Unreadable unreadable = Unreadable::fail);
    static Product fromRow(const RowReader& r);
    QVariantMap toMap() const;

    // Insert: a new id and both times; update: only updatedAt. Everything else is kept.
    Product copyWith(std::optional<QString> newId, std::optional<QDateTime> newCreatedAt,
                     const QDateTime& newUpdatedAt) const;

    // The first photo, else imagePath (possibly '').
    QString displayImage() const;

    bool operator==(const Product&) const = default;
};
