#pragma once

#include "data/models/product.h"

#include <QString>
#include <QStringList>
#include <optional>

// The product editor's values between the stored record and the text fields: what each field
// shows for a product, and the product that the fields describe. No widgets here.
struct ProductForm {
    QString name, price, buyPrice, stock, gst, sku, barcode, minStock, maxStock;
    QString description, dimensions, warranty;
    QString unit = QStringLiteral("pcs"); // the unit menu's entry ("Custom" while customUnit is on)
    bool customUnit = false;
    QString customUnitText;
    QString categoryId;
    QString primaryPhoto;
    QStringList photos;

    // The fifteen offered units and "Custom", in menu order.
    static const QStringList& units();
    static QString customEntry() { return QStringLiteral("Custom"); }

    // A number the product's list could not read (its unreadableColumns) is "".
    static ProductForm fromProduct(const Product& product);

    // Checks the fields: the messages for the name and the price, empty when the field is fine.
    QString nameError() const;
    QString priceError() const;
    // An empty buy price is none; one that cannot be read is "Invalid", never stored as 0.
    QString buyPriceError() const;
    // An empty stock is 0; one that cannot be read is "Invalid", a negative one refused too.
    QString stockError() const;
    // An empty GST rate is none; "18" and "18%" are 18; anything else, or a rate outside 0 to
    // 100, is refused.
    QString gstError() const;

    // The stored unit: the custom text (trimmed) while "Custom" is chosen, else the entry;
    // "pcs" when that is empty.
    QString storedUnit() const;

    // The product these fields describe (after a passed check): trimmed texts, empty numbers
    // as 0 (and the alert levels when unreadable), always active. id, SKU, barcode and the times come from the caller.
    Product toProduct(const QString& id, const QString& sku, const QString& barcode, const QDateTime& createdAt,
                      const QDateTime& updatedAt) const;

    // Photo list edits, keeping the primary photo the first one once any was removed.
    void addPhoto(const QString& path);
    void removePhoto(int index);
};
