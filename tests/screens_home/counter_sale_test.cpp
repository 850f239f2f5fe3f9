// The counter's sale in progress without any widget: codes into the cart, the paid amount that
// follows the total, and completing the sale against a real database.
#include "screens/home/counter_sale.h"

#include "support/scope_fixture.h"
#include "support/stored_rows.h"
#include "data/database/database_error.h"

#include <QTest>
#include <gtest/gtest.h>
#include <sqlite3.h>

namespace {

// Fixture: two products go into both the database and the in-memory list the sale searches, and
// one customer row is stored. Every notice the sale emits is recorded as its text plus its stored
// flag, so tests can count notices and compare them.
class CounterSaleTest : public ScopeTest {
protected:
    CounterSaleTest()
    {
        // The cable's name contains "12345" while its barcode is "555000", so a name match and a
        // barcode match can be told apart; the pen has stock 5 at 10.00 and the cable stock 3 at
        // 250.00.
        for (const Product& p : {product("pen", "Blue Pen", 5, 10.0, "8901234"), product("cable", "Cable 12345", 3, 250.0, "555000")}) {
            insert("products", p.toMap());
            products.append(p);
        }
        asha.id = "c1";
        asha.name = "Asha Rao";
        asha.createdAt = asha.updatedAt = clock.now();
        insert("customers", asha.toMap());
        sale.setProducts(&products);
        // Notices are only appended here, never cleared, so tests compare sizes before and after
        // an action or read the last entry.
        QObject::connect(&sale, &CounterSale::notice, &context,
                         [this](const QString& text, bool stored) { notices.append({text, stored}); });
    }

    void insert(const QString& table, const QVariantMap& row)
    {
        // One "?" per column binds the values by position; a QVariantMap's keys() and values()
        // come in the same key order, which keeps each column next to its own value.
        const QStringList marks(row.size(), QStringLiteral("?"));
        storedRows(db(), QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                             .arg(table, QStringList(row.keys()).join(','), marks.join(',')),
                   row.values());
    }

    static Product product(const QString& id, const QString& name, double stock, double price, const QString& barcode)
    {
        Product p;
        p.id = id;
        p.name = name;
        p.stock = stock;
        p.price = Money::fromRupees(price);
        p.barcode = barcode;
        // A fixed timestamp keeps the stored rows the same on every run.
        p.createdAt = p.updatedAt = QDateTime(QDate(2025, 1, 1), QTime(9, 0));
        return p;
    }

    // Yields 0 for a product with no cart line, so a missing line and a present one are compared
    // the same way.
    double quantityOf(const QString& productId) const
    {
        const int index = sale.cart().indexOf(productId);
        return index < 0 ? 0.0 : sale.cart().entries()[index].quantity;
    }

    // complete() finishes after a background write, so this waits up to five seconds for one more
    // notice than before the call; it returns false on a timeout.
    bool completeAndWait()
    {
        const qsizetype before = notices.size();
        sale.complete();
        return QTest::qWaitFor([&] { return notices.size() > before; }, 5000);
    }

