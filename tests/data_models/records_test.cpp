/*
 * Tests how the data-model records read from and write to database rows held as QVariantMap. Each
 * row builder returns a complete row. recordKinds pairs it with a strict read that throws
 * DatabaseError, the columns that read requires, and a marking read that fills in defaults and
 * lists the columns it could not read. The table-driven tests run every kind through missing, null
 * and wrongly typed values. Later tests round-trip records through toMap and pin fallbacks, stored
 * flags and money, transaction enums and copyWith.
 */
#include "record_stamps.h"
#include "support/qt_printers.h"

#include "data/database/database_error.h"
#include "data/models/amc_comment.h"
#include "data/models/amc_contract.h"
#include "data/models/app_transaction.h"
#include "data/models/business_profile.h"
#include "data/models/category.h"
#include "data/models/customer.h"
#include "data/models/expense.h"
#include "data/models/expense_category.h"
#include "data/models/followup.h"
#include "data/models/followup_comment.h"
#include "data/models/invoice_template.h"
#include "data/models/row_reader.h"
#include "data/models/product.h"
#include "data/models/transaction_item.h"
#include "data/models/vendor.h"
#include "core/utils/clock.h"

#include <QDateTime>
#include <functional>
#include <limits>
#include <type_traits>
#include <gtest/gtest.h>

