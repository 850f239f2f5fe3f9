// What each door of the screens' records stores from what its form entered: a new record, then
// the same record edited through its form.
#include "data/models/operation_statuses.h"
#include "data/repositories/amc_repository.h"
#include "data/repositories/customer_repository.h"
#include "data/repositories/expense_repository.h"
#include "data/repositories/followup_repository.h"
#include "data/repositories/invoice_template_repository.h"
#include "data/repositories/product_repository.h"
#include "data/repositories/vendor_repository.h"
#include "providers/amc_book.h"
#include "providers/catalogue.h"
#include "providers/expense_book.h"
#include "providers/followup_book.h"
#include "providers/invoice_template_book.h"
#include "providers/party_accounts.h"
#include "providers/sales_documents.h"
#include "support/recording_reminders.h"
#include "support/scope_fixture.h"
#include "support/scope_internals.h"

#include <gtest/gtest.h>
#include <functional>

namespace {

// The clock is set to booksOpened before each add and to booksLater before each edit, so creation
// and update times can be checked exactly.
const QDateTime booksOpened(QDate(2025, 4, 2), QTime(10, 0));
const QDateTime booksLater(QDate(2025, 4, 9), QTime(16, 45));

// The parts of a stored record the rows compare.
struct BookRecord {
    QString id;
    // The fields a row compares, turned into text in a fixed order so that one list comparison
    // covers them all.
    QStringList texts;
    QDateTime createdAt;
    QDateTime updatedAt; // invalid where the table keeps no update time
};

// Fixed at two decimals, so 4500.5 reads "4500.50" and 0 reads "0.00".
QString twoPlaces(double value)
{
    return QString::number(value, 'f', 2);
}

QString isoOf(const QDateTime& at)
{
    // ISO text without fractions, as the rows expect, for example "2025-04-01T00:00:00".
    return at.toString(Qt::ISODate);
}

// Each row drives its provider through the fixture's scope and reads back through the repositories
// underneath, using the clock and context that ScopeTest provides.
class BookEntriesTest : public ScopeTest {
public:
    ProviderScope& books() { return scope; }

    // The one record the table holds.
    template <typename T>
    T only(QFuture<QList<T>> read)
    {
        // The check fails unless the read succeeds with exactly one record. A failed or empty read
        // hands back a default T, so a row's read still has something to compare.
        const FutureOutcome<QList<T>> outcome = finish(read);
        EXPECT_TRUE(outcome.ok() && outcome.value->size() == 1);
        return outcome.ok() && !outcome.value->isEmpty() ? outcome.value->first() : T();
    }

    // These read straight from the repositories behind the scope rather than through the books, so
    // a row sees what was actually stored.
    AmcContract contract() { return only(internals(scope).extension<AmcRepository>().getAll()); }
    Followup followup() { return only(internals(scope).extension<FollowupRepository>().getAll()); }
    Expense expense() { return only(internals(scope).extension<ExpenseRepository>().getExpenses()); }
    ExpenseCategory expenseCategory() { return only(internals(scope).extension<ExpenseRepository>().getAllCategories()); }
    InvoiceTemplate invoiceTemplate() { return only(internals(scope).extension<InvoiceTemplateRepository>().getAll()); }
    Product product() { return only(internals(scope).productRepository().getAllProducts()); }
    Customer customer() { return only(internals(scope).customerRepository().getAllCustomers()); }
    Vendor supplier() { return only(internals(scope).vendorRepository().getAllVendors()); }

    QFuture<void> storeFollowup(std::optional<Followup> existing, FollowupEntry entry)
    {
        // Unlike the other books, the follow-up book also takes the context and the fixture's
        // recording reminders.
        return scope.extension<FollowupBook>().store(&context, reminders, std::move(existing), std::move(entry));
    }

