// The repositories of maintenance contracts, follow-ups, expenses and invoice templates.
#include "data/database/database_error.h"
#include "data/repositories/amc_repository.h"
#include "data/repositories/expense_repository.h"
#include "data/repositories/followup_repository.h"
#include "data/repositories/invoice_template_repository.h"
#include "support/manual_clock.h"
#include "support/stored_rows.h"
#include "support/temp_database.h"

#include <QUuid>
#include <gtest/gtest.h>

namespace {

// Every test time is in March 2025 local time, so a day and an hour are enough to tell them apart.
QDateTime onDay(int day, int hour, int minute = 0)
{
    return QDateTime(QDate(2025, 3, day), QTime(hour, minute));
}

// Collects the ids in the order the repository returned them, so order checks compare plain string
// lists.
QStringList idsOf(const auto& records)
{
    QStringList ids;
    for (const auto& r : records)
        ids << r.id;
    return ids;
}

// All repositories share the temporary database and one manual clock, so every stamp they write is
// an exact time the test chose.
class OperationsRepositoryTest : public TempDatabaseTest {
protected:
    // The contract starts a year before its end; the id is replaced so tests can name the rows and
    // check their order.
    AmcContract contract(const QString& id, const QDateTime& end)
    {
        AmcContract c = AmcContract::create("Asha", end, "AC", end.addYears(-1), time.clock());
        c.id = id;
        return c;
    }

    // The status is set after create, so a follow-up can be stored as completed or cancelled
    // directly.
    Followup followup(const QString& id, const QDateTime& due, FollowupStatus status = FollowupStatus::pending)
    {
        Followup f = Followup::create("Asha", due, "Call " + id, time.clock());
        f.id = id;
        f.status = status;
        return f;
    }

    // Reads the raw stored row past the repositories, so every column, including the updated_at
    // text, can be compared; an absent id gives an empty map.
    QVariantMap storedRow(const QString& table, const QString& id)
    {
        return storedRows(db(), QStringLiteral("SELECT * FROM %1 WHERE id = ?").arg(table), { id }).value(0);
    }