    QList<Product> products;
    Customer asha;
    // Declared after products, so the sale is built after that list and destroyed before it.
    CounterSale sale{scope};
    QList<QPair<QString, bool>> notices;
};

TEST_F(CounterSaleTest, ACodeAddsItsProductOrSaysWhatWasNotFound)
{
    // Each case is one typed entry and the pen and cable quantities expected after it; the cases
    // share one cart, so the quantities accumulate.
    struct Case {
        const char* typed;
        bool added;
        QString error;
        double pens;
        double cables;
    };
    // Run in order over one cart.
    const Case cases[] = {
        {"   ", false, "", 0, 0},
        {"8901234", true, "", 1, 0},
        {" 8901234 ", true, "", 2, 0},
        {"cable", true, "", 2, 1},
        {" 42x ", false, "No product found for \"42x\"", 2, 1},
    };
    // Blank text adds nothing and gives no error; surrounding spaces are trimmed before lookup, so
    // " 8901234 " adds a second pen; the error quotes the trimmed text, "42x".
    for (const Case& c : cases) {
        const CounterCodeResult result = sale.addCode(c.typed);
        EXPECT_EQ(result.added, c.added) << c.typed;
        EXPECT_EQ(result.error, c.error) << c.typed;
        EXPECT_EQ(quantityOf("pen"), c.pens) << c.typed;
        EXPECT_EQ(quantityOf("cable"), c.cables) << c.typed;
    }
    // Two pens at 10.00 plus one cable at 250.00 make 270.00.
    EXPECT_DOUBLE_EQ(sale.total().rupees(), 270.0);
}

TEST_F(CounterSaleTest, PaidInFullKeepsThePaidAmountAtTheTotal)
{
    // A walk-in sale has no editable paid amount; choosing a customer opens it, starting at "0".
    sale.addCode("8901234");
    EXPECT_FALSE(sale.takesPaidAmount()) << "a walk-in sale pays in full";
    sale.setCustomer(asha);
    EXPECT_TRUE(sale.takesPaidAmount());
    EXPECT_EQ(sale.paidText(), "0");

    // With paid in full on, the paid text follows every cart change: one pen 10.00, plus the cable
    // 260.00, 2.5 pens (25.00) plus the cable 275.00, then without the cable 25.00.
    sale.setPaidInFull(true);
    EXPECT_FALSE(sale.takesPaidAmount());
    EXPECT_EQ(sale.paidText(), "10.00");
    sale.addCode("555000");
    EXPECT_EQ(sale.paidText(), "260.00");
    sale.applyQuantityText("pen", "2.5");
    EXPECT_EQ(sale.paidText(), "275.00");
    sale.remove("cable");
    EXPECT_EQ(sale.paidText(), "25.00");

    // Off again: the amount starts over, and what is typed stays as typed.
    sale.setPaidInFull(false);
    // Turning it off resets the amount to "0"; after that a typed "12" is not rewritten when the
    // cart changes.
    EXPECT_EQ(sale.paidText(), "0");
    sale.setPaidText("12");
    sale.increment("pen");
    EXPECT_EQ(sale.paidText(), "12");
}

// Two scans of one barcode make one line of quantity 2, so the total is 20.00; paying 5 of it for
// a customer makes the stored sale PENDING.
TEST_F(CounterSaleTest, CompletingStoresTheSaleOnceAndStartsANewOne)
{
    sale.addCode("8901234");
    sale.addCode("8901234");
    sale.setCustomer(asha);
    sale.setPaidText("5");
    sale.setPaymentMethod(PaymentMethod::upi);
    sale.setNotes("  hand over at noon \n");

    // The checks below run before the background write finishes, while the sale reports itself
    // saving.
    sale.complete();
    // While it is stored, the cart stands still and a second press stores nothing more.
    EXPECT_TRUE(sale.isSaving());
    EXPECT_FALSE(sale.canComplete());
    // While saving, add() refuses, and addCode() returns not added with no error text, so nothing
    // is shown to the user.
    EXPECT_FALSE(sale.add(products[1]));
    const CounterCodeResult scanned = sale.addCode("555000");
    EXPECT_FALSE(scanned.added);
    EXPECT_TRUE(scanned.error.isEmpty());
    sale.complete();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !notices.isEmpty(); }, 5000));
    // Lets any work queued behind the first notice run, so a second notice or an incomplete reset
    // would show in the checks below.
    QCoreApplication::processEvents();

    // One notice and one stored row prove that the second press stored nothing.
    ASSERT_EQ(notices.size(), 1);
    EXPECT_EQ(notices[0], qMakePair(QStringLiteral("Invoice created!"), true));
    const QList<QVariantMap> stored = storedRows(db(), "SELECT * FROM transactions");
    ASSERT_EQ(stored.size(), 1);
    EXPECT_EQ(stored[0]["type"].toString(), "SALE");
    EXPECT_EQ(stored[0]["status"].toString(), "PENDING");
    EXPECT_EQ(stored[0]["party_id"].toString(), "c1");
    // Notes are stored trimmed, and created_at comes from the fixture's clock; the pen's stock
    // drops from 5 to 3, and the cable's stays at 3.
    EXPECT_DOUBLE_EQ(stored[0]["total_amount"].toDouble(), 20.0);
    EXPECT_DOUBLE_EQ(stored[0]["paid_amount"].toDouble(), 5.0);
    EXPECT_EQ(stored[0]["payment_method"].toString(), "UPI");
    EXPECT_EQ(stored[0]["notes"].toString(), "hand over at noon");
    EXPECT_TRUE(stored[0]["created_at"].toString().startsWith("2025-03-07T10:15:00"));
    EXPECT_EQ(storedRows(db(), "SELECT id FROM transaction_items").size(), 1);
    EXPECT_DOUBLE_EQ(storedStock(db(), "pen"), 3.0);
    EXPECT_DOUBLE_EQ(storedStock(db(), "cable"), 3.0);

    // After storing, the sale resets everything but the payment method.
    EXPECT_FALSE(sale.isSaving());
    EXPECT_TRUE(sale.cart().isEmpty());
    EXPECT_FALSE(sale.customer().has_value());
    EXPECT_EQ(sale.paidText(), "0");
    EXPECT_TRUE(sale.notes().isEmpty());
    // The method chosen stays for the next sale.
    EXPECT_EQ(sale.paymentMethod(), PaymentMethod::upi);
}

