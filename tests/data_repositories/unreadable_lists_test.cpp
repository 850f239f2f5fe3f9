// Lists over rows altered in the file (a hand-edited or repaired database): every readable row
// stays, the altered one comes marked with the column that could not be read, never a failed list.
#include "data/repositories/amc_repository.h"
#include "data/repositories/customer_repository.h"
#include "data/repositories/expense_repository.h"
#include "data/repositories/followup_repository.h"
#include "data/repositories/holiday_repository.h"
#include "data/repositories/invoice_template_repository.h"
#include "data/repositories/staff_attendance_repository.h"
#include "data/repositories/staff_leave_repository.h"
#include "data/repositories/staff_repository.h"
#include "data/repositories/staff_task_repository.h"
#include "data/repositories/vendor_repository.h"
#include "data/database/sql.h"
#include "data/repositories/record_sql.h"
#include "support/manual_clock.h"
#include "support/temp_database.h"

#include <gtest/gtest.h>

#include <functional>
#include <limits>

namespace {

// Fixed moment, 10:00 on 10 February 2025, that drives the manual clock and every create() call in
// the seeds, so seeded records fall in February 2025 and the month and year reads below find them.
const QDateTime now(QDate(2025, 2, 10), QTime(10, 0));

// Builds each repository on the same database helper and clock, so a seed written through one
// repository is seen by the reads of another; the invoice template repository takes only the
// helper.
struct Repositories {
    explicit Repositories(DatabaseHelper& db, const Clock& clock)
        : staff(db, clock), attendance(db, clock), leaves(db, clock), tasks(db, clock), holidays(db, clock),
          expenses(db, clock), amc(db, clock), followups(db, clock), customers(db, clock), vendors(db, clock),
          templates(db)
    {
    }
    StaffRepository staff;
    StaffAttendanceRepository attendance;
    StaffLeaveRepository leaves;
    StaffTaskRepository tasks;
    HolidayRepository holidays;
    ExpenseRepository expenses;
    AmcRepository amc;
    FollowupRepository followups;
    CustomerRepository customers;
    VendorRepository vendors;
    InvoiceTemplateRepository templates;
};

// What a test needs of a record read: its id and what it could not read.
struct Read {
    QString id;
    // The record's unreadableColumns as read: empty for a readable record, otherwise the names of
    // the columns it could not read.
    QStringList marks;
};

// Keeps the records in the order the repository returned them, so a test can compare rows by
// position as well as by id.
template <class T>
QList<Read> reads(const QList<T>& records)
{
    QList<Read> result;
    for (const T& r : records)
        result.append({ r.id, r.unreadableColumns });
    return result;
}

// An absent record gives an empty list, so the test's check for exactly one row fails when a
// single-record read finds nothing.
template <class T>
QList<Read> reads(const std::optional<T>& record)
{
    return record ? QList<Read> { { record->id, record->unreadableColumns } } : QList<Read> {};
}

using Reader = std::function<QList<Read>(Repositories&, QSqlDatabase&)>;

// One alteration to try: the test writes stored into column of table on the first seeded row, then
// runs every read in lists and expects both rows back, only the first marked.
struct ListCase {
    // Also the scoped trace name, so a failure names the case.
    const char* kind;
    const char* table;
    const char* column;
    QVariant stored;   // what the altered row holds
    // Stores two readable records, the first one to be altered; gives their ids.
    std::function<QStringList(Repositories&, QSqlDatabase&)> seed;
    // Every read of the kind that a list or an editor makes.
    QList<std::pair<const char*, Reader>> lists;
};

// A staff record with only a name and a salary set; other fields keep their defaults.
Staff member(const QString& name, double salary)
{
    Staff s;
    s.name = name;
    s.salary = Money::fromRupees(salary);
    return s;
}

// Each expense is dated 3 February 2025, inside the month of now.
Expense expense(const QString& description, double amount)
{
    Expense e;
    e.description = description;
    e.amount = Money::fromRupees(amount);
    e.date = QDate(2025, 2, 3);
    return e;
}

// Two staff members; Asha's id comes first and is the one altered.
QStringList seedStaff(Repositories& r, QSqlDatabase& db)
{
    return { r.staff.insertStaffOn(db, member("Asha", 100)).id, r.staff.insertStaffOn(db, member("Ravi", 200)).id };
}

QStringList seedExpenses(Repositories& r, QSqlDatabase& db)
{
    return { r.expenses.insertExpenseOn(db, expense("Rent", 100)).id, r.expenses.insertExpenseOn(db, expense("Tea", 20)).id };
}

// Two contracts that differ only by name, their amount set to 500 after creation; the ids come
// from the created objects, since saveOn's result is not used.
QStringList seedAmc(Repositories& r, QSqlDatabase& db)
{
    QStringList ids;
    for (const char* name : { "Asha", "Ravi" }) {
        AmcContract c = AmcContract::create(name, now.addYears(1), "Printer", now, [] { return now; });
        c.amount = Money::fromRupees(500);
        r.amc.saveOn(db, c);
        ids << c.id;
    }
    return ids;
}

// Both follow-ups are for Asha and due two days after now, so both are pending and appear in the
// all and pending reads.
QStringList seedFollowups(Repositories& r, QSqlDatabase& db)
{
    QStringList ids;
    for (const char* title : { "Call back", "Visit" }) {
        const Followup f = Followup::create("Asha", now.addDays(2), title, [] { return now; });
        r.followups.saveOn(db, f);
        ids << f.id;
    }
    return ids;
}

// Two present days for staff s1, on the 3rd and the 4th; the ids are read back from the history
// because upsertOn's result is not used.
QStringList seedAttendance(Repositories& r, QSqlDatabase& db)
{
    for (int day : { 3, 4 }) {
        StaffAttendance a;
        a.staffId = "s1";
        a.date = QDate(2025, 2, day);
        a.status = AttendanceStatus::present;
        r.attendance.upsertOn(db, a);
    }
    // The history lists newest first (4th, 3rd); prepending reverses it to (3rd, 4th), so ids[0]
    // is the 3rd, the day the tests alter.
    QStringList ids;
    for (const StaffAttendance& a : r.attendance.getAttendanceForStaffOn(db, "s1", std::nullopt))
        ids.prepend(a.id); // newest first: the 3rd comes last
    return ids;
}

// Two one-day leaves for s1 starting on the 3rd and the 10th, both inside 2025, so the year read
// lists both.
QStringList seedLeaves(Repositories& r, QSqlDatabase& db)
{
    QStringList ids;
    for (int day : { 3, 10 }) {
        StaffLeave l;
        l.staffId = "s1";
        l.fromDate = QDate(2025, 2, day);
        l.toDate = l.fromDate.addDays(1);
        ids << r.leaves.insertOn(db, l).id;
    }
    return ids;
}

// Two tasks for staff s1, so the per-staff read lists both.
QStringList seedTasks(Repositories& r, QSqlDatabase& db)
{
    QStringList ids;
    for (const char* title : { "Stock count", "Clean" }) {
        StaffTask t;
        t.staffId = "s1";
        t.title = title;
        ids << r.tasks.insertOn(db, t).id;
    }
    return ids;
}

// Holidays on the 3rd and the 26th, named Day 3 and Day 26, both in 2025 for the year read.
QStringList seedHolidays(Repositories& r, QSqlDatabase& db)
{
    QStringList ids;
    for (int day : { 3, 26 }) {
        Holiday h;
        h.name = QStringLiteral("Day %1").arg(day);
        h.date = QDate(2025, 2, day);
        ids << r.holidays.insertOn(db, h).id;
    }
    return ids;
}

// Two categories, each with a budget of 1000, so a readable budget is a positive amount before one
// is altered.
QStringList seedCategories(Repositories& r, QSqlDatabase& db)
{
    QStringList ids;
    for (const char* name : { "Rent", "Travel" }) {
        ExpenseCategory c;
        c.name = name;
        c.budgetLimit = Money::fromRupees(1000);
        ids << r.expenses.insertCategoryOn(db, c).id;
    }
    return ids;
}

// Shared by customers and vendors: insert receives a record with only its name set and must return
// the stored record, whose id is kept.
template <class Party, class Insert>
QStringList seedParties(const Insert& insert)
{
    QStringList ids;
    for (const char* name : { "Asha", "Ravi" }) {
        Party p;
        p.name = name;
        ids << insert(p).id;
    }
    return ids;
}

// Templates are created with a clock that returns now and saved through saveOn; the ids come from
// the created objects.
QStringList seedTemplates(Repositories& r, QSqlDatabase& db)
{
    QStringList ids;
    for (const char* name : { "Plain", "Bold" }) {
        InvoiceTemplate t = InvoiceTemplate::create([] { return now; });
        t.name = name;
        r.templates.saveOn(db, t);
        ids << t.id;
    }
    return ids;
}

// Columns that refuse NULL still take a value of another kind: bytes where text belongs.
const QVariant bytes = QVariant(QByteArray("\x01\x02", 2));
// Has the shape of a timestamp but names 31 February, a day no calendar holds, so it parses as no
// date.
const QString badTime = QStringLiteral("2025-02-31T10:00:00.000");

// The qint64 extremes, used as amounts beyond any stored amount.
const QVariant largest = QVariant(std::numeric_limits<qint64>::max());
const QVariant lowest = QVariant(std::numeric_limits<qint64>::min());
// Readers shared by cases that need the same list, so each case does not repeat the lambda.
const std::pair<const char*, Reader> allStaff {
    "all staff", [](Repositories& r, QSqlDatabase& db) { return reads(r.staff.getAllStaffOn(db)); }
};
const std::pair<const char*, Reader> expenseList {
    "expenses", [](Repositories& r, QSqlDatabase& db) { return reads(r.expenses.getExpensesOn(db)); }
};
// Both holiday reads, all and the year 2025; a holiday case must pass in each.
const QList<std::pair<const char*, Reader>> holidayLists {
    { "all", [](Repositories& r, QSqlDatabase& db) { return reads(r.holidays.getAllHolidaysOn(db)); } },
    { "year", [](Repositories& r, QSqlDatabase& db) { return reads(r.holidays.getHolidaysForYearOn(db, 2025)); } },
};

// A function-local static: the table, with its QVariants and std::functions, is built on the first
// call and reused by the test loop.
const QList<ListCase>& cases()
{
    static const QList<ListCase> all {
        { "staff salary", "staff", "salary", "abc", seedStaff,
          { { "all staff", [](Repositories& r, QSqlDatabase& db) { return reads(r.staff.getAllStaffOn(db)); } } } },
        { "staff name", "staff", "name", bytes, seedStaff,
          { { "all staff", [](Repositories& r, QSqlDatabase& db) { return reads(r.staff.getAllStaffOn(db)); } } } },
        { "expense date", "expenses", "date", "2025-02-31", seedExpenses,
          { { "expenses", [](Repositories& r, QSqlDatabase& db) { return reads(r.expenses.getExpensesOn(db)); } } } },
        { "expense amount", "expenses", "amount", "abc", seedExpenses,
          { { "expenses", [](Repositories& r, QSqlDatabase& db) { return reads(r.expenses.getExpensesOn(db)); } } } },
        { "expense category budget", "expense_categories", "budget_limit", "abc", seedCategories,
          { { "categories", [](Repositories& r, QSqlDatabase& db) { return reads(r.expenses.getAllCategoriesOn(db)); } } } },
        { "contract end date", "amc_contracts", "end_date", badTime, seedAmc,
          { { "contracts", [](Repositories& r, QSqlDatabase& db) { return reads(r.amc.getAllOn(db)); } } } },
        { "contract amount", "amc_contracts", "amount", "abc", seedAmc,
          { { "contracts", [](Repositories& r, QSqlDatabase& db) { return reads(r.amc.getAllOn(db)); } } } },
        { "follow-up date", "followups", "follow_up_date", badTime, seedFollowups,
          { { "all", [](Repositories& r, QSqlDatabase& db) { return reads(r.followups.getAllOn(db, std::nullopt)); } },
            { "pending", [](Repositories& r, QSqlDatabase& db) { return reads(r.followups.getAllOn(db, FollowupStatus::pending)); } } } },
        { "attendance date", "staff_attendance", "date", "2025-02-31", seedAttendance,
          { { "history", [](Repositories& r, QSqlDatabase& db) { return reads(r.attendance.getAttendanceForStaffOn(db, "s1", std::nullopt)); } },
            { "month", [](Repositories& r, QSqlDatabase& db) {
                 // Month 2 of 2025, the month holding both seeded days.
                 return reads(r.attendance.getAttendanceForStaffOn(db, "s1", StaffAttendanceRepository::Month { 2025, 2 }));
             } } } },
        { "leave start", "staff_leaves", "from_date", "2025-02-31", seedLeaves,
          { { "year", [](Repositories& r, QSqlDatabase& db) { return reads(r.leaves.getLeavesForStaffOn(db, "s1", 2025)); } } } },
        { "task title", "staff_tasks", "title", bytes, seedTasks,
          { { "tasks", [](Repositories& r, QSqlDatabase& db) { return reads(r.tasks.getTasksForStaffOn(db, "s1")); } } } },
        { "holiday date", "holidays", "date", "2025-02-31", seedHolidays,
          { { "all", [](Repositories& r, QSqlDatabase& db) { return reads(r.holidays.getAllHolidaysOn(db)); } },
            { "year", [](Repositories& r, QSqlDatabase& db) { return reads(r.holidays.getHolidaysForYearOn(db, 2025)); } } } },
        { "customer created", "customers", "created_at", badTime,
          [](Repositories& r, QSqlDatabase& db) { return seedParties<Customer>([&](const Customer& c) { return r.customers.insertCustomerOn(db, c); }); },
          { { "customers", [](Repositories& r, QSqlDatabase& db) { return reads(r.customers.getAllCustomersOn(db)); } } } },
        { "vendor name", "vendors", "name", bytes,
          [](Repositories& r, QSqlDatabase& db) { return seedParties<Vendor>([&](const Vendor& v) { return r.vendors.insertVendorOn(db, v); }); },
          { { "vendors", [](Repositories& r, QSqlDatabase& db) { return reads(r.vendors.getAllVendorsOn(db)); } } } },
        { "template created", "invoice_templates", "created_at", badTime, seedTemplates,
          { { "templates", [](Repositories& r, QSqlDatabase& db) { return reads(r.templates.getAllOn(db)); } } } },
        // Numbers beyond the bound of every stored amount, or below what their column holds.
        { "staff salary NULL", "staff", "salary", QVariant(), seedStaff, { allStaff } },
        { "staff salary negative", "staff", "salary", -1, seedStaff, { allStaff } },
        { "staff salary beyond", "staff", "salary", largest, seedStaff, { allStaff } },
        { "expense amount lowest", "expenses", "amount", lowest, seedExpenses, { expenseList } },
        { "expense amount negative", "expenses", "amount", -5, seedExpenses, { expenseList } },
        { "expense amount beyond", "expenses", "amount", 1e300, seedExpenses, { expenseList } },
        { "budget negative", "expense_categories", "budget_limit", -1, seedCategories,
          { { "categories", [](Repositories& r, QSqlDatabase& db) { return reads(r.expenses.getAllCategoriesOn(db)); } } } },
        { "contract amount negative", "amc_contracts", "amount", -1, seedAmc,
          { { "contracts", [](Repositories& r, QSqlDatabase& db) { return reads(r.amc.getAllOn(db)); } } } },
        { "contract amount beyond", "amc_contracts", "amount", largest, seedAmc,
          { { "contracts", [](Repositories& r, QSqlDatabase& db) { return reads(r.amc.getAllOn(db)); } } } },
        { "holiday extra as text", "holidays", "overtime_percent", "abc", seedHolidays, holidayLists },
        { "holiday extra negative", "holidays", "overtime_percent", -50, seedHolidays, holidayLists },
        { "holiday extra beyond", "holidays", "overtime_percent", 1e300, seedHolidays, holidayLists },
        // A date no month or year holds is listed in each, to be shown marked or counted.
        { "attendance date as text", "staff_attendance", "date", "abc", seedAttendance,
          { { "month", [](Repositories& r, QSqlDatabase& db) {
                 // The case expects two rows here, so the month filter must still return a row
                 // whose date is abc, which lies in no month.
                 return reads(r.attendance.getAttendanceForStaffOn(db, "s1", StaffAttendanceRepository::Month { 2025, 2 }));
             } } } },
        { "leave start as text", "staff_leaves", "from_date", "abc", seedLeaves,
          { { "year", [](Repositories& r, QSqlDatabase& db) { return reads(r.leaves.getLeavesForStaffOn(db, "s1", 2025)); } } } },
    };
    // Returned by reference; the static lives to the end of the program.
    return all;
}

// The reads that open one record for its detail page or editor; none for the kinds whose
// editors take the listed record.
std::optional<QList<Read>> readOne(const ListCase& c, Repositories& r, QSqlDatabase& db, const QString& id)
{
    // The table name picks the single-record read to check.
    const QString table = QLatin1String(c.table);
    if (table == "amc_contracts")
        return reads(r.amc.getByIdOn(db, id));
    if (table == "followups")
        return reads(r.followups.getByIdOn(db, id));
    if (table == "customers")
        return reads(r.customers.getCustomerOn(db, id));
    if (table == "vendors")
        return reads(r.vendors.getVendorOn(db, id));
    // No single-record read for this kind: the test then checks the lists only.
    return std::nullopt;
}

// No shared state: each test builds its own temporary database, clock and repositories.
class UnreadableListsTest : public ::testing::Test {};

} // namespace