namespace {

// A complete product row, so a strict read succeeds and a case can remove or overwrite one column.
// buy_price and is_active are stored as ints, and image_paths is JSON array text.
QVariantMap productRow()
{
    return {
        { "id", "p1" }, { "name", "Pen" }, { "price", 10.5 }, { "buy_price", 7 }, { "stock", 12.0 },
        { "gst_percent", 18.0 }, { "sku", "SKU1" }, { "barcode", "890" }, { "unit", "box" },
        { "min_stock", 2.0 }, { "max_stock", 50.0 }, { "category_id", "cat_1" }, { "image_path", "/a.png" },
        { "image_paths", "[\"/a.png\",\"/b.png\"]" }, { "description", "blue" }, { "dimensions", "1x2" },
        { "warranty_info", "1 year" }, { "created_at", created }, { "updated_at", updated }, { "is_active", 1 },
    };
}

// party_type and reference_id are empty text rather than absent, so the complete row still reads
// with every column present.
QVariantMap transactionRow()
{
    return {
        { "id", "t1" }, { "type", "SALE" }, { "status", "PENDING" }, { "party_id", "c1" },
        { "party_name", "Asha" }, { "party_type", "" }, { "total_amount", 500.0 }, { "paid_amount", 120.5 },
        { "payment_method", "UPI" }, { "notes", "n" }, { "invoice_number", "INV-25-0001" },
        { "reference_id", "" }, { "shipping_name", "S" }, { "shipping_address", "A" },
        { "shipping_phone", "P" }, { "created_at", created }, { "updated_at", updated },
    };
}

// quantity is an int here; the wrong-kind cases later replace it with text to make the read fail.
QVariantMap itemRow()
{
    return {
        { "id", "i1" }, { "transaction_id", "t1" }, { "product_id", "p1" }, { "product_name", "Pen" },
        { "quantity", 2 }, { "price", 10.0 }, { "gst_percent", 18.0 }, { "gst_amount", 3.6 },
        { "total", 23.6 }, { "description", "d" }, { "unit", "pcs" }, { "hsn_code", "9608" },
        { "serial_number", "SN" }, { "warranty_info", "w" }, { "discount_percent", 0 },
        { "discount_amount", 0 },
    };
}

QVariantMap customerRow()
{
    return { { "id", "c1" }, { "name", "Asha" }, { "phone", "98" }, { "email", "a@x" },
             { "address", "Pune" }, { "gst_number", "27AAA" }, { "created_at", created }, { "updated_at", updated } };
}

// A vendor row is a customer row plus logo_path and description, which is why the round trip
// expects ten columns against the customer's eight.
QVariantMap vendorRow()
{
    QVariantMap row = customerRow();
    row["logo_path"] = "/logo.png";
    row["description"] = "wholesale";
    return row;
}

// The profile id is an integer, unlike the text ids of the other records.
QVariantMap profileRow()
{
    return { { "id", 1 }, { "name", "Shop" }, { "address", "Main road" }, { "phone", "1" }, { "email", "e" },
             { "gst_number", "g" }, { "pan_number", "p" }, { "logo_path", "l" }, { "website", "w" },
             { "facebook", "f" }, { "instagram", "i" }, { "onboarding_complete", 1 },
             { "pdf_footer_text", "Thanks" }, { "pdf_footer_image_path", "/f.png" },
             { "created_at", created }, { "updated_at", updated } };
}

QVariantMap templateRow()
{
    return { { "id", "tpl1" }, { "name", "Shop" }, { "template_type", "modern" }, { "show_logo", 0 },
             { "show_gst", 0 }, { "show_signature", 1 }, { "show_terms", 0 }, { "terms_text", "No returns" },
             { "primary_color", "#e53935" }, { "accent_color", "#000000" }, { "font_size", "large" },
             { "header_bg_color", "none" }, { "header_text_color", "#111111" }, { "show_phone", 0 },
             { "show_email", 0 }, { "show_address", 0 }, { "signature_align", "left" }, { "show_item_name", 0 },
             { "col_price", 0 }, { "col_net_amount", 0 }, { "col_item_no", 0 }, { "col_hsn", 1 }, { "col_unit", 1 },
             { "col_discount", 1 }, { "col_warranty", 1 }, { "col_serial_no", 1 }, { "col_description", 1 },
             { "sub_show_gst", 1 }, { "sub_show_warranty", 1 }, { "sub_show_serial_no", 1 },
             { "column_order", "qty,name" }, { "created_at", created }, { "updated_at", updated } };
}

// The shared stamps double as start_date and end_date, so both date columns hold times that parse.
QVariantMap contractRow()
{
    return { { "id", "amc1" }, { "customer_id", "c1" }, { "customer_name", "Asha" }, { "product_name", "AC" },
             { "contract_number", "AMC-7" }, { "start_date", created }, { "end_date", updated }, { "amount", 4999.5 },
             { "status", "expired" }, { "notes", "n" }, { "reminder_days", 15 }, { "created_at", created },
             { "updated_at", updated } };
}

QVariantMap followupRow()
{
    return { { "id", "f1" }, { "customer_id", "c1" }, { "customer_name", "Asha" }, { "title", "Call" },
             { "description", "d" }, { "follow_up_date", updated }, { "status", "completed" }, { "priority", "high" },
             { "reminder_enabled", 1 }, { "completed_at", updated }, { "created_at", created },
             { "updated_at", updated } };
}

QVariantMap expenseRow()
{
    return { { "id", "e1" }, { "category_id", "ec1" }, { "category_name", "Rent" }, { "amount", 12000.0 },
             { "date", "2025-03-07" }, { "description", "March" }, { "payment_method", "UPI" },
             { "is_recurring", 1 }, { "recurrence_frequency", "monthly" }, { "created_at", created },
             { "updated_at", updated } };
}

// parentColumn names the link column, so one builder serves both AMC comments (contract_id) and
// follow-up comments (followup_id).
QVariantMap commentRow(const char* parentColumn)
{
    return { { "id", "m1" }, { parentColumn, "p1" }, { "comment", "Visited" }, { "created_at", created } };
}

QVariantMap expenseCategoryRow()
{
    return { { "id", "ec1" }, { "name", "Rent" }, { "budget_limit", 15000.0 }, { "created_at", created } };
}

// One record type under test. row builds a fresh complete row on each call, so a case can edit its
// own copy. read runs the strict fromMap and discards the record. required lists the columns whose
// absence or null must make that read fail with the column's name.
struct RecordKind {
    const char* name;
    std::function<QVariantMap()> row;
    std::function<void(const QVariantMap&)> read;
    QStringList required;
    // The columns a marking read of the row names as unreadable.
    std::function<QStringList(const QVariantMap&)> marks;
};

// Lines the row up with T::columns() through RowReader::valuesOf, runs the marking fromValues and
// returns the columns it flagged. AppTransaction's fromValues takes an extra second argument,
// passed empty here. if constexpr keeps the other call from being instantiated for it.
template <typename T>
QStringList marksOf(const QVariantMap& row)
{
    const QList<QVariant> values = RowReader::valuesOf(row, T::columns());
    if constexpr (std::is_same_v<T, AppTransaction>)
        return T::fromValues(values.constData(), {}, Unreadable::mark).unreadableColumns;
    else
        return T::fromValues(values.constData(), Unreadable::mark).unreadableColumns;
}

// Later case tables pick entries by position: 0 is Product, 2 Customer, 5 AppTransaction, 6
// TransactionItem, 7 InvoiceTemplate, 8 AmcContract and 12 Expense. Inserting or reordering
// entries here would shift those cases onto the wrong record.
const RecordKind recordKinds[] = {
    { "Product", productRow, [](const QVariantMap& r) { Product::fromMap(r); },
      { "id", "name", "price", "stock", "created_at", "updated_at" }, marksOf<Product> },
    { "Category", [] { return QVariantMap { { "id", "cat_1" }, { "name", "Tools" }, { "created_at", created } }; },
      [](const QVariantMap& r) { Category::fromMap(r); }, { "id", "name", "created_at" }, marksOf<Category> },
    { "Customer", customerRow, [](const QVariantMap& r) { Customer::fromMap(r); },
      { "id", "name", "created_at", "updated_at" }, marksOf<Customer> },
    { "Vendor", vendorRow, [](const QVariantMap& r) { Vendor::fromMap(r); },
      { "id", "name", "created_at", "updated_at" }, marksOf<Vendor> },
    { "BusinessProfile", profileRow, [](const QVariantMap& r) { BusinessProfile::fromMap(r); },
      { "created_at", "updated_at" }, marksOf<BusinessProfile> },
    { "AppTransaction", transactionRow, [](const QVariantMap& r) { AppTransaction::fromMap(r); },
      { "id", "type", "status", "total_amount", "created_at", "updated_at" }, marksOf<AppTransaction> },
    { "TransactionItem", itemRow, [](const QVariantMap& r) { TransactionItem::fromMap(r); },
      { "id", "transaction_id", "product_id", "product_name", "quantity", "price", "total" }, marksOf<TransactionItem> },
    { "InvoiceTemplate", templateRow, [](const QVariantMap& r) { InvoiceTemplate::fromMap(r); },
      { "id", "name", "created_at", "updated_at" }, marksOf<InvoiceTemplate> },
    { "AmcContract", contractRow, [](const QVariantMap& r) { AmcContract::fromMap(r); },
      { "id", "customer_name", "product_name", "start_date", "end_date", "created_at", "updated_at" }, marksOf<AmcContract> },
    { "AmcComment", [] { return commentRow("contract_id"); }, [](const QVariantMap& r) { AmcComment::fromMap(r); },
      { "id", "contract_id", "created_at" }, marksOf<AmcComment> },
    { "Followup", followupRow, [](const QVariantMap& r) { Followup::fromMap(r); },
      { "id", "title", "follow_up_date", "created_at", "updated_at" }, marksOf<Followup> },
    { "FollowupComment", [] { return commentRow("followup_id"); },
      [](const QVariantMap& r) { FollowupComment::fromMap(r); }, { "id", "followup_id", "created_at" }, marksOf<FollowupComment> },
    { "Expense", expenseRow, [](const QVariantMap& r) { Expense::fromMap(r); },
      { "id", "date", "created_at", "updated_at" }, marksOf<Expense> },
    { "ExpenseCategory", expenseCategoryRow, [](const QVariantMap& r) { ExpenseCategory::fromMap(r); },
      { "id", "name", "created_at" }, marksOf<ExpenseCategory> },
};

// Runs read and returns the DatabaseError's message, or "" when nothing was thrown.
QString failureOf(const std::function<void()>& read)
{
    // Only DatabaseError is caught; any other exception escapes and fails the test.
    try {
        read();
    } catch (const DatabaseError& error) {
        return error.message();
    }
    return {};
}

TEST(RecordRows, CompleteRowsRead)
{
    // A baseline: because each complete row reads cleanly, a failure in the later tests comes from
    // the one column that case changed.
    for (const RecordKind& kind : recordKinds)
        EXPECT_TRUE(failureOf([&] { kind.read(kind.row()); }).isEmpty()) << kind.name;
}

// Each required column is tried twice, once removed and once set to a null QVariant. Both must
// throw a message that contains the column name. A read that throws nothing returns "", which
// contains no column name, so a missing check fails here too.
TEST(RecordRows, MissingOrNullRequiredColumnFailsNamingIt)
{
    for (const RecordKind& kind : recordKinds) {
        for (const QString& column : kind.required) {
            QVariantMap missing = kind.row();
            missing.remove(column);
            QVariantMap nulled = kind.row();
            nulled[column] = QVariant();
            for (const QVariantMap& row : { missing, nulled }) {
                const QString message = failureOf([&] { kind.read(row); });
                EXPECT_TRUE(message.contains(column)) << kind.name << " " << column.toStdString() << ": "
                                                      << message.toStdString();
            }
        }
    }
}

// Wrong kinds include text where a number belongs and a number where text belongs. Even numeric
// text such as "500" for total_amount must fail, and so must times that do not parse, including an
// impossible month and day.
TEST(RecordRows, WrongKindsAndUnreadableTimesFail)
{
    const struct {
        RecordKind kind;
        const char* column;
        QVariant value;
    } cases[] = {
        { recordKinds[0], "price", "ten" },
        { recordKinds[0], "buy_price", "7 rupees" },
        { recordKinds[0], "name", 42 },
        { recordKinds[0], "created_at", "yesterday" },
        { recordKinds[2], "updated_at", "2025-13-45T00:00:00.000" },
        { recordKinds[5], "total_amount", "500" },
        { recordKinds[6], "quantity", "two" },
        { recordKinds[7], "updated_at", "last week" },
        { recordKinds[8], "end_date", "next year" },
        { recordKinds[12], "date", "7th March" },
    };
    for (const auto& c : cases) {
        QVariantMap row = c.kind.row();
        row[c.column] = c.value;
        const QString message = failureOf([&] { c.kind.read(row); });
        EXPECT_TRUE(message.contains(c.column)) << c.kind.name << " " << c.column;
    }
}

// A list reads what it can of a row it cannot wholly read: the row keeps its other values and
// names exactly the columns that failed, where a single record's read fails.
TEST(RecordRows, MarkingReadsNameTheUnreadableColumnsAndKeepTheRest)
{
    // Each case must make the strict read fail with the column's name and make the marking read
    // list exactly that one column. Empty text, a comma decimal and either infinity all count as
    // unreadable numbers.
    const double infinity = std::numeric_limits<double>::infinity();
    const struct {
        RecordKind kind;
        const char* column;
        QVariant value;
    } cases[] = {
        { recordKinds[0], "price", "abc" },
        { recordKinds[0], "price", "" },
        { recordKinds[0], "stock", "12,5" },
        { recordKinds[0], "name", QVariant() },
        { recordKinds[0], "buy_price", infinity },
        { recordKinds[0], "price", -infinity },
        { recordKinds[0], "created_at", "yesterday" },
        { recordKinds[2], "id", QVariant() },
        { recordKinds[5], "total_amount", "abc" },
        { recordKinds[5], "paid_amount", "" },
        { recordKinds[5], "total_amount", infinity },
        { recordKinds[6], "quantity", "abc" },
        { recordKinds[8], "end_date", "next year" },
        { recordKinds[12], "date", "7th March" },
        { recordKinds[12], "date", QVariant() },
    };
    for (const auto& c : cases) {
        QVariantMap row = c.kind.row();
        row[c.column] = c.value;
        EXPECT_TRUE(failureOf([&] { c.kind.read(row); }).contains(c.column)) << c.kind.name << " " << c.column;
        EXPECT_EQ(c.kind.marks(row), QStringList { c.column }) << c.kind.name << " " << c.column;
    }
    // An untouched complete row must mark nothing, so a marking read never flags columns it read
    // correctly.
    for (const RecordKind& kind : recordKinds)
        EXPECT_TRUE(kind.marks(kind.row()).isEmpty()) << kind.name;
}

// Two bad columns are listed as price then stock and fall back to zero. The other columns keep
// their row values, which lets a list still show the row.
TEST(RecordRows, AMarkingReadKeepsTheReadableValuesOfItsRow)
{
    QVariantMap row = productRow();
    row["price"] = "free";
    row["stock"] = std::numeric_limits<double>::infinity();
    const Product p = Product::fromValues(RowReader::valuesOf(row, Product::columns()).constData(), Unreadable::mark);
    EXPECT_EQ(p.unreadableColumns, (QStringList { "price", "stock" }));
    EXPECT_EQ(p.price.rupees(), 0.0);
    EXPECT_EQ(p.stock, 0.0);
    EXPECT_EQ(p.name, "Pen");
    EXPECT_EQ(p.buyPrice.rupees(), 7.0);
    EXPECT_EQ(p.barcode, "890");
}

// A six-digit fraction still reads; the date and the 120 ms part are kept.
TEST(RecordRows, TimesWithMicrosecondsRead)
{
    QVariantMap row = customerRow();
    row["created_at"] = "2025-03-07T14:05:09.120456";
    const Customer c = Customer::fromMap(row);
    EXPECT_EQ(c.createdAt.date(), QDate(2025, 3, 7));
    EXPECT_EQ(c.createdAt.time().msec(), 120);
}

// Stored time forms include a fraction of none, three or six digits, a +05:30 offset and a Z
// suffix. Each must equal TimeText::fromIso of the same text, show the same date and time once
// converted to local time, and write back the same text through toIso.
TEST(RecordRows, StoredTimeFormsReadAsTheSameMoments)
{
    for (const char* text : { "2025-03-07T14:05:09.120", "2025-03-07T14:05:09.120456", "2025-03-07T00:00:00.000",
                              "2024-02-29T23:59:59.999", "2025-03-07T14:05:09", "2025-03-07T14:05:09.120+05:30",
                              "2025-03-07T14:05:09.120Z" }) {
        QVariantMap row = customerRow();
        row["created_at"] = text;
        const QDateTime read = Customer::fromMap(row).createdAt;
        const QDateTime expected = TimeText::fromIso(QString::fromUtf8(text));
        // Checks the expectation itself is a valid moment, so the comparisons that follow compare
        // real times.
        ASSERT_TRUE(expected.isValid()) << text;
        EXPECT_EQ(read, expected) << text;
        EXPECT_EQ(read.toLocalTime().date(), expected.date()) << text;
        EXPECT_EQ(read.toLocalTime().time(), expected.time()) << text;
        EXPECT_EQ(TimeText::toIso(read), TimeText::toIso(expected)) << text;
    }
}

// Only the six required columns are given, plus a null sku. Everything else falls back: zero buy
// price and GST, unit "pcs", no category, no photos, and active.
TEST(ProductRows, OptionalColumnsFallBack)
{
    QVariantMap row;
    for (const char* column : { "id", "name", "price", "stock", "created_at", "updated_at" })
        row[column] = productRow()[column];
    row["sku"] = QVariant();
    const Product p = Product::fromMap(row);
    EXPECT_EQ(p.buyPrice.rupees(), 0.0);
    EXPECT_EQ(p.gstPercent, 0.0);
    EXPECT_EQ(p.unit, "pcs");
    EXPECT_EQ(p.sku, "");
    // A null sku reads as an empty but non-null QString; isNull tells the two apart, and the write
    // tests rely on texts never being null.
    EXPECT_FALSE(p.sku.isNull());
    EXPECT_EQ(p.categoryId, "");
    EXPECT_TRUE(p.imagePaths.isEmpty());
    EXPECT_EQ(p.displayImage(), "");
    EXPECT_TRUE(p.isActive);
}

// When image_paths parses as a JSON array of strings with entries, that list is used. An empty
// array, invalid JSON, an array with a non-string element, an object, or a null or empty value
// falls back to image_path alone, or to no photos when it is empty. displayImage is the list's
// first entry, or "" when there is none.
TEST(ProductRows, PhotoList)
{
    const struct {
        QVariant imagePaths;
        QVariant imagePath;
        QStringList expected;
        const char* display;
    } cases[] = {
        { "[]", "/p.png", { "/p.png" }, "/p.png" },
        { "[\"/a.png\",\"/b.png\"]", "/other.png", { "/a.png", "/b.png" }, "/a.png" },
        { "not json", "", {}, "" },
        { "not json", "/p.png", { "/p.png" }, "/p.png" },
        { "[\"/a.png\", 3]", "", {}, "" },
        { "{\"a\":\"b\"}", "/p.png", { "/p.png" }, "/p.png" },
        { QVariant(), QVariant(), {}, "" },
        { "", "/p.png", { "/p.png" }, "/p.png" },
        { "[]", "", {}, "" },
    };
    for (const auto& c : cases) {
        QVariantMap row = productRow();
        row["image_paths"] = c.imagePaths;
        row["image_path"] = c.imagePath;
        const Product p = Product::fromMap(row);
        EXPECT_EQ(p.imagePaths, c.expected) << c.imagePaths.toString().toStdString();
        EXPECT_EQ(p.displayImage(), QString::fromUtf8(c.display));
    }
}

// For is_active, null reads as true, 1 and 1.0 as true and 0 as false, while 2, -1 and "yes" make
// the strict read throw. onboarding_complete is true only for 1 and 1.0, and reads false for every
// other value here without throwing.
TEST(RecordRows, FlagsAreTrueExactlyForOne)
{
    const struct {
        QVariant stored;
        std::optional<bool> active; // fallback true; none: unreadable, as the program stores 0 or 1
        bool onboarded;             // fallback false
    } cases[] = {
        { QVariant(), true, false }, { 1, true, true }, { 0, false, false },
        { 2, std::nullopt, false }, { -1, std::nullopt, false }, { 1.0, true, true }, { "yes", std::nullopt, false },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stored.toString().toStdString());
        QVariantMap product = productRow();
        product["is_active"] = c.stored;
        QVariantMap profile = profileRow();
        profile["onboarding_complete"] = c.stored;
        if (c.active) {
            EXPECT_EQ(Product::fromMap(product).isActive, *c.active);
        } else {
            // The strict read of one product throws, while the marking read falls back to the
            // default true and flags only is_active.
            EXPECT_THROW(Product::fromMap(product), DatabaseError);
            // A list reads it as the column's default, marked, for every page alike.
            const Product listed = Product::fromValues(RowReader::valuesOf(product, Product::columns()).constData(),
                                                       Unreadable::mark);
            EXPECT_TRUE(listed.isActive);
            EXPECT_EQ(listed.unreadableColumns, QStringList { "is_active" });
        }
        EXPECT_EQ(BusinessProfile::fromMap(profile).onboardingComplete, c.onboarded);
    }
    // A missing is_active column reads as active, the same as a null one.
    QVariantMap product = productRow();
    product.remove("is_active");
    EXPECT_TRUE(Product::fromMap(product).isActive);
}

