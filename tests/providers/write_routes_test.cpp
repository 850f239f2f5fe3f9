/*
 * Seeds one database with a product, a customer, a vendor, a sale, a quotation, categories, staff
 * rows, an expense, a follow-up, a maintenance contract and an invoice template, all under a
 * pinned clock. It then watches every provider under a name. Each test parameter is a write route.
 * The test runs that write, waits until the database queue, the event loop and every watched
 * provider are idle, and compares the names collected since the constructor with the route's
 * expected set. The constructor empties that set after the first loads, so only the write's
 * effects count.
 */
#include "providers/write_routes.h"

#include "data/database/database_helper.h"
#include "data/repositories/amc_repository.h"
#include "data/repositories/business_profile_repository.h"
#include "data/repositories/expense_repository.h"
#include "data/repositories/followup_repository.h"
#include "data/repositories/invoice_template_repository.h"
#include "data/repositories/customer_repository.h"
#include "data/repositories/product_repository.h"
#include "data/repositories/transaction_repository.h"
#include "data/repositories/vendor_repository.h"
#include "data/repositories/holiday_repository.h"
#include "data/repositories/staff_leave_repository.h"
#include "data/repositories/staff_repository.h"
#include "data/repositories/staff_task_repository.h"
#include "providers/amc_providers.h"
#include "providers/expense_providers.h"
#include "providers/followup_providers.h"
#include "providers/invoice_template_providers.h"
#include "providers/sales_documents.h"
#include "providers/report_providers.h"
#include "providers/staff_providers.h"
#include "providers/sales_documents_refunds.h"
#include "support/scope_internals.h"

#include <QCoreApplication>
#include <QTest>


// Builds a one-line sale or quotation for the seed. A quotation is always pending; any other type
// is completed only when paid reaches total, so a sale of 100 with 40 paid is pending with 60 due.
// The line is 2 of "Bolt" at total / 2 each, so its line total equals the document total.
AppTransaction WriteRoutesTest::document(TransactionType type, double total, double paid, const QString& productId)
{
    AppTransaction t;
    t.type = type;
    t.status = type == TransactionType::quotation ? TransactionStatus::pending
                                                  : (paid >= total ? TransactionStatus::completed
                                                                   : TransactionStatus::pending);
    t.partyName = "Walk-in";
    t.totalAmount = Money::fromRupees(total);
    t.paidAmount = Money::fromRupees(paid);
    t.paymentMethod = PaymentMethod::cash;
    TransactionItem line;
    line.productId = productId;
    line.productName = "Bolt";
    line.quantity = 2;
    line.price = Money::fromRupees(total / 2);
    line.total = Money::fromRupees(total);
    t.items = { line };
    return t;
}

// Order matters. The clock is pinned before seeding, so created and due dates are fixed. The
// watches need the seeded staffId for their keyed providers. settle lets each provider finish its
// first load, and the last reached() throws away the names those loads collected, so a test sees
// only what its own write causes.
WriteRoutesTest::WriteRoutesTest()
{
    clock.set(QDateTime(QDate(2024, 3, 15), QTime(11, 0)));
    seed();
    watchEverything();
    settle();
    reached();
}

// Writes the fixture rows straight through the repositories, not through the routes under test.
// Each result() or waitForFinished() blocks until the row is stored, so every id is known before
// the watches are keyed on it.
void WriteRoutesTest::seed()
{
    Product bolt;
    bolt.name = "Bolt";
    bolt.price = Money::fromRupees(50);
    bolt.stock = 40;
    bolt.minStock = 5;
    productId = internals(scope).productRepository().insertProduct(bolt).result().id;
    Customer customer;
    customer.name = "Asha";
    customerId = internals(scope).customerRepository().insertCustomer(customer).result().id;
    Vendor vendor;
    vendor.name = "Metro Supplies";
    vendorId = internals(scope).vendorRepository().insertVendor(vendor).result().id;
    saleId = internals(scope).transactionRepository().insertTransaction(document(TransactionType::sale, 100, 40, productId)).result().id;
    quotationId =
        internals(scope).transactionRepository().insertTransaction(document(TransactionType::quotation, 100, 0, productId)).result().id;
    categoryId = internals(scope).productRepository().insertCategory("Hardware").result().id;
    // Shop: a product in the category, for the deletion that uncategorises it.
    Product washer;
    washer.name = "Washer";
    washer.categoryId = categoryId;
    internals(scope).productRepository().insertProduct(washer).result();

    // Staff.
    {
        StaffProviders& staff = scope.extension<StaffProviders>();
        Staff member;
        member.name = "Ravi";
        StaffLeave leave;
        leave.fromDate = leave.toDate = QDate(2024, 3, 20);
        StaffTask task;
        task.title = "Count stock";
        Holiday holiday;
        holiday.name = "Holi";
        holiday.date = QDate(2024, 3, 25);
        // The staff member is inserted first on the same connection, because the leave and the
        // task take its id before they are inserted.
        internals(scope).database().runSync([&](QSqlDatabase& db) {
            staffId = internals(staff).staffRepository().insertStaffOn(db, member).id;
            leave.staffId = task.staffId = staffId;
            leaveId = internals(staff).staffLeaveRepository().insertOn(db, leave).id;
            taskId = internals(staff).staffTaskRepository().insertOn(db, task).id;
            holidayId = internals(staff).holidayRepository().insertOn(db, holiday).id;
        });
    }

    // Expenses, follow-ups, maintenance contracts and invoice templates.
    ExpenseCategory rent;
    rent.name = "Rent";
    expenseCategoryId = internals(scope).extension<ExpenseRepository>().insertCategory(rent).result().id;
    Expense expense;
    expense.categoryId = expenseCategoryId;
    expense.categoryName = rent.name;
    expense.amount = Money::fromRupees(900);
    expense.date = QDate(2024, 3, 1);
    expenseId = internals(scope).extension<ExpenseRepository>().insertExpense(expense).result().id;
    // Two days after the pinned clock; the contract runs a year from that date and is created with
    // the same clock.
    const QDateTime later = clock.clock()().addDays(2);
    const Followup followup = Followup::create("Asha", later, "Call back", clock.clock());
    followupId = followup.id;
    internals(scope).extension<FollowupRepository>().save(followup).waitForFinished();
    const AmcContract contract = AmcContract::create("Asha", later.addYears(1), "Pump", later, clock.clock());
    contractId = contract.id;
    internals(scope).extension<AmcRepository>().save(contract).waitForFinished();
    const InvoiceTemplate invoiceTemplate = InvoiceTemplate::create(clock.clock());
    templateId = invoiceTemplate.id;
    internals(scope).extension<InvoiceTemplateRepository>().save(invoiceTemplate).waitForFinished();
}