TEST_F(UnreadableListsTest, EveryListKeepsTheReadableRowsAndMarksTheAlteredOne)
{
    for (const ListCase& c : cases()) {
        SCOPED_TRACE(c.kind);
        // A fresh file for each case, so rows seeded by earlier cases never enter the count of
        // two.
        TempDatabase file;
        ManualClock clock(now);
        Repositories r(file.helper(), clock.clock());
        // Seeding and the alteration run together in one runSync call, so both are done before any
        // read starts.
        const QStringList ids = file.helper().runSync([&](QSqlDatabase& db) {
            const QStringList seeded = c.seed(r, db);
            // Table and column are names, which SQL cannot bind, so they go into the text; the
            // stored value and the id are bound.
            Sql::exec(db, QStringLiteral("UPDATE %1 SET %2 = ? WHERE id = ?").arg(c.table, c.column), { c.stored, seeded[0] });
            return seeded;
        });
        ASSERT_EQ(ids.size(), 2);
        for (const auto& [name, read] : c.lists) {
            SCOPED_TRACE(name);
            QList<Read> got;
            // A read that failed on the altered row would throw here instead of returning the
            // readable row with it.
            ASSERT_NO_THROW(got = file.helper().runSync([&](QSqlDatabase& db) { return read(r, db); }));
            ASSERT_EQ(got.size(), 2);
            // Only the altered row carries a mark, and that mark is its column alone; the other
            // row must come back with none.
            for (const Read& row : got)
                EXPECT_EQ(row.marks, row.id == ids[0] ? QStringList { QLatin1String(c.column) } : QStringList {});
        }
        std::optional<QList<Read>> opened;
        ASSERT_NO_THROW(opened = file.helper().runSync([&](QSqlDatabase& db) { return readOne(c, r, db, ids[0]); }));
        // Only the kinds that readOne covers are checked here; for the rest the lists alone carry
        // the check.
        if (opened) {
            ASSERT_EQ(opened->size(), 1);
            EXPECT_EQ(opened->at(0).marks, QStringList { QLatin1String(c.column) });
        }
    }
}