// A null id falls back to 1 and a null name to "". toMap writes the id as an Int and the flag as
// 0, and still writes all 16 columns.
TEST(BusinessProfileRows, NullIdAndTextsFallBack)
{
    QVariantMap row { { "created_at", created }, { "updated_at", updated }, { "id", QVariant() },
                      { "name", QVariant() } };
    const BusinessProfile b = BusinessProfile::fromMap(row);
    EXPECT_EQ(b.id, 1);
    EXPECT_EQ(b.name, "");
    EXPECT_FALSE(b.onboardingComplete);
    const QVariantMap written = b.toMap();
    EXPECT_EQ(written.value("id").typeId(), QMetaType::Int);
    EXPECT_EQ(written.value("onboarding_complete"), QVariant(0));
    EXPECT_EQ(written.size(), 16);
}

// Null and missing texts are both written back as non-null empty QStrings, so toMap never writes a
// null text column.
TEST(RecordRows, NullTextsAreWrittenBackAsEmptyText)
{
    QVariantMap row = customerRow();
    row["phone"] = QVariant();
    row.remove("email");
    const QVariantMap written = Customer::fromMap(row).toMap();
    for (const char* column : { "phone", "email" }) {
        EXPECT_EQ(written.value(column).typeId(), QMetaType::QString);
        EXPECT_FALSE(written.value(column).toString().isNull()) << column;
        EXPECT_EQ(written.value(column).toString(), "");
    }
    // A record built in code leaves unused texts null; they are written as '' too.
    AppTransaction t;
    for (const QVariant& value : t.toMap())
        if (value.typeId() == QMetaType::QString) {
            EXPECT_FALSE(value.toString().isNull());
        }
}

