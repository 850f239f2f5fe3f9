// Texts reach the file without control characters, whichever repository stores them: a NUL
// pasted into a phone number would show as a box on every screen and document after it.
#include "data/database/sql.h"
#include "data/repositories/business_profile_repository.h"
#include "data/repositories/customer_repository.h"
#include "data/repositories/product_repository.h"
#include "data/repositories/transaction_repository.h"
#include "data/repositories/vendor_repository.h"
#include "support/stored_rows.h"
#include "support/temp_database.h"

#include <QSqlQuery>
#include <QSqlRecord>
#include <algorithm>
#include <gtest/gtest.h>

namespace {

// A NUL, an escape, a C1 control and a Windows line end, beside the tab and line break a text
// may hold.
const QString pasted = QStringLiteral("98") + QChar(0) + QStringLiteral("123\x1b[0m45") + QChar(0x85);
// The carriage-return pair and the lone carriage return are each expected back as a single line
// break, and the trailing DEL dropped, while the tab stays.
const QString pastedLines = QStringLiteral("Shop 4,\r\nMain Road\tWest\rPune") + QChar(0x7f);

// Every stored text of the file holding a control character other than a tab or line break,
// as "table.column: text".
QStringList textsWithControls(DatabaseHelper& db)
{
    // The scan runs inside runSync on the open connection, and the lambda's list is what this
    // function returns.
    return db.runSync([](QSqlDatabase& d) {
        QStringList tables;
        // Names starting with sqlite belong to SQLite's own tables, so only the application's
        // tables are scanned.
        QSqlQuery names = Sql::exec(d, "SELECT name FROM sqlite_master WHERE type = 'table' AND name NOT LIKE 'sqlite%'");
        while (names.next())
            tables << names.value(0).toString();
        QStringList found;
        for (const QString& table : tables) {
            QSqlQuery rows = Sql::exec(d, QStringLiteral("SELECT * FROM %1").arg(table));
            while (rows.next()) {
                // Every column of every row is checked, so a column the expectations below never
                // name is still covered.
                for (int i = 0; i < rows.record().count(); ++i) {
                    const QVariant value = rows.value(i);
                    // Only text values are looked at; numbers, NULLs and blobs are passed over.
                    if (value.typeId() != QMetaType::QString)
                        continue;
                    const QString text = value.toString();
                    if (std::any_of(text.begin(), text.end(), [](QChar c) {
                            // Other_Control is Unicode's Cc class, U+0000 to U+001F, DEL and
                            // U+0080 to U+009F; a carriage return is in it and not excepted, so
                            // any stored carriage return counts as a leftover.
                            return c.category() == QChar::Other_Control && c != u'\n' && c != u'\t';
                        }))
                        found << table + "." + rows.record().fieldName(i) + ": " + text.toHtmlEscaped();
                }
            }
        }
        return found;
    });
}

TEST(StoredTexts, LoseTheirControlCharactersInEveryRepository)
{
    TempDatabase database;
    DatabaseHelper& db = database.helper();
    // Only the characters themselves go: the escape is dropped but the "[0m" after it stays, as do
    // the digits on both sides of the NUL and the trailing NEL is removed.
    const QString cleanPhone = QStringLiteral("98123[0m45");
    const QString cleanLines = QStringLiteral("Shop 4,\nMain Road\tWest\nPune");

    CustomerRepository customers(db);
    Customer customer;
    customer.name = "Asha" + pasted;
    customer.phone = pasted;
    customer.address = pastedLines;
    // The inserted customer, as returned, replaces the local one so the update below targets the
    // stored row; the GST number set afterwards reaches the file only through the update.
    customer = customers.insertCustomer(customer).result();
    customer.gstNumber = "27AAA" + pasted;
    customers.updateCustomer(customer).waitForFinished();

    VendorRepository vendors(db);
    Vendor vendor;
    vendor.name = "Mill" + pasted;
    vendor.phone = pasted;
    vendor.description = pastedLines;
    vendors.insertVendor(vendor).waitForFinished();

    ProductRepository products(db);
    Product product;
    product.name = "Tea" + pasted;
    product.sku = "TEA" + pasted;
    product.description = pastedLines;
    product = products.insertProduct(product).result();
    const Category category = products.insertCategory("Drinks" + pasted).result();
    // The category text goes through both insert and rename; only the renamed text is checked
    // below.
    products.updateCategory(category.id, "Hot drinks" + pasted).waitForFinished();

    TransactionRepository transactions(db);
    AppTransaction sale;
    sale.type = TransactionType::sale;
    sale.partyName = "Asha" + pasted;
    sale.notes = pastedLines;
    sale.shippingPhone = pasted;
    TransactionItem line;
    line.productId = product.id;
    line.productName = "Tea" + pasted;
    line.description = pastedLines;
    line.quantity = 1;
    line.price = line.total = Money::fromRupees(10);
    sale.items = { line };
    sale = transactions.insertTransaction(sale).result();
    // The appended note is expected after the cleaned notes, joined to them by a line break.
    transactions.appendNotes(sale.id, "Refund " + pasted).waitForFinished();

    BusinessProfileRepository profiles(db);
    BusinessProfile profile;
    profile.name = "Kirana" + pasted;
    profile.phone = pasted;
    profile.address = pastedLines;
    profile.pdfFooterText = pastedLines;
    profiles.saveProfile(profile).waitForFinished();

    // An empty list means no table, vendors, products and the profile footer included, kept any
    // control character.
    EXPECT_EQ(textsWithControls(db), QStringList());
    // storedRows gives rows as column-to-value maps; the first is the only customer stored.
    const QVariantMap storedCustomer = storedRows(db, "SELECT * FROM customers").value(0);
    EXPECT_EQ(storedCustomer["name"], "Asha" + cleanPhone);
    EXPECT_EQ(storedCustomer["phone"], cleanPhone);
    EXPECT_EQ(storedCustomer["address"], cleanLines);
    EXPECT_EQ(storedCustomer["gst_number"], "27AAA" + cleanPhone);
    EXPECT_EQ(storedRows(db, "SELECT name FROM categories WHERE id = ?", { category.id }).value(0)["name"],
              "Hot drinks" + cleanPhone);
    EXPECT_EQ(storedRows(db, "SELECT notes FROM transactions").value(0)["notes"],
              cleanLines + "\nRefund " + cleanPhone);
    EXPECT_EQ(storedRows(db, "SELECT product_name FROM transaction_items").value(0)["product_name"], "Tea" + cleanPhone);
    EXPECT_EQ(storedRows(db, "SELECT phone FROM business_profile").value(0)["phone"], cleanPhone);
}

} // namespace