// The list still returns the row whose id is NULL, marked id, so a caller can leave it out.
TEST_F(UnreadableListsTest, ARowWhoseIdCannotBeReadComesMarkedForTheListToLeaveOut)
{
    TempDatabase file;
    ManualClock clock(now);
    Repositories r(file.helper(), clock.clock());
    const QList<Read> got = file.helper().runSync([&](QSqlDatabase& db) {
        const QStringList ids = seedStaff(r, db);
        // NULL in place of Asha's id; the test then expects her row first in the list.
        Sql::exec(db, QStringLiteral("UPDATE staff SET id = NULL WHERE id = ?"), { ids[0] });
        return reads(r.staff.getAllStaffOn(db));
    });
    ASSERT_EQ(got.size(), 2);
    EXPECT_EQ(got[0].marks, QStringList { "id" });
    EXPECT_TRUE(got[1].marks.isEmpty());
}

// Moving the 3rd to 31 February leaves only the 4th present in February, so the summary counts 1.
TEST_F(UnreadableListsTest, AnAttendanceDayWhoseDateCannotBeReadCountsInNoMonthSummary)
{
    TempDatabase file;
    ManualClock clock(now);
    Repositories r(file.helper(), clock.clock());
    const AttendanceSummary summary = file.helper().runSync([&](QSqlDatabase& db) {
        const QStringList ids = seedAttendance(r, db);
        Sql::exec(db, QStringLiteral("UPDATE staff_attendance SET date = '2025-02-31' WHERE id = ?"), { ids[0] });
        return r.attendance.getMonthSummaryOn(db, "s1", 2025, 2);
    });
    // Asserted before first() so an empty summary fails instead of reading past an empty list.
    ASSERT_FALSE(summary.isEmpty());
    // Each entry pairs a status in text form with its count.
    EXPECT_EQ(summary.first().first, toText(AttendanceStatus::present));
    EXPECT_EQ(summary.first().second, 1);
}