// toMap must write exactly T::columns(). The map's size is checked, and its keys, which
// QVariantMap keeps sorted, are compared with the sorted column list. Reading the written map must
// give a record equal to the one written.
template <typename T>
void expectRoundTrip(const QVariantMap& row, int columnCount)
{
    const T record = T::fromMap(row);
    const QVariantMap written = record.toMap();
    EXPECT_EQ(written.size(), columnCount);
    EXPECT_EQ(QStringList(written.keys()), [] { QStringList c = T::columns(); c.sort(); return c; }());
    EXPECT_EQ(T::fromMap(written), record);
}

// The counts repeat each columns() size, so adding a column means updating both columns() and the
// count here.
TEST(RecordRows, ToMapWritesEveryColumnAndReadsBackTheSameRecord)
{
    expectRoundTrip<Product>(productRow(), 20);
    expectRoundTrip<Category>({ { "id", "cat_1" }, { "name", "Tools" }, { "created_at", created } }, 3);
    expectRoundTrip<Customer>(customerRow(), 8);
    expectRoundTrip<Vendor>(vendorRow(), 10);
    expectRoundTrip<BusinessProfile>(profileRow(), 16);
    expectRoundTrip<AppTransaction>(transactionRow(), 17);
    expectRoundTrip<InvoiceTemplate>(templateRow(), 33);
    expectRoundTrip<AmcContract>(contractRow(), 13);
    expectRoundTrip<AmcComment>(commentRow("contract_id"), 4);
    expectRoundTrip<Followup>(followupRow(), 12);
    expectRoundTrip<FollowupComment>(commentRow("followup_id"), 4);
    expectRoundTrip<Expense>(expenseRow(), 11);
    expectRoundTrip<ExpenseCategory>(expenseCategoryRow(), 4);
}