    // A member, so it lives as long as every store that was handed it.
    RecordingReminders reminders;
};

// One kind of record. add makes it from a form, edit changes it, and read turns the single stored
// record into a BookRecord. added and edited are the texts expected after each step.
struct BookRow {
    const char* name;
    std::function<QFuture<void>(BookEntriesTest&)> add;
    std::function<QFuture<void>(BookEntriesTest&)> edit;
    std::function<BookRecord(BookEntriesTest&)> read;
    QStringList added;
    QStringList edited;
};

std::vector<BookRow> bookRows()
{
    return {
        { "maintenance contract",
          [](BookEntriesTest& t) {
              AmcEntry e;
              e.id = AmcBook::newContractId();
              // Spaces around texts are trimmed, and the amount " 4,500.50 " loses its grouping
              // comma and is stored as 4500.50.
              e.customerName = "  Asha  ";
              e.productName = " UPS ";
              e.contractNumber = " AMC-7 ";
              e.amount = " 4,500.50 ";
              e.startDate = QDateTime(QDate(2025, 4, 1), QTime(0, 0));
              e.endDate = QDateTime(QDate(2026, 3, 31), QTime(0, 0));
              e.reminderDays = 45;
              e.notes = " yearly \n";
              return t.books().extension<AmcBook>().store(std::nullopt, e);
          },
          [](BookEntriesTest& t) {
              // The edit is built fresh around the stored id. Fields it leaves unset come out
              // empty, as contractNumber and notes do in the edited texts.
              const AmcContract stored = t.contract();
              AmcEntry e;
              e.id = stored.id;
              e.customerName = " Asha Rao ";
              e.productName = "Inverter";
              // An amount that does not read as a number is stored as 0.00, and the status stays
              // active.
              e.amount = "abc";
              e.startDate = QDateTime(QDate(2025, 5, 1), QTime(0, 0));
              e.endDate = QDateTime(QDate(2027, 4, 30), QTime(0, 0));
              e.reminderDays = 15;
              return t.books().extension<AmcBook>().store(stored, e);
          },
          [](BookEntriesTest& t) {
              const AmcContract s = t.contract();
              return BookRecord { s.id,
                                  { s.customerName, s.productName, s.contractNumber, twoPlaces(s.amount.rupees()),
                                    isoOf(s.startDate), isoOf(s.endDate), QString::number(s.reminderDays), s.notes,
                                    toText(s.status) },
                                  s.createdAt, s.updatedAt };
          },
          { "Asha", "UPS", "AMC-7", "4500.50", "2025-04-01T00:00:00", "2026-03-31T00:00:00", "45", "yearly", "active" },
          { "Asha Rao", "Inverter", "", "0.00", "2025-05-01T00:00:00", "2027-04-30T00:00:00", "15", "", "active" } },
        { "follow-up, then rescheduled",
          [](BookEntriesTest& t) {
              FollowupEntry e;
              e.id = FollowupBook::newFollowupId();
              e.title = " Call back ";
              e.customerName = "  Asha ";
              // The date and time are joined into one follow-up time: 2025-04-10 at 11:30 reads
              // "2025-04-10T11:30:00".
              e.date = QDate(2025, 4, 10);
              e.time = QTime(11, 30);
              e.notes = " about the UPS \n";
              e.priority = FollowupPriority::high;
              e.reminderEnabled = true;
              return t.storeFollowup(std::nullopt, e);
          },
          [](BookEntriesTest& t) {
              const Followup stored = t.followup();
              FollowupEntry e;
              e.id = stored.id;
              e.title = "Visit ";
              e.customerName = " Asha Rao";
              // With no time given, the date is kept at midnight ("2025-04-12T00:00:00"), and
              // reminderEnabled left unset reads as no reminder.
              e.date = QDate(2025, 4, 12);
              e.priority = FollowupPriority::low;
              return t.storeFollowup(stored, e);
          },
          [](BookEntriesTest& t) {
              const Followup s = t.followup();
              return BookRecord { s.id,
                                  { s.title, s.customerName, s.description, isoOf(s.followUpDate), toText(s.priority),
                                    s.reminderEnabled ? "reminder" : "no reminder", toText(s.status) },
                                  s.createdAt, s.updatedAt };
          },
          { "Call back", "Asha", "about the UPS", "2025-04-10T11:30:00", "high", "reminder", "pending" },
          { "Visit", "Asha Rao", "", "2025-04-12T00:00:00", "low", "no reminder", "pending" } },
        { "expense",
          [](BookEntriesTest& t) {
              ExpenseEntry e;
              e.categoryId = "rent";
              e.categoryName = "Rent";
              // " 12,000 " is stored as 12000.00, and the description is trimmed to "April rent".
              e.amount = " 12,000 ";
              e.date = QDate(2025, 4, 1);
              e.description = " April rent \n";
              e.paymentMethod = "UPI";
              e.recurring = true;
              e.frequency = "monthly";
              return t.books().extension<ExpenseBook>().addExpense(e);
          },
          [](BookEntriesTest& t) {
              ExpenseEntry e;
              e.categoryId = "power";
              e.categoryName = "Power";
              // With recurring left unset, the stored frequency is empty even though "monthly" was
              // entered. "x" gives 0.00 and a blank description is stored empty.
              e.amount = "x";
              e.date = QDate(2025, 4, 5);
              e.description = " ";
              e.paymentMethod = "Cash";
              e.frequency = "monthly";
              return t.books().extension<ExpenseBook>().editExpense(t.expense(), e);
          },
          [](BookEntriesTest& t) {
              const Expense s = t.expense();
              return BookRecord { s.id,
                                  { s.categoryId, s.categoryName, twoPlaces(s.amount.rupees()), s.date.toString(Qt::ISODate),
                                    s.description, s.paymentMethod, s.isRecurring ? "recurring" : "once",
                                    s.recurrenceFrequency },
                                  s.createdAt, s.updatedAt };
          },
          { "rent", "Rent", "12000.00", "2025-04-01", "April rent", "UPI", "recurring", "monthly" },
          { "power", "Power", "0.00", "2025-04-05", "", "Cash", "once", "" } },
        { "expense category",
          [](BookEntriesTest& t) { return t.books().extension<ExpenseBook>().addCategory({ " office supplies ", " 2,500.555 " }); },
          [](BookEntriesTest& t) {
              // The category name is stored in title case (" office supplies " becomes "Office
              // Supplies"), the budget " 2,500.555 " reads 2500.56, and an empty budget reads
              // 0.00.
              return t.books().extension<ExpenseBook>().editCategory(t.expenseCategory(), { "travel", "" });
          },
          [](BookEntriesTest& t) {
              const ExpenseCategory s = t.expenseCategory();
              // Categories keep no update time, so an invalid QDateTime is passed and the test
              // skips the update checks for this row.
              return BookRecord { s.id, { s.name, twoPlaces(s.budgetLimit.rupees()) }, s.createdAt, {} };
          },
          { "Office Supplies", "2500.56" },
          { "Travel", "0.00" } },
        { "invoice template",
          [](BookEntriesTest& t) {
              InvoiceTemplateBook& book = t.books().extension<InvoiceTemplateBook>();
              // A fresh template reads back as type classic unless it is changed.
              InvoiceTemplate fresh = book.newTemplate();
              fresh.showSignature = true;
              // The name and terms are trimmed, and terms made only of spaces are stored empty, as
              // the edit shows.
              return book.save(fresh, { " Classic ", " Goods once sold are not taken back. \n" }, true);
          },
          [](BookEntriesTest& t) {
              InvoiceTemplate edited = t.invoiceTemplate();
              edited.templateType = "modern";
              edited.showSignature = false;
              return t.books().extension<InvoiceTemplateBook>().save(edited, { " Shop copy ", "  " }, false);
          },
          [](BookEntriesTest& t) {
              const InvoiceTemplate s = t.invoiceTemplate();
              return BookRecord { s.id,
                                  { s.name, s.termsText, s.templateType, s.showSignature ? "signed" : "unsigned" },
                                  s.createdAt, s.updatedAt };
          },
          { "Classic", "Goods once sold are not taken back.", "classic", "signed" },
          { "Shop copy", "", "modern", "unsigned" } },
        { "product",
          [](BookEntriesTest& t) {
              ProductForm f;
              f.name = "  Tea  ";
              // The price " 1,200.50 " gives 1200.50 and gst "18%" gives 18.00; the maximum stock,
              // left unset, reads 0.00.
              f.price = " 1,200.50 ";
              f.buyPrice = "900";
              f.stock = "5";
              f.gst = "18%";
              f.sku = " T-1 ";
              f.barcode = " 8901234 ";
              f.minStock = "2";
              f.unit = "kg";
              f.description = " Assam \n";
              f.dimensions = " 1 kg ";
              f.warranty = "none";
              return t.books().extension<Catalogue>().addProduct(f);
          },
          [](BookEntriesTest& t) {
              const Product stored = t.product();
              // Starts from the form loaded from the stored product, so only the fields set here
              // change; number fields blanked here read 0.00.
              ProductForm f = ProductForm::fromProduct(stored);
              f.name = "Green Tea ";
              f.price = "1300";
              f.buyPrice = "";
              f.stock = "7";
              f.gst = "";
              f.sku = "T-2";
              f.barcode = "";
              f.minStock = "";
              f.maxStock = "40";
              // Choosing the custom entry makes the trimmed custom text, "box", the stored unit.
              f.unit = ProductForm::customEntry();
              f.customUnit = true;
              f.customUnitText = " box ";
              f.description = "";
              f.dimensions = "";
              f.warranty = " 1 year ";
              return t.books().extension<Catalogue>().editProduct(stored, f);
          },
          [](BookEntriesTest& t) {
              const Product s = t.product();
              return BookRecord { s.id,
                                  { s.name, twoPlaces(s.price.rupees()), twoPlaces(s.buyPrice.rupees()), twoPlaces(s.stock),
                                    twoPlaces(s.gstPercent), s.sku, s.barcode, s.unit, twoPlaces(s.minStock),
                                    twoPlaces(s.maxStock), s.description, s.dimensions, s.warrantyInfo },
                                  s.createdAt, s.updatedAt };
          },
          { "Tea", "1200.50", "900.00", "5.00", "18.00", "T-1", "8901234", "kg", "2.00", "0.00", "Assam", "1 kg", "none" },
          { "Green Tea", "1300.00", "0.00", "7.00", "0.00", "T-2", "", "box", "0.00", "40.00", "", "", "1 year" } },
        // The party editor hands its texts trimmed; a customer has no description or logo.
        { "customer",
          [](BookEntriesTest& t) {
              // The result is wrapped in QFuture<void> so every row's add has the same type. The
              // second text and the logo name are not among what a customer keeps.
              return QFuture<void>(t.books().extension<PartyAccounts>().saveCustomer(
                  std::nullopt, { "Asha", "not kept", "98450 12345", "asha@shop.in", "12 MG Road", "29ABCDE1234F1Z5", "a.png" }));
          },
          [](BookEntriesTest& t) {
              return QFuture<void>(t.books().extension<PartyAccounts>().saveCustomer(
                  t.customer(), { "Asha Rao", "", "", "rao@shop.in", "", "", "" }));
          },
          [](BookEntriesTest& t) {
              const Customer s = t.customer();
              return BookRecord { s.id, { s.name, s.phone, s.email, s.address, s.gstNumber }, s.createdAt, s.updatedAt };
          },
          { "Asha", "98450 12345", "asha@shop.in", "12 MG Road", "29ABCDE1234F1Z5" },
          { "Asha Rao", "", "rao@shop.in", "", "" } },
        { "supplier",
          [](BookEntriesTest& t) {
              // Unlike a customer, a supplier keeps its description and logo path as given.
              return QFuture<void>(t.books().extension<PartyAccounts>().saveSupplier(
                  std::nullopt, { "Ravi Traders", "wholesale tea", "98450 54321", "", "Market Road", "", "ravi.png" }));
          },
          [](BookEntriesTest& t) {
              // Fields emptied in the edit are stored empty, and the address given again stays as
              // it was.
              return QFuture<void>(t.books().extension<PartyAccounts>().saveSupplier(
                  t.supplier(), { "Ravi & Sons", "", "", "ravi@traders.in", "Market Road", "27ABCDE1234F1Z5", "" }));
          },
          [](BookEntriesTest& t) {
              const Vendor s = t.supplier();
              return BookRecord { s.id,
                                  { s.name, s.description, s.phone, s.email, s.address, s.gstNumber, s.logoPath },
                                  s.createdAt, s.updatedAt };
          },
          { "Ravi Traders", "wholesale tea", "98450 54321", "", "Market Road", "", "ravi.png" },
          { "Ravi & Sons", "", "", "ravi@traders.in", "Market Road", "27ABCDE1234F1Z5", "" } },
    };
}

TEST_F(BookEntriesTest, StoresWhatTheFormEnteredNewThenEdited)
{
    for (const BookRow& row : bookRows()) {
        SCOPED_TRACE(row.name);
        // All rows run in one fixture, so the clock is set again before each add.
        clock.set(booksOpened);
        ASSERT_TRUE(finish(row.add(*this)).ok());
        const BookRecord made = row.read(*this);
        EXPECT_FALSE(made.id.isEmpty());
        EXPECT_EQ(made.texts, row.added);
        EXPECT_EQ(made.createdAt, booksOpened);
        // Only tables that keep an update time are checked; on add the update time equals the
        // creation time.
        if (made.updatedAt.isValid()) {
            EXPECT_EQ(made.updatedAt, booksOpened);
        }

        clock.set(booksLater);
        // edit reads the stored record itself, so it can only run once add has finished.
        ASSERT_TRUE(finish(row.edit(*this)).ok());
        const BookRecord edited = row.read(*this);
        // Editing keeps the id and the creation time and moves the update time to booksLater.
        EXPECT_EQ(edited.id, made.id);
        EXPECT_EQ(edited.texts, row.edited);
        EXPECT_EQ(edited.createdAt, booksOpened);
        if (made.updatedAt.isValid()) {
            EXPECT_EQ(edited.updatedAt, booksLater);
        }
    }
}

// The editor loaded the product with its stock; a sale then sold some. Saving a stock field left
// as loaded keeps what the sale left; a stock typed anew is stored as typed.
TEST_F(BookEntriesTest, AProductEditKeepsTheStockASaleLeftUnlessTheStockFieldChanged)
{
    // stockField picks what goes into the stock field, working from the form loaded before the
    // sale; stored is the stock expected after the save.
    struct StockCase {
        const char* name;
        std::function<QString(const ProductForm&)> stockField;
        double stored;
    };
    const StockCase cases[] = {
        { "stock left as loaded", [](const ProductForm& loaded) { return loaded.stock; }, 3 },
        { "stock typed anew", [](const ProductForm&) { return QStringLiteral("8"); }, 8 },
    };
    Catalogue& catalogue = scope.extension<Catalogue>();
    for (const StockCase& c : cases) {
        SCOPED_TRACE(c.name);
        ProductForm entered;
        // The case's name makes the product name unique, so the lookup below finds this case's
        // product among those added earlier.
        entered.name = QStringLiteral("Tea ") + c.name;
        entered.price = "10";
        entered.stock = "5";
        ASSERT_TRUE(finish(catalogue.addProduct(entered)).ok());
        Product loaded;
        // A failed read gives an empty list, and the check on the id below then stops the case.
        const QList<Product> products = finish(internals(scope).productRepository().getAllProducts()).value.value_or(QList<Product>());
        for (const Product& p : products) {
            // Matched on the trimmed name, since stored names are trimmed.
            if (p.name == entered.name.trimmed())
                loaded = p;
        }
        ASSERT_FALSE(loaded.id.isEmpty());

        // A completed cash sale of 2 from a stock of 5, which must leave 3 before the edit.
        AppTransaction sale;
        sale.type = TransactionType::sale;
        sale.status = TransactionStatus::completed;
        sale.partyName = QStringLiteral("Walk-in");
        sale.totalAmount = sale.paidAmount = Money::fromRupees(20);
        sale.paymentMethod = PaymentMethod::cash;
        ASSERT_TRUE(finish(scope.extension<SalesDocuments>().saveInvoice(sale, { { loaded.id, 2.0 } })).ok());
        ASSERT_EQ(finish(internals(scope).productRepository().getProduct(loaded.id)).value->value().stock, 3.0);

        // The form is built from the product as loaded before the sale, so its stock field still
        // says 5.
        ProductForm form = ProductForm::fromProduct(loaded);
        form.name = entered.name + " (loose)";
        // If the field is left as loaded it matches what was loaded, and the save keeps the 3 the
        // sale left; if "8" is typed it is stored as 8.
        form.stock = c.stockField(form);
        ASSERT_TRUE(finish(catalogue.editProduct(loaded, form)).ok());
        const Product saved = finish(internals(scope).productRepository().getProduct(loaded.id)).value->value();
        EXPECT_EQ(saved.name, form.name);
        EXPECT_EQ(saved.stock, c.stored);
    }
}

} // namespace
