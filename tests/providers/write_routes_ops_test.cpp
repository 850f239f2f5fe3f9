/*
 * Instantiates the shared write-routes test for expenses, follow-ups, maintenance contracts and
 * invoice templates. Each area builds a list of WriteRoute rows. A row pairs a name with a lambda
 * that does one write through the area's book over the seeded records, and names the watched
 * providers that write must reach. Lambdas that edit a stored record first read it through the
 * repository via internals, so the write starts from what is on disk. The four instantiations at
 * the end turn each list into parameterised cases.
 */
#include "providers/write_routes.h"

#include "data/repositories/amc_repository.h"
#include "data/repositories/expense_repository.h"
#include "data/repositories/followup_repository.h"
#include "data/repositories/invoice_template_repository.h"
#include "providers/amc_book.h"
#include "providers/expense_book.h"
#include "providers/followup_book.h"
#include "providers/invoice_template_book.h"
#include "support/recording_reminders.h"
#include "support/scope_internals.h"

namespace {

// An expense as the form would hold it. The amount stays as typed text, and the date, category and
// payment method are fixed.
ExpenseEntry typedExpense(const QString& amount)
{
    ExpenseEntry entry;
    entry.categoryName = "Rent";
    entry.amount = amount;
    entry.date = QDate(2024, 3, 10);
    entry.paymentMethod = "Cash";
    return entry;
}

Expense storedExpenseOf(WriteRoutesTest& t)
{
    // Returns the first stored expense. QList::value(0) gives a default Expense instead of failing
    // when nothing is stored.
    return internals(t.providers()).extension<ExpenseRepository>().getExpenses().result().value(0);
}

ExpenseCategory storedExpenseCategory(WriteRoutesTest& t)
{
    // Returns the first stored expense category, or a default one if the list is empty.
    return internals(t.providers()).extension<ExpenseRepository>().getAllCategories().result().value(0);
}

// Expense writes must reach only the expense list, and category writes only the category list;
// anything else reloading fails the case.
std::vector<WriteRoute> expenseWrites()
{
    const std::set<std::string> expenses = { "expenses" };
    const std::set<std::string> categories = { "expenseCategories" };
    return {
        { "expense added",
          [](WriteRoutesTest& t) { return t.providers().extension<ExpenseBook>().addExpense(typedExpense("250")); },
          expenses },
        { "expense edited",
          [](WriteRoutesTest& t) {
              // Edits the stored expense into a typed one whose amount has a grouping comma,
              // '1,000'.
              return t.providers().extension<ExpenseBook>().editExpense(storedExpenseOf(t), typedExpense("1,000"));
          },
          expenses },
        { "expense removed",
          [](WriteRoutesTest& t) { return t.providers().extension<ExpenseBook>().removeExpense(t.expenseId); },
          expenses },
        { "expense category added",
          [](WriteRoutesTest& t) { return t.providers().extension<ExpenseBook>().addCategory({ "travel", "500" }); },
          categories },
        { "expense category edited",
          [](WriteRoutesTest& t) {
              // Renames the stored category to 'Office Rent' and leaves the entry's second field
              // empty.
              return t.providers().extension<ExpenseBook>().editCategory(storedExpenseCategory(t), { "Office Rent", "" });
          },
          categories },
        { "expense category removed",
          [](WriteRoutesTest& t) {
              return t.providers().extension<ExpenseBook>().removeCategory(t.expenseCategoryId);
          },
          categories },
    };
}

// The follow-up writes keep reminders on a context that outlives them.
QObject& followupReminderContext()
{
    // A function-local static is built on first use and lives until the program exits, so it stays
    // alive after each test's scope is torn down. The same object is passed to every follow-up
    // case.
    static QObject context;
    return context;
}

RecordingReminders& recordedFollowupReminders()
{
    // One recorder shared by every follow-up case, for the same lifetime reason as the context
    // above.
    static RecordingReminders kept;
    return kept;
}

// A follow-up as typed into its form, on 20 Mar 2024 at 10:30 with the reminder switched on. The
// id is the caller's, so an edit can keep the stored one.
FollowupEntry typedFollowup(const QString& id)
{
    FollowupEntry entry;
    entry.id = id;
    entry.title = "Visit";
    entry.customerName = "Asha";
    entry.date = QDate(2024, 3, 20);
    entry.time = QTime(10, 30);
    entry.reminderEnabled = true;
    return entry;
}

std::vector<WriteRoute> followupWrites()
{
    // Every follow-up write must reach both the full list and the pending list.
    const std::set<std::string> followups = { "followups", "pendingFollowups" };
    return {
        { "follow-up added",
          [](WriteRoutesTest& t) {
              // Passes no previous follow-up, whereas the edit route passes the stored one.
              return t.providers().extension<FollowupBook>().store(&followupReminderContext(), recordedFollowupReminders(), std::nullopt,
                                                                    typedFollowup("f-new"));
          },
          followups },
        { "follow-up edited",
          [](WriteRoutesTest& t) {
              // Reads the seeded follow-up straight from the repository and dereferences it, so
              // the seed must have stored followupId.
              const Followup stored = *internals(t.providers()).extension<FollowupRepository>().getById(t.followupId).result();
              return t.providers().extension<FollowupBook>().store(&followupReminderContext(), recordedFollowupReminders(), stored,
                                                                    typedFollowup(stored.id));
          },
          followups },
        { "follow-up completed",
          [](WriteRoutesTest& t) {
              // Completing goes through the same context and recorder as storing, since the book
              // takes both here as well.
              return t.providers().extension<FollowupBook>().markComplete(&followupReminderContext(), recordedFollowupReminders(),
                                                                           t.followupId);
          },
          followups },
        { "follow-up removed",
          [](WriteRoutesTest& t) {
              return t.providers().extension<FollowupBook>().remove(&followupReminderContext(), recordedFollowupReminders(), t.followupId);
          },
          followups },
        // A comment moves its follow-up's updated_at too.
        { "follow-up comment added",
          [](WriteRoutesTest& t) { return t.providers().extension<FollowupBook>().addComment(t.followupId, "Rang"); },
          followups },
    };
}

// A contract as typed: the amount is text with a grouping comma, and it runs from 1 Mar 2024 to 28
// Feb 2025.
AmcEntry typedContract(const QString& id)
{
    AmcEntry entry;
    entry.id = id;
    entry.customerName = "Asha";
    entry.productName = "Water pump";
    entry.amount = "4,500";
    entry.startDate = QDateTime(QDate(2024, 3, 1), QTime(0, 0));
    entry.endDate = QDateTime(QDate(2025, 2, 28), QTime(0, 0));
    return entry;
}

std::vector<WriteRoute> amcWrites()
{
    // Every contract write, including a comment, must reach only the contract list.
    const std::set<std::string> contracts = { "amcContracts" };
    return {
        { "contract added",
          [](WriteRoutesTest& t) {
              // A new contract: no stored one is passed, unlike the edit route below.
              return t.providers().extension<AmcBook>().store(std::nullopt, typedContract("c-new"));
          },
          contracts },
        { "contract edited",
          [](WriteRoutesTest& t) {
              // Starts from the stored contract and keeps its id in the typed entry.
              const AmcContract stored = *internals(t.providers()).extension<AmcRepository>().getById(t.contractId).result();
              return t.providers().extension<AmcBook>().store(stored, typedContract(stored.id));
          },
          contracts },
        { "contract status set",
          [](WriteRoutesTest& t) {
              // Sets the seeded contract to cancelled through the book rather than by editing the
              // whole entry.
              return t.providers().extension<AmcBook>().setStatus(t.contractId, AmcStatus::cancelled);
          },
          contracts },
        { "contract removed",
          [](WriteRoutesTest& t) { return t.providers().extension<AmcBook>().remove(t.contractId); },
          contracts },
        { "contract comment added",
          [](WriteRoutesTest& t) { return t.providers().extension<AmcBook>().addComment(t.contractId, "Serviced"); },
          contracts },
    };
}

std::vector<WriteRoute> invoiceTemplateWrites()
{
    const std::set<std::string> templates = { "invoiceTemplates" };
    return {
        { "invoice template added",
          [](WriteRoutesTest& t) {
              InvoiceTemplateBook& book = t.providers().extension<InvoiceTemplateBook>();
              // Saves a template that the book itself creates, so the add route starts from
              // whatever newTemplate fills in. The add passes true as the last argument and the
              // edit passes false.
              return book.save(book.newTemplate(), { "Bold", {} }, true);
          },
          templates },
        { "invoice template edited",
          [](WriteRoutesTest& t) {
              // The first stored template, or a default one if none is stored, as QList::value(0)
              // allows.
              const InvoiceTemplate stored =
                  internals(t.providers()).extension<InvoiceTemplateRepository>().getAll().result().value(0);
              // Keeps the stored terms text and changes only the entry's first field, to
              // 'Classic'.
              return t.providers().extension<InvoiceTemplateBook>().save(stored, { "Classic", stored.termsText }, false);
          },
          templates },
        { "invoice template removed",
          [](WriteRoutesTest& t) { return t.providers().extension<InvoiceTemplateBook>().remove(t.templateId); },
          templates },
    };
}

} // namespace

// writeRouteName replaces every non-alphanumeric character with '_', so 'expense added' becomes
// the case name 'expense_added'.
INSTANTIATE_TEST_SUITE_P(Expenses, WriteRoutesTest, testing::ValuesIn(expenseWrites()), writeRouteName);
INSTANTIATE_TEST_SUITE_P(Followups, WriteRoutesTest, testing::ValuesIn(followupWrites()), writeRouteName);
INSTANTIATE_TEST_SUITE_P(Contracts, WriteRoutesTest, testing::ValuesIn(amcWrites()), writeRouteName);
INSTANTIATE_TEST_SUITE_P(InvoiceTemplates, WriteRoutesTest, testing::ValuesIn(invoiceTemplateWrites()), writeRouteName);