// The photo list is written back as compact JSON equal to the stored text, the flag as the int 1,
// times in the stored stamp form, and the enums as their upper-case texts.
TEST(RecordRows, StoredFormsOfWrittenValues)
{
    const QVariantMap product = Product::fromMap(productRow()).toMap();
    EXPECT_EQ(product.value("image_paths").toString(), "[\"/a.png\",\"/b.png\"]");
    EXPECT_EQ(product.value("is_active"), QVariant(1));
    EXPECT_EQ(product.value("created_at").toString(), created);
    EXPECT_EQ(product.value("updated_at").toString(), updated);

    const QVariantMap transaction = AppTransaction::fromMap(transactionRow()).toMap();
    EXPECT_EQ(transaction.value("type").toString(), "SALE");
    EXPECT_EQ(transaction.value("status").toString(), "PENDING");
    EXPECT_EQ(transaction.value("payment_method").toString(), "UPI");
}

TEST(RecordRows, MoneyIsWrittenRoundedToPaise)
{
    const struct {
        double amount;
        double stored;
    } cases[] = { { 10.005, 10.01 }, { 1.004, 1.0 }, { 99.999, 100.0 }, { -2.345, -2.35 }, { 0.1 + 0.2, 0.3 } };
    for (const auto& c : cases) {
        Product p = Product::fromMap(productRow());
        p.price = Money::fromRupees(c.amount);
        p.buyPrice = Money::fromRupees(c.amount);
        AppTransaction t = AppTransaction::fromMap(transactionRow());
        t.totalAmount = Money::fromRupees(c.amount);
        t.paidAmount = Money::fromRupees(c.amount);
        const QVariantMap pm = p.toMap();
        const QVariantMap tm = t.toMap();
        for (double written : { pm.value("price").toDouble(), pm.value("buy_price").toDouble(),
                                tm.value("total_amount").toDouble(), tm.value("paid_amount").toDouble() })
            EXPECT_DOUBLE_EQ(written, c.stored) << c.amount;
    }
}

