/*
 * Converts a product between its stored row and the Product struct, and decides whether the
 * product may enter figures. fromMap and fromValues both end in fromRow. fromRow reads prices,
 * stock and limits under the product's stored-number rules, decodes the photo list from JSON and
 * falls back to the single image path. toMap writes everything back, with the photo list as
 * compact JSON. entersFigures checks the unreadable columns that fromRow collected.
 */
#include "data/models/product.h"

#include "core/utils/clock.h"
#include "core/utils/money.h"
#include "data/models/row_reader.h"
#include "data/models/stamped_copy.h"

#include <QJsonArray>
#include <QJsonDocument>

namespace {

// Indexes columns() and the value array; both lists hold 20 entries in the same order and must
// stay matched.
enum Column {
    cId, cName, cPrice, cBuyPrice, cStock, cGstPercent, cSku, cBarcode, cUnit, cMinStock, cMaxStock,
    cCategoryId, cImagePath, cImagePaths, cDescription, cDimensions, cWarrantyInfo, cCreatedAt,
    cUpdatedAt, cIsActive
};

// A JSON list of texts; anything else (bad JSON, not a list, a non-text element) gives no list.
QStringList decodePhotoList(const QString& json)
{
    // toMap writes an empty photo list as "[]", so this check catches what toMap stores for a
    // product without photos.
    if (json.isEmpty() || json == QLatin1String("[]")) // most products: no JSON parse per row
        return {};
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(json.toUtf8(), &error);
    if (error.error != QJsonParseError::NoError || !document.isArray())
        return {};
    QStringList paths;
    for (const QJsonValue& element : document.array()) {
        // One non-text element drops the whole list rather than keeping the texts around it;
        // ["a.png", 3] gives no list.
        if (!element.isString())
            return {};
        paths.append(element.toString());
    }
    return paths;
}

} // namespace

const QStringList& Product::columns()
{
    static const QStringList names {
        QStringLiteral("id"), QStringLiteral("name"), QStringLiteral("price"), QStringLiteral("buy_price"),
        QStringLiteral("stock"), QStringLiteral("gst_percent"), QStringLiteral("sku"), QStringLiteral("barcode"),
        QStringLiteral("unit"), QStringLiteral("min_stock"), QStringLiteral("max_stock"),
        QStringLiteral("category_id"), QStringLiteral("image_path"), QStringLiteral("image_paths"),
        QStringLiteral("description"), QStringLiteral("dimensions"), QStringLiteral("warranty_info"),
        QStringLiteral("created_at"), QStringLiteral("updated_at"), QStringLiteral("is_active"),
    };
    return names;
}

Product Product::fromMap(const QVariantMap& row)
{
    return fromValues(RowReader::valuesOf(row, columns()).constData());
}

Product Product::fromValues(const QVariant* values, Unreadable unreadable)
{
    return fromRow(RowReader(values, columns(), unreadable));
}

Product Product::fromRow(const RowReader& r)
{
    Product p;
    p.id = r.text(cId);
    p.name = r.text(cName);
    // By the rules ProductFigureSql::entersFigures reads in SQL.
    p.price = r.storedAmount(cPrice, StoredNumbers::product);
    p.buyPrice = r.storedAmount(cBuyPrice, StoredNumbers::product);
    p.stock = r.stored(cStock, StoredNumbers::product);
    p.gstPercent = r.stored(cGstPercent, StoredNumbers::product);
    p.sku = r.optionalText(cSku);
    p.barcode = r.optionalText(cBarcode);
    // "pcs" is passed as the unit's fallback text.
    p.unit = r.optionalText(cUnit, QStringLiteral("pcs"));
    p.minStock = r.stored(cMinStock, StoredNumbers::product);
    p.maxStock = r.stored(cMaxStock, StoredNumbers::product);
    p.categoryId = r.optionalText(cCategoryId);
    p.imagePath = r.optionalText(cImagePath);
    // A photo list that is not text is treated like bad JSON: it never fails the row.
    p.imagePaths = decodePhotoList(r.looseText(cImagePaths));
    // When the list decodes to nothing but image_path holds a path, the list becomes that one
    // path. Bad JSON with image_path "p.jpg" gives ["p.jpg"].
    if (p.imagePaths.isEmpty() && !p.imagePath.isEmpty())
        p.imagePaths = QStringList { p.imagePath };
    p.description = r.optionalText(cDescription);
    p.dimensions = r.optionalText(cDimensions);
    p.warrantyInfo = r.optionalText(cWarrantyInfo);
    p.createdAt = r.time(cCreatedAt);
    p.updatedAt = r.time(cUpdatedAt);
    p.isActive = r.storedFlag(cIsActive, true);
    p.unreadableColumns = r.takeUnreadableColumns();
    return p;
}

// Needs id and name to pass reads(), and RowReader::readsAll to accept unreadableColumns for the
// StoredNumbers::product set.
bool Product::entersFigures() const
{
    return reads("id") && reads("name")
        && RowReader::readsAll(StoredNumbers::product, unreadableColumns);
}

QVariantMap Product::toMap() const
{
    const QStringList& c = columns();
    // price and buyPrice go out as their rupees() values, and isActive as 1 or 0.
    return RowReader::withEmptyTexts({
        { c[cId], id },
        { c[cName], name },
        { c[cPrice], price.rupees() },
        { c[cBuyPrice], buyPrice.rupees() },
        { c[cStock], stock },
        { c[cGstPercent], gstPercent },
        { c[cSku], sku },
        { c[cBarcode], barcode },
        { c[cUnit], unit },
        { c[cMinStock], minStock },
        { c[cMaxStock], maxStock },
        { c[cCategoryId], categoryId },
        { c[cImagePath], imagePath },
        { c[cImagePaths], QString::fromUtf8(QJsonDocument(QJsonArray::fromStringList(imagePaths))
                                                .toJson(QJsonDocument::Compact)) },
        { c[cDescription], description },
        { c[cDimensions], dimensions },
        { c[cWarrantyInfo], warrantyInfo },
        { c[cCreatedAt], TimeText::toIso(createdAt) },
        { c[cUpdatedAt], TimeText::toIso(updatedAt) },
        { c[cIsActive], isActive ? 1 : 0 },
    });
}

// newUpdatedAt has no default, unlike the id and the created time, so every copy names its own
// update time.
Product Product::copyWith(std::optional<QString> newId, std::optional<QDateTime> newCreatedAt,
                          const QDateTime& newUpdatedAt) const
{
    return stampedCopy(*this, newId, newCreatedAt, newUpdatedAt);
}

QString Product::displayImage() const
{
    // An empty list falls back to imagePath. After fromRow that happens only when imagePath is
    // empty too, so the result is then empty.
    return imagePaths.isEmpty() ? imagePath : imagePaths.first();
}
