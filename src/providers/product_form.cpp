/*
 * Converts between a stored Product and the editor's text fields, checks those texts, and builds a
 * Product back from them. fromProduct formats each value for display, blanks any number the
 * product could not read, and moves a unit outside the offered list into the Custom entry. The
 * error methods each parse one field with Money and return a message, or an empty string when the
 * field is fine. toProduct parses the same texts again and puts 0 where parsing fails, so it
 * belongs after a passed check. The photo edits keep primaryPhoto set to an entry of photos.
 */
#include "providers/product_form.h"

#include "core/utils/formatters.h"
#include "core/utils/money.h"
#include "providers/stock_text.h"

const QStringList& ProductForm::units()
{
    // Built once; the reference stays valid for the program's life. "Custom" is last and is the
    // entry that switches editing to customUnitText.
    static const QStringList list{"pcs", "kg",   "g",  "l",  "ml",   "box",   "pack", "dozen",
                                  "pair", "m",   "cm", "ft", "inch", "sq.ft", "bag",  "Custom"};
    return list;
}

ProductForm ProductForm::fromProduct(const Product& product)
{
    ProductForm form;
    form.name = product.name;
    form.price = formatAmountField(product.price);
    form.buyPrice = StockText::twoDecimalsOrEmpty(product.buyPrice.rupees());
    form.stock = StockText::inEditor(product.stock);
    form.gst = StockText::twoDecimalsOrEmpty(product.gstPercent);
    form.sku = product.sku;
    form.barcode = product.barcode;
    form.minStock = StockText::alertLevel(product.minStock);
    form.maxStock = StockText::alertLevel(product.maxStock);
    // A number the list could not read shows as an empty field to be typed again, never as 0.
    const struct {
        const char* column;
        QString& text;
    } numbers[] = { { "price", form.price }, { "buy_price", form.buyPrice }, { "stock", form.stock },
                    { "gst_percent", form.gst }, { "min_stock", form.minStock }, { "max_stock", form.maxStock } };
    // Runs after the formatting above, so clearing here wins over whatever text the formatter made
    // of an unreadable value.
    for (const auto& number : numbers) {
        if (!product.reads(number.column))
            number.text.clear();
    }
    form.description = product.description;
    form.dimensions = product.dimensions;
    form.warranty = product.warrantyInfo;
    // Example: "kg" is offered and kept as the menu entry. "bundle" is not offered, so the menu
    // shows Custom with "bundle" in its text. A stored unit of literally "Custom" also goes to the
    // text, and storedUnit gives it back unchanged.
    const int offered = int(units().indexOf(product.unit));
    if (offered >= 0 && product.unit != customEntry()) {
        form.unit = product.unit;
    } else {
        form.unit = customEntry();
        form.customUnit = true;
        form.customUnitText = product.unit;
    }
    form.categoryId = product.categoryId;
    form.primaryPhoto = product.imagePath;
    form.photos = product.imagePaths;
    // A record with only imagePath still shows that one photo in the list.
    if (form.photos.isEmpty() && !product.imagePath.isEmpty())
        form.photos = {product.imagePath};
    return form;
}

QString ProductForm::nameError() const
{
    return name.trimmed().isEmpty() ? QStringLiteral("Name is required") : QString();
}

QString ProductForm::priceError() const
{
    if (price.trimmed().isEmpty())
        return QStringLiteral("Required");
    const std::optional<double> read = Money::parse(price);
    if (!read)
        return QStringLiteral("Invalid");
    // A stored price below 0 is unreadable: no list could show or sell it.
    return *read < 0 ? QStringLiteral("Cannot be negative") : QString();
}

QString ProductForm::buyPriceError() const
{
    if (buyPrice.trimmed().isEmpty())
        return {};
    const std::optional<double> read = Money::parse(buyPrice);
    if (!read)
        return QStringLiteral("Invalid");
    return *read < 0 ? QStringLiteral("Cannot be negative") : QString();
}

QString ProductForm::stockError() const
{
    if (stock.trimmed().isEmpty())
        return {};
    const std::optional<double> read = Money::parse(stock);
    if (!read)
        return QStringLiteral("Invalid");
    return *read < 0 ? QStringLiteral("Cannot be negative") : QString();
}

QString ProductForm::gstError() const
{
    // Refused only when parseRate gives no value; an empty field is accepted and stores 0 in
    // toProduct.
    return gst.trimmed().isEmpty() || Money::parseRate(gst) ? QString() : QStringLiteral("Enter a rate from 0 to 100");
}

QString ProductForm::storedUnit() const
{
    // Example: Custom with "  bags " stores "bags"; Custom with only spaces falls back to "pcs".
    const QString chosen = customUnit ? customUnitText.trimmed() : unit;
    return chosen.isEmpty() ? QStringLiteral("pcs") : chosen;
}

Product ProductForm::toProduct(const QString& id, const QString& sku, const QString& barcode,
                               const QDateTime& createdAt, const QDateTime& updatedAt) const
{
    Product product;
    product.id = id;
    product.name = name.trimmed();
    product.sku = sku;
    product.barcode = barcode;
    // Text that is empty or cannot be read stores 0 instead of failing, which is why the error
    // methods must pass first.
    product.price = Money::fromText(price).value_or(Money());
    product.buyPrice = Money::fromText(buyPrice).value_or(Money());
    product.stock = Money::parseOr(stock, 0);
    product.gstPercent = Money::parseRate(gst).value_or(0);
    product.minStock = Money::parseOr(minStock, 0);
    product.maxStock = Money::parseOr(maxStock, 0);
    product.unit = storedUnit();
    product.categoryId = categoryId;
    product.imagePath = primaryPhoto;
    product.imagePaths = photos;
    product.description = description.trimmed();
    product.dimensions = dimensions.trimmed();
    product.warrantyInfo = warranty.trimmed();
    product.createdAt = createdAt;
    product.updatedAt = updatedAt;
    // Saving through the form always marks the product active, whatever the stored record held.
    product.isActive = true;
    return product;
}

void ProductForm::addPhoto(const QString& path)
{
    photos.append(path);
    // Only a photo added while no primary is set becomes primary; later additions leave it alone.
    if (primaryPhoto.isEmpty())
        primaryPhoto = path;
}

void ProductForm::removePhoto(int index)
{
    // An index outside the list does nothing.
    if (index < 0 || index >= photos.size())
        return;
    photos.removeAt(index);
    // Every removal resets the primary to the first remaining photo, even when the removed photo
    // was not the primary. With no photos left, the primary is empty.
    primaryPhoto = photos.isEmpty() ? QString() : photos.first();
}