// Empty or null text reads as no method and is written as "". Unrecognised text such as "BANK" or
// lower-case "card" reads as cash and is written "CASH". Recognised texts are kept.
TEST(TransactionRows, PaymentMethod)
{
    const struct {
        QVariant stored;
        std::optional<PaymentMethod> read;
        const char* written;
    } cases[] = {
        { "", std::nullopt, "" },
        { QVariant(), std::nullopt, "" },
        { "BANK", PaymentMethod::cash, "CASH" },
        { "card", PaymentMethod::cash, "CASH" },
        { "NET_BANKING", PaymentMethod::netBanking, "NET_BANKING" },
        { "CREDIT", PaymentMethod::credit, "CREDIT" },
    };
    for (const auto& c : cases) {
        QVariantMap row = transactionRow();
        row["payment_method"] = c.stored;
        const AppTransaction t = AppTransaction::fromMap(row);
        EXPECT_EQ(t.paymentMethod, c.read) << c.stored.toString().toStdString();
        EXPECT_EQ(t.toMap().value("payment_method").toString(), QString::fromUtf8(c.written));
    }
    QVariantMap row = transactionRow();
    row.remove("payment_method");
    EXPECT_FALSE(AppTransaction::fromMap(row).paymentMethod.has_value());
}

// An unrecognised type reads as sale and an unrecognised status as completed. As "Pending" shows,
// a status that differs from PENDING only in case is not recognised.
TEST(TransactionRows, UnknownTypeAndStatusTextsFallBack)
{
    const struct {
        const char* type;
        const char* status;
        TransactionType readType;
        TransactionStatus readStatus;
    } cases[] = {
        { "PURCHASE", "completed", TransactionType::purchase, TransactionStatus::completed },
        { "RETURN", "Pending", TransactionType::returnTx, TransactionStatus::completed },
        { "Quotation", "CONVERTED", TransactionType::sale, TransactionStatus::converted },
        { "REFUND", "REFUNDED", TransactionType::sale, TransactionStatus::refunded },
    };
    for (const auto& c : cases) {
        QVariantMap row = transactionRow();
        row["type"] = c.type;
        row["status"] = c.status;
        const AppTransaction t = AppTransaction::fromMap(row);
        EXPECT_EQ(t.type, c.readType) << c.type;
        EXPECT_EQ(t.status, c.readStatus) << c.status;
    }
}