TEST_F(CounterSaleTest, NothingIsStoredFromAnEmptyCartOrWhenTheWriteFails)
{
    // An empty cart is refused at once, with a notice whose stored flag is false and no wait.
    sale.complete();
    ASSERT_EQ(notices.size(), 1);
    EXPECT_EQ(notices[0], qMakePair(QStringLiteral("Add at least one item"), false));
    EXPECT_FALSE(sale.isSaving());

    // The trigger aborts any stock update, so the sale's write fails partway; no transaction row
    // remains, which shows the sale row and the stock change fail together.
    storedRows(db(), "CREATE TRIGGER refuse_stock BEFORE UPDATE OF stock ON products "
                     "BEGIN SELECT RAISE(ABORT, 'stock is locked'); END");
    sale.addCode("555000");
    sale.setCustomer(asha);
    sale.setPaidInFull(true);
    sale.setNotes("fragile");
    // Paid in full on the 250.00 cable; completeAndWait waits for the failure notice.
    ASSERT_TRUE(completeAndWait());
    EXPECT_TRUE(notices.last().first.startsWith("Sale failed: ")) << notices.last().first.toStdString();
    EXPECT_TRUE(notices.last().first.contains("stock is locked"));
    EXPECT_FALSE(notices.last().second);
    EXPECT_TRUE(storedRows(db(), "SELECT id FROM transactions").isEmpty());
    EXPECT_DOUBLE_EQ(storedStock(db(), "cable"), 3.0);
    // Everything stays for another try.
    EXPECT_FALSE(sale.isSaving());
    EXPECT_TRUE(sale.canComplete());
    EXPECT_EQ(sale.cart().size(), 1);
    EXPECT_EQ(sale.customer()->id, "c1");
    EXPECT_TRUE(sale.isPaidInFull());
    EXPECT_EQ(sale.paidText(), "250.00");
    EXPECT_EQ(sale.notes(), "fragile");

    // With the trigger gone the same sale is stored: paid equals total, so the status is
    // COMPLETED, and the cable's stock goes from 3 to 2.
    storedRows(db(), "DROP TRIGGER refuse_stock");
    ASSERT_TRUE(completeAndWait());
    EXPECT_EQ(notices.last(), qMakePair(QStringLiteral("Invoice created!"), true));
    const QList<QVariantMap> stored = storedRows(db(), "SELECT status, paid_amount FROM transactions");
    ASSERT_EQ(stored.size(), 1);
    EXPECT_EQ(stored[0]["status"].toString(), "COMPLETED");
    EXPECT_DOUBLE_EQ(storedStock(db(), "cable"), 2.0);
}

// A full disk or a damaged file is said in the owner's words, at once, and the sale stays for
// another try.
TEST_F(CounterSaleTest, AFileThatCannotTakeTheSaleSaysWhatToDoAndKeepsTheCart)
{
    struct Case {
        const char* name;
        const char* refusal; // makes the connection's next write fail as the file would
        DatabaseError::Fault fault;
    };
    const Case cases[] = {
        // The file may not grow: the sale's long notes need new pages.
        {"full disk", "PRAGMA max_page_count = 1", DatabaseError::Fault::diskFull},
        // The damage a read found: the worker refuses the writes after it.
        {"damaged", nullptr, DatabaseError::Fault::damaged},
    };
    // Each case starts from an empty cart, because the end of the loop removes the cable.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.refusal) {
            // max_page_count = 1 keeps the file from growing, so the 200000-character notes cannot
            // be written.
            storedRows(db(), c.refusal);
        } else {
            // A job that meets SQLite's own damage code, as a read of an overwritten page does.
            EXPECT_THROW(db().runSync([](QSqlDatabase&) {
                throw DatabaseError("database disk image is malformed", QString::number(SQLITE_CORRUPT));
            }), DatabaseError);
            ASSERT_TRUE(db().fileDamaged());
        }
        sale.addCode("555000");
        sale.setNotes(QString(200000, QChar('n')));
        ASSERT_TRUE(completeAndWait());
        // The notice is the fixed prefix plus the owner message for the fault, not the raw SQLite
        // text.
        EXPECT_EQ(notices.last().first, "Sale failed: " + DatabaseError::ownerMessage(c.fault));
        EXPECT_FALSE(notices.last().second);
        EXPECT_EQ(sale.cart().size(), 1);
        EXPECT_TRUE(sale.canComplete());
        EXPECT_TRUE(storedRows(db(), "SELECT id FROM transactions").isEmpty());
        // Clears the cart for the next case; the notes are set again there.
        sale.remove("cable");
    }
}

} // namespace