    // Starts at 7 March 10:00; create stamps use this time until a test sets or advances the
    // clock.
    ManualClock time { onDay(7, 10) };
    AmcRepository amc { db(), time.clock() };
    FollowupRepository followups { db(), time.clock() };
    ExpenseRepository expenses { db(), time.clock() };
    // Templates take no clock here; their stamps come from the clock passed to
    // InvoiceTemplate::create and copyWith.
    InvoiceTemplateRepository templates { db() };
};

// Saving an id already stored replaces the whole row with the new values instead of adding a
// second row, for contracts, follow-ups and templates alike.
TEST_F(OperationsRepositoryTest, SaveInsertsOrReplacesWholeRows)
{
    AmcContract c = contract("amc1", onDay(20, 0));
    amc.save(c).waitForFinished();
    c.notes = "Second visit";
    c.amount = Money::fromRupees(1200);
    amc.save(c).waitForFinished();
    EXPECT_EQ(amc.getAll().result(), QList<AmcContract> { c });

    Followup f = followup("f1", onDay(9, 9));
    followups.save(f).waitForFinished();
    f.title = "Renamed";
    followups.save(f).waitForFinished();
    EXPECT_EQ(followups.getById("f1").result(), f);

    InvoiceTemplate t = InvoiceTemplate::create(time.clock());
    templates.save(t).waitForFinished();
    t.termsText = "No returns";
    templates.save(t).waitForFinished();
    EXPECT_EQ(templates.getAll().result(), QList<InvoiceTemplate> { t });

    // An unknown id gives an empty optional, not an error.
    EXPECT_FALSE(amc.getById("unknown").result().has_value());
    EXPECT_FALSE(followups.getById("unknown").result().has_value());
}

// update writes the record exactly as given, including the updatedAt set by copyWith. It adds
// nothing for an id that is not stored, and deleting an unknown id is silent as well.
TEST_F(OperationsRepositoryTest, UpdateRewritesTheRowAsGivenAndIgnoresUnknownIds)
{
    AmcContract c = contract("amc1", onDay(20, 0));
    amc.save(c).waitForFinished();
    // One minute later, so the edited copy's stamp differs from the stored one.
    time.advance(60'000);
    const AmcContract edited = c.copyWith({ .contractNumber = "AMC-1", .notes = "", .reminderDays = 10, .amount = Money::fromRupees(99) },
                                          time.clock());
    amc.update(edited).waitForFinished();
    EXPECT_EQ(amc.getById("amc1").result(), edited);

    AmcContract stranger = contract("amc2", onDay(21, 0));
    // amc2, f9 and the new template were never saved, so these updates leave their tables as
    // before.
    amc.update(stranger).waitForFinished();
    followups.update(followup("f9", onDay(9, 9))).waitForFinished();
    templates.update(InvoiceTemplate::create(time.clock())).waitForFinished();
    amc.deleteContract("nobody").waitForFinished();
    EXPECT_EQ(idsOf(amc.getAll().result()), QStringList { "amc1" });
    EXPECT_TRUE(followups.getAll().result().isEmpty());
    EXPECT_TRUE(templates.getAll().result().isEmpty());
}

// Contracts sort by end date and follow-ups by due time, both earliest first; equal values keep
// the order of saving (tieA before tieB, first before sameTime).
TEST_F(OperationsRepositoryTest, ListsSortAndKeepStoredOrderForEqualValues)
{
    for (const auto& [id, end] : { std::pair { "late", onDay(25, 0) }, { "tieA", onDay(20, 0) }, { "soon", onDay(10, 0) },
                                   { "tieB", onDay(20, 0) } })
        amc.save(contract(id, end)).waitForFinished();
    EXPECT_EQ(idsOf(amc.getAll().result()), (QStringList { "soon", "tieA", "tieB", "late" }));

    followups.save(followup("later", onDay(12, 9))).waitForFinished();
    followups.save(followup("done", onDay(8, 9), FollowupStatus::completed)).waitForFinished();
    followups.save(followup("first", onDay(9, 9))).waitForFinished();
    followups.save(followup("Pending", onDay(9, 8), FollowupStatus::cancelled)).waitForFinished();
    followups.save(followup("sameTime", onDay(9, 9))).waitForFinished();
    // The id "Pending" belongs to a cancelled follow-up due at 8:00, so it sorts before first by
    // time alone.
    EXPECT_EQ(idsOf(followups.getAll().result()), (QStringList { "done", "Pending", "first", "sameTime", "later" }));
    const QList<Followup> pending = followups.getAll(FollowupStatus::pending).result();
    // The status filter keeps the same sort and goes by the stored status, not the id.
    EXPECT_EQ(idsOf(pending), (QStringList { "first", "sameTime", "later" }));
    // The pending count equals the filtered list's size, here 3.
    EXPECT_EQ(followups.getPendingCount().result(), pending.size());
    EXPECT_EQ(idsOf(followups.getAll(FollowupStatus::completed).result()), QStringList { "done" });
}

// updateStatus and markComplete take the clock's time at the call as updatedAt and leave createdAt
// at 7 March 10:00.
TEST_F(OperationsRepositoryTest, StatusChangesStampTheRow)
{
    amc.save(contract("amc1", onDay(20, 0))).waitForFinished();
    time.set(onDay(8, 12));
    amc.updateStatus("amc1", AmcStatus::cancelled).waitForFinished();
    const AmcContract c = *amc.getById("amc1").result();
    EXPECT_EQ(c.status, AmcStatus::cancelled);
    EXPECT_EQ(c.updatedAt, onDay(8, 12));
    EXPECT_EQ(c.createdAt, onDay(7, 10));

    followups.save(followup("f1", onDay(9, 9))).waitForFinished();
    // Completing twice is accepted and moves both completedAt and updatedAt to the later time, 11
    // March 15:00.
    for (const QDateTime& when : { onDay(9, 10), onDay(11, 15) }) { // completing again moves both times
        time.set(when);
        followups.markComplete("f1").waitForFinished();
        const Followup f = *followups.getById("f1").result();
        EXPECT_EQ(f.status, FollowupStatus::completed);
        EXPECT_EQ(f.completedAt, when);
        EXPECT_EQ(f.updatedAt, when);
    }
    EXPECT_EQ(followups.getPendingCount().result(), 0);
}

// A comment changes only its parent's updated_at, to the clock's time. Comments list newest first
// and are kept after the parent is deleted, even for an id never stored.
TEST_F(OperationsRepositoryTest, CommentsStampTheirParentAndOutliveIt)
{
    amc.save(contract("amc1", onDay(20, 0))).waitForFinished();
    followups.save(followup("f1", onDay(9, 9))).waitForFinished();
    const QVariantMap contractBefore = storedRow("amc_contracts", "amc1");
    const QVariantMap followupBefore = storedRow("followups", "f1");

    time.set(onDay(8, 9));
    amc.addComment("amc1", "Filter cleaned").waitForFinished();
    followups.addComment("f1", "No answer").waitForFinished();
    time.set(onDay(8, 17));
    amc.addComment("amc1", "Gas refilled").waitForFinished();
    amc.addComment("amc1", "Same minute").waitForFinished();

    QVariantMap expected = contractBefore;
    // The last comment, at 8 March 17:00, sets the stamp; it is compared as the same ISO text the
    // repository stores.
    expected["updated_at"] = TimeText::toIso(onDay(8, 17));
    EXPECT_EQ(storedRow("amc_contracts", "amc1"), expected);
    expected = followupBefore;
    expected["updated_at"] = TimeText::toIso(onDay(8, 9));
    EXPECT_EQ(storedRow("followups", "f1"), expected);

    const QList<AmcComment> notes = amc.getComments("amc1").result();
    // Two comments share 17:00, and "Gas refilled", added first, comes before "Same minute", so
    // ties keep the order of adding within the newest-first list.
    ASSERT_EQ(notes.size(), 3);
    EXPECT_EQ(notes[0].comment, "Gas refilled");
    EXPECT_EQ(notes[1].comment, "Same minute");
    EXPECT_EQ(notes[2].comment, "Filter cleaned");
    EXPECT_EQ(notes[2].createdAt, onDay(8, 9));
    // Comment ids are random UUIDs.
    EXPECT_EQ(QUuid::fromString(notes[0].id).version(), QUuid::Random);
    EXPECT_EQ(followups.getComments("f1").result().value(0).comment, "No answer");

    amc.deleteContract("amc1").waitForFinished();
    followups.deleteFollowup("f1").waitForFinished();
    EXPECT_FALSE(amc.getById("amc1").result().has_value());
    EXPECT_EQ(amc.getComments("amc1").result().size(), 3);
    EXPECT_EQ(followups.getComments("f1").result().size(), 1);

    // A comment for an id with no contract is stored without error and creates no contract.
    amc.addComment("gone", "Stored anyway").waitForFinished();
    EXPECT_EQ(amc.getComments("gone").result().value(0).comment, "Stored anyway");
    EXPECT_TRUE(amc.getAll().result().isEmpty());
}

// The parent stamp and the comment insert succeed or fail together: when the stamp is refused,
// addComment throws DatabaseError and no comment remains.
TEST_F(OperationsRepositoryTest, FailingParentStampLeavesNoComment)
{
    amc.save(contract("amc1", onDay(20, 0))).waitForFinished();
    followups.save(followup("f1", onDay(9, 9))).waitForFinished();
    // These triggers refuse every update of the parent tables, so the stamp is the step that
    // fails.
    storedRows(db(), "CREATE TRIGGER refuse_amc BEFORE UPDATE ON amc_contracts BEGIN SELECT RAISE(ABORT, "
                     "'stamp refused'); END");
    storedRows(db(), "CREATE TRIGGER refuse_followup BEFORE UPDATE ON followups BEGIN SELECT RAISE(ABORT, "
                     "'stamp refused'); END");

    EXPECT_THROW(amc.addComment("amc1", "Lost?").waitForFinished(), DatabaseError);
    EXPECT_THROW(followups.addComment("f1", "Lost?").waitForFinished(), DatabaseError);
    EXPECT_TRUE(amc.getComments("amc1").result().isEmpty());
    EXPECT_TRUE(followups.getComments("f1").result().isEmpty());
}

// The default is the template with the latest createdAt, not the one saved or updated last; with
// no templates there is none.
TEST_F(OperationsRepositoryTest, DefaultTemplateIsTheOneCreatedLast)
{
    EXPECT_FALSE(templates.getDefault().result().has_value());

    time.set(onDay(7, 10));
    const InvoiceTemplate older = InvoiceTemplate::create(time.clock());
    time.set(onDay(7, 11));
    const InvoiceTemplate newer = InvoiceTemplate::create(time.clock());
    templates.save(newer).waitForFinished();
    templates.save(older).waitForFinished();
    EXPECT_EQ(templates.getDefault().result()->id, newer.id);
    // getAll lists by creation time, earliest first, so older comes first although it was saved
    // second.
    EXPECT_EQ(idsOf(templates.getAll().result()), (QStringList { older.id, newer.id }));

    time.set(onDay(7, 12));
    // The edit moves older's updatedAt to 12:00 but not its createdAt, so newer stays the default.
    templates.update(older.copyWith({ .name = "Edited" }, time.clock())).waitForFinished();
    EXPECT_EQ(templates.getDefault().result()->id, newer.id);

    // twin shares newer's createdAt and was saved later, and it becomes the default, so a tie goes
    // to the row stored later.
    InvoiceTemplate twin = InvoiceTemplate::create(time.clock());
    twin.createdAt = newer.createdAt;
    templates.save(twin).waitForFinished();
    EXPECT_EQ(templates.getDefault().result()->id, twin.id);

    templates.deleteTemplate(twin.id).waitForFinished();
    templates.deleteTemplate(newer.id).waitForFinished();
    // With both 11:00 templates deleted, only older remains, carrying its edited name and update
    // time.
    const InvoiceTemplate last = *templates.getDefault().result();
    EXPECT_EQ(last.name, "Edited");
    EXPECT_EQ(last.updatedAt, onDay(7, 12));
}

// insertCategory and insertExpense replace any given id with a new one and stamp createdAt from
// the clock.
TEST_F(OperationsRepositoryTest, ExpensesGetNewIdsAndKeepTheirCategoryName)
{
    ExpenseCategory rent;
    rent.id = "carried";
    rent.name = "rent";
    rent.budgetLimit = Money::fromRupees(15000);
    const ExpenseCategory storedRent = expenses.insertCategory(rent).result();
    EXPECT_NE(storedRent.id, "carried");
    EXPECT_EQ(storedRent.createdAt, onDay(7, 10));
    ExpenseCategory power;
    power.name = "Power";
    expenses.insertCategory(power).waitForFinished();
    // "Power" is listed before "rent".
    EXPECT_EQ(QStringList({ expenses.getAllCategories().result()[0].name, expenses.getAllCategories().result()[1].name }),
              (QStringList { "Power", "rent" }));

    Expense e;
    e.id = "carried";
    e.categoryId = storedRent.id;
    e.categoryName = storedRent.name;
    e.amount = Money::fromRupees(12000);
    e.date = QDate(2025, 3, 1);
    const Expense first = expenses.insertExpense(e).result();
    // Inserting the same record twice gives two rows with different ids.
    const Expense second = expenses.insertExpense(e).result();
    EXPECT_NE(first.id, "carried");
    EXPECT_NE(first.id, second.id);
    EXPECT_EQ(QUuid::fromString(first.id).version(), QUuid::Random);
    EXPECT_EQ(first.createdAt, onDay(7, 10));
    e.date = QDate(2025, 3, 5);
    const Expense newest = expenses.insertExpense(e).result();
    // Expenses list the latest date first; first and second share 1 March and keep their order of
    // insertion.
    EXPECT_EQ(idsOf(expenses.getExpenses().result()), (QStringList { newest.id, first.id, second.id }));

    time.set(onDay(8, 9));
    Expense changed = first;
    changed.amount = Money::fromRupees(11000);
    // updateExpense stamps updatedAt from the clock and keeps createdAt.
    expenses.updateExpense(changed).waitForFinished();
    // Index 1 is first: newest holds index 0, and the tie keeps first ahead of second.
    const Expense reread = expenses.getExpenses().result()[1];
    EXPECT_EQ(reread.amount.rupees(), 11000);
    EXPECT_EQ(reread.updatedAt, onDay(8, 9));
    EXPECT_EQ(reread.createdAt, onDay(7, 10));

    // Renaming and then deleting the category leaves each expense's stored categoryId and
    // lower-case categoryName as they were, and only Power remains.
    ExpenseCategory renamed = storedRent;
    renamed.name = "Rent";
    expenses.updateCategory(renamed).waitForFinished();
    expenses.deleteCategory(storedRent.id).waitForFinished();
    EXPECT_EQ(expenses.getAllCategories().result().size(), 1);
    for (const Expense& kept : expenses.getExpenses().result()) {
        EXPECT_EQ(kept.categoryId, storedRent.id);
        EXPECT_EQ(kept.categoryName, "rent");
    }
    expenses.deleteExpense(newest.id).waitForFinished();
    EXPECT_EQ(expenses.getExpenses().result().size(), 2);
}

} // namespace