// From only the required columns, the paid amount is zero Money, every optional text is "", there
// is no payment method and there are no lines.
TEST(TransactionRows, OptionalColumnsFallBack)
{
    QVariantMap row;
    for (const char* column : { "id", "type", "status", "total_amount", "created_at", "updated_at" })
        row[column] = transactionRow()[column];
    const AppTransaction t = AppTransaction::fromMap(row);
    EXPECT_EQ(t.paidAmount, Money());
    for (const QString& text : { t.partyId, t.partyName, t.partyType, t.notes, t.invoiceNumber, t.referenceId,
                                 t.shippingName, t.shippingAddress, t.shippingPhone })
        EXPECT_EQ(text, "");
    EXPECT_FALSE(t.paymentMethod.has_value());
    EXPECT_TRUE(t.items.isEmpty());
}

// The lines come only from the second argument of fromMap, in the given order, and a null unit in
// a line reads as "" rather than the product's "pcs". toMap leaves the lines out and writes only
// the 17 row columns.
TEST(TransactionRows, LinesAreThosePassedInAndNeverWritten)
{
    QVariantMap second = itemRow();
    second["id"] = "i2";
    second["unit"] = QVariant();
    const QList<TransactionItem> items { TransactionItem::fromMap(itemRow()), TransactionItem::fromMap(second) };
    const AppTransaction t = AppTransaction::fromMap(transactionRow(), items);
    ASSERT_EQ(t.items.size(), 2);
    EXPECT_EQ(t.items[0].id, "i1");
    EXPECT_EQ(t.items[1].id, "i2");
    EXPECT_EQ(t.items[1].unit, "");
    const QVariantMap written = t.toMap();
    EXPECT_FALSE(written.contains("items"));
    EXPECT_EQ(written.size(), 17);
}