// The keyed providers are watched at the seeded staff member, at the year 2024 and at March 2024.
// These match the pinned clock, the seeded leave and the holiday, so writes to those rows land on
// watched keys.
void WriteRoutesTest::watchEverything()
{
    watch("products", scope.productsProvider());
    watch("customers", scope.customersProvider());
    watch("vendors", scope.vendorsProvider());
    watch("transactions", scope.transactionsProvider());
    watch("homeStats", scope.homeStatsProvider());
    watch("quotations", scope.quotationsProvider());
    watch("lowStock", scope.lowStockCountProvider());
    watch("leftOutProducts", scope.leftOutProductsProvider());
    watch("categories", scope.categoriesProvider());
    watch("businessProfile", scope.businessProfileProvider());
    // Staff.
    StaffProviders& staff = scope.extension<StaffProviders>();
    watch("staff", staff.staffProvider());
    watch("holidays", staff.holidaysProvider());
    watch("holidaysOfYear", staff.holidaysByYearProvider().at(2024));
    watch("staffAttendance", staff.staffAttendanceProvider().at(staffId));
    watch("staffMonthAttendance", staff.staffMonthAttendanceProvider().at(StaffMonth { staffId, 2024, 3 }));
    watch("staffLeaves", staff.staffLeavesProvider().at(staffId));
    watch("staffYearLeaves", staff.staffYearLeavesProvider().at(StaffYear { staffId, 2024 }));
    watch("staffTasks", staff.staffTasksProvider().at(staffId));
    // Expenses, follow-ups, maintenance contracts and invoice templates.
    watch("expenses", scope.extension<ExpenseProviders>().expensesProvider());
    watch("expenseCategories", scope.extension<ExpenseProviders>().expenseCategoriesProvider());
    watch("followups", scope.extension<FollowupProviders>().followupsProvider());
    watch("pendingFollowups", scope.extension<FollowupProviders>().pendingFollowupCountProvider());
    watch("amcContracts", scope.extension<AmcProviders>().amcContractsProvider());
    watch("invoiceTemplates", scope.extension<InvoiceTemplateProviders>().invoiceTemplatesProvider());
    // Sales documents: the reports.
    ReportProviders& reports = scope.extension<ReportProviders>();
    watch("reportStats", reports.reportStatsProvider());
    watch("revenueChart", reports.revenueChartDataProvider());
    watch("topProducts", reports.topProductsProvider());
    watch("plReport", reports.plReportProvider());
    watch("salesReport", reports.salesReportProvider());
    watch("inventoryReport", reports.inventoryReportProvider());
}

// Each pass drains the database's queued work, delivers pending events, then waits up to five
// seconds until no watched provider is busy. A timeout fails the test through ASSERT_TRUE, which
// returns only from settle.
void WriteRoutesTest::settle()
{
    // Twice over: a patch's read is queued by the feed, and what follows it by the patch.
    for (int pass = 0; pass < 3; ++pass) {
        internals(scope).database().finishQueuedWork();
        QCoreApplication::processEvents();
        ASSERT_TRUE(QTest::qWaitFor([&] {
            return std::none_of(watched_.begin(), watched_.end(), [](const Watched& w) { return w.busy(); });
        }, 5000));
    }
}

// Hands back the names collected since the last call and leaves the set empty through the swap, so
// each call counts only what happened after the previous one.
std::set<std::string> WriteRoutesTest::reached()
{
    std::set<std::string> names;
    std::swap(names, reached_);
    return names;
}

// For each route: run its write, require the future to succeed (printing the error otherwise),
// settle, then compare the exact set of names. An extra provider fails the test as surely as a
// missing one.
TEST_P(WriteRoutesTest, EachWriteReachesTheProvidersShowingWhatItWroteAndNoOther)
{
    const WriteRoute& route = GetParam();
    QFuture<void> written = route.write(*this);
    const FutureOutcome<void> outcome = finish(written);
    ASSERT_TRUE(outcome.ok()) << errorMessage(outcome.error).toStdString();
    settle();
    EXPECT_EQ(reached(), route.reaches);
}