// The balance is total minus paid, floored at zero: 500 with 650 paid gives 0, and a negative
// payment raises it, so 100 with -20 paid gives 120.
TEST(TransactionRows, BalanceDue)
{
    const struct {
        double total, paid, due;
    } cases[] = { { 500, 650, 0 }, { 500, 120.5, 379.5 }, { 500, 500, 0 }, { 0, 0, 0 }, { 100, -20, 120 } };
    for (const auto& c : cases) {
        AppTransaction t;
        t.totalAmount = Money::fromRupees(c.total);
        t.paidAmount = Money::fromRupees(c.paid);
        EXPECT_DOUBLE_EQ(t.balanceDue().rupees(), c.due) << c.total << " " << c.paid;
    }
}

// A nullopt argument keeps the current value, and every other field is copied unchanged.
// AppTransaction's copyWith takes createdAt, id, invoice number and updatedAt in that order, and
// its lines are carried over.
TEST(RecordCopies, CopyWithReplacesOnlyIdentityAndTimes)
{
    const Product p = Product::fromMap(productRow());
    const QDateTime now = QDateTime(QDate(2026, 1, 2), QTime(3, 4, 5));
    const Product inserted = p.copyWith(QStringLiteral("new"), now, now);
    EXPECT_EQ(inserted.id, "new");
    EXPECT_EQ(inserted.createdAt, now);
    EXPECT_EQ(inserted.updatedAt, now);
    Product expected = p;
    expected.id = "new";
    expected.createdAt = now;
    expected.updatedAt = now;
    EXPECT_EQ(inserted, expected);

    const Product edited = p.copyWith(std::nullopt, std::nullopt, now);
    EXPECT_EQ(edited.id, p.id);
    EXPECT_EQ(edited.createdAt, p.createdAt);
    EXPECT_EQ(edited.updatedAt, now);
    EXPECT_EQ(edited.imagePaths, p.imagePaths);

    const BusinessProfile b = BusinessProfile::fromMap(profileRow()).copyWith(7, std::nullopt, now);
    EXPECT_EQ(b.id, 7);
    EXPECT_EQ(b.pdfFooterText, "Thanks");

    const AppTransaction t = AppTransaction::fromMap(transactionRow(), { TransactionItem::fromMap(itemRow()) })
                                 .copyWith(now, "t9", "INV-26-0009", now.addSecs(1));
    EXPECT_EQ(t.id, "t9");
    EXPECT_EQ(t.invoiceNumber, "INV-26-0009");
    EXPECT_EQ(t.createdAt, now);
    EXPECT_EQ(t.updatedAt, now.addSecs(1));
    EXPECT_EQ(t.items.size(), 1);
    EXPECT_EQ(t.partyName, "Asha");
}

} // namespace
