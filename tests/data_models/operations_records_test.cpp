// Template defaults and copies, the operations records' edits and the clock-driven flags.
#include "record_stamps.h"

#include "data/models/amc_comment.h"
#include "data/models/amc_contract.h"
#include "data/models/expense.h"
#include "data/models/followup.h"
#include "data/models/invoice_template.h"
#include "support/manual_clock.h"

#include <QUuid>
#include <gtest/gtest.h>

namespace {

// Gives a March 2025 time with no time spec, so it is a local time.
QDateTime at(int day, int hour, int minute = 0)
{
    return QDateTime(QDate(2025, 3, day), QTime(hour, minute));
}

QVariantMap minimalTemplateRow()
{
    // Holds only the id, name and the two timestamp columns, leaving every other column to its
    // read default.
    return { { "id", "tpl1" }, { "name", "Shop" }, { "created_at", created }, { "updated_at", updated } };
}

TEST(InvoiceTemplateRecord, RowWithOnlyRequiredColumnsReadsAsCreateDefaults)
{
    const ManualClock clock;
    InvoiceTemplate fresh = InvoiceTemplate::create(clock.clock());
    // QUuid::Random is the version of a randomly generated UUID.
    EXPECT_EQ(QUuid::fromString(fresh.id).version(), QUuid::Random);
    EXPECT_EQ(fresh.name, "Default Template");
    EXPECT_EQ(fresh.createdAt, clock.now());
    EXPECT_EQ(fresh.updatedAt, clock.now());

    InvoiceTemplate read = InvoiceTemplate::fromMap(minimalTemplateRow());
    // The four columns the row does give are copied over, so the whole-record comparison checks
    // that every other column read from the row equals what create sets.
    fresh.id = read.id;
    fresh.name = read.name;
    fresh.createdAt = read.createdAt;
    fresh.updatedAt = read.updatedAt;
    EXPECT_EQ(read, fresh);
    EXPECT_EQ(read.primaryColor, "#1a7fc1");
    EXPECT_EQ(read.signatureAlign, "right");
    EXPECT_TRUE(read.showLogo && read.showGst && read.showTerms && read.colItemNo && read.colPrice);
    EXPECT_FALSE(read.showSignature || read.colHsn || read.subShowGst);

    // NULL flags take their own defaults, whichever way those point.
    QVariantMap nulls = minimalTemplateRow();
    // show_signature defaults to false and show_logo to true, so a NULL must fall to each flag's
    // own default rather than one shared value.
    nulls["show_signature"] = QVariant();
    nulls["show_logo"] = QVariant();
    const InvoiceTemplate nulled = InvoiceTemplate::fromMap(nulls);
    EXPECT_FALSE(nulled.showSignature);
    EXPECT_TRUE(nulled.showLogo);
}

TEST(InvoiceTemplateRecord, CopyWithReplacesOnlyWhatIsGivenAndStampsUpdatedAt)
{
    ManualClock clock(at(7, 10));
    InvoiceTemplate original = InvoiceTemplate::create(clock.clock());
    // These fields are set away from their create values so the copy proves they carry over
    // unchanged.
    original.headerBgColor = "none";
    original.columnOrder = "qty,name";
    original.subShowGst = true;
    // The clock moves on, so updatedAt on the copy differs from createdAt.
    clock.advance(60'000);

    // Only the fields named in the designated initializer change. The expected record below is the
    // original with showLogo and updatedAt replaced, so id and createdAt stay as they were.
    const InvoiceTemplate copy = original.copyWith({ .showLogo = false }, clock.clock());
    InvoiceTemplate expected = original;
    expected.showLogo = false;
    expected.updatedAt = clock.now();
    EXPECT_EQ(copy, expected);
    EXPECT_EQ(copy.createdAt, at(7, 10));

    const InvoiceTemplate renamed = original.copyWith(
        { .name = "Bold", .primaryColor = "#e53935", .fontSize = "large", .colHsn = true }, clock.clock());
    EXPECT_EQ(renamed.name, "Bold");
    EXPECT_EQ(renamed.primaryColor, "#e53935");
    EXPECT_EQ(renamed.fontSize, "large");
    EXPECT_TRUE(renamed.colHsn);
    // Fields not named in the edit, such as id and accentColor, keep the original's values.
    EXPECT_EQ(renamed.id, original.id);
    EXPECT_EQ(renamed.accentColor, original.accentColor);
}

TEST(AmcContractRecord, ExpiryCountsCalendarDaysAndCoversTheEndDateWhole)
{
    const QDateTime now = at(7, 12);
    const struct {
        const char* name;
        QDateTime end;
        int reminderDays;
        qint64 days;
        bool expired;
        bool soon;
    } cases[] = {
        { "ends at the first moment of today", now.addSecs(-12 * 3600), 30, 0, false, true },
        { "ends at the first moment of tomorrow", now.addSecs(12 * 3600), 30, 1, false, true },
        { "ended late yesterday", now.addSecs(-13 * 3600), 30, -1, true, false },
        { "ended a day and an hour ago", now.addSecs(-25 * 3600), 30, -1, true, false },
        { "ends in 30 days and 3 hours", now.addDays(30).addSecs(3 * 3600), 30, 30, false, true },
        { "ends in 31 days", now.addDays(31), 30, 31, false, false },
        { "ends in 10 days, 7 days' notice", now.addDays(10), 7, 10, false, false },
    };
    // now is 7 March 12:00, so the days counted are calendar days, not 24-hour spans. An end at 6
    // March 23:00, 13 hours back, already counts as -1 and expired. An end at 8 March 00:00, only
    // 12 hours ahead, counts as 1. A contract is soon while the count is at most reminderDays, so
    // 30 with 30 days' notice is soon, 31 is not, and 10 with 7 days' notice is not.
    const ManualClock clock(now);
    for (const auto& c : cases) {
        // The start date a year back is kept out of the cases, so only the end date and
        // reminderDays drive the results.
        AmcContract contract = AmcContract::create("Asha", c.end, "AC", now.addYears(-1), clock.clock());
        contract.reminderDays = c.reminderDays;
        EXPECT_EQ(contract.daysUntilExpiry(clock.clock()), c.days) << c.name;
        EXPECT_EQ(contract.isExpired(clock.clock()), c.expired) << c.name;
        EXPECT_EQ(contract.isExpiringSoon(clock.clock()), c.soon) << c.name;
    }
}

TEST(AmcContractRecord, CreateAndCopyWith)
{
    ManualClock clock(at(7, 10));
    // Create leaves customerId and contractNumber empty, amount at zero, status active and
    // reminderDays at 30, with both stamps taken from the clock.
    const AmcContract made = AmcContract::create("Asha", at(7, 0).addYears(1), "AC", at(7, 0), clock.clock());
    EXPECT_EQ(QUuid::fromString(made.id).version(), QUuid::Random);
    EXPECT_EQ(made.customerId, "");
    EXPECT_EQ(made.contractNumber, "");
    EXPECT_EQ(made.amount.rupees(), 0);
    EXPECT_EQ(made.status, AmcStatus::active);
    EXPECT_EQ(made.reminderDays, 30);
    EXPECT_EQ(made.createdAt, clock.now());
    EXPECT_EQ(made.updatedAt, clock.now());

    AmcContract stored = made;
    // customerId and status are not fields of the edit, so copyWith must carry them through
    // unchanged.
    stored.customerId = "c1";
    stored.status = AmcStatus::cancelled;
    clock.advance(3'600'000);
    const AmcContract edited = stored.copyWith(
        { .contractNumber = "AMC-9", .notes = "Yearly", .reminderDays = 15, .amount = Money::fromRupees(2500), .productName = "Fridge" },
        clock.clock());
    EXPECT_EQ(edited.contractNumber, "AMC-9");
    EXPECT_EQ(edited.notes, "Yearly");
    EXPECT_EQ(edited.reminderDays, 15);
    EXPECT_EQ(edited.amount.rupees(), 2500);
    EXPECT_EQ(edited.productName, "Fridge");
    EXPECT_EQ(edited.customerName, "Asha");
    EXPECT_EQ(edited.endDate, made.endDate);
    EXPECT_EQ(edited.customerId, "c1");
    EXPECT_EQ(edited.status, AmcStatus::cancelled);
    EXPECT_EQ(edited.createdAt, made.createdAt);
    EXPECT_EQ(edited.updatedAt, clock.now());
}

TEST(AmcContractRecord, StoredStatusAndReminderDays)
{
    // Only the lowercase texts "cancelled" and "expired" are recognised. NULL, "Cancelled" and
    // "EXPIRED" read as active.
    const struct {
        QVariant stored;
        AmcStatus read;
    } cases[] = {
        { QVariant(), AmcStatus::active },       { "Cancelled", AmcStatus::active },
        { "cancelled", AmcStatus::cancelled },   { "expired", AmcStatus::expired },
        { "EXPIRED", AmcStatus::active },        { "active", AmcStatus::active },
    };
    // The row has no reminder_days or amount column, so the record read from it shows their
    // defaults of 30 and zero rupees.
    QVariantMap row { { "id", "amc1" }, { "customer_name", "Asha" }, { "product_name", "AC" },
                      { "start_date", created }, { "end_date", updated }, { "created_at", created },
                      { "updated_at", updated } };
    for (const auto& c : cases) {
        row["status"] = c.stored;
        EXPECT_EQ(AmcContract::fromMap(row).status, c.read) << c.stored.toString().toStdString();
    }
    // The loop leaves status at "active", its last case.
    const AmcContract contract = AmcContract::fromMap(row);
    EXPECT_EQ(contract.reminderDays, 30);
    EXPECT_EQ(contract.amount.rupees(), 0);
    // reminder_days is written as an Int, and end_date is written back as the same text it was
    // read from.
    EXPECT_EQ(contract.toMap().value("reminder_days").typeId(), QMetaType::Int);
    EXPECT_EQ(contract.toMap().value("end_date").toString(), updated);
}

TEST(FollowupRecord, DueTodayAndOverdue)
{
    // The follow-up date is 7 March 09:00. Any time on 7 March is due today. An hour after it, or
    // the next day, is overdue only while the status is pending, so completed and cancelled
    // follow-ups are never overdue.
    const struct {
        const char* name;
        QDateTime now;
        FollowupStatus status;
        bool dueToday;
        bool overdue;
    } cases[] = {
        { "an hour after, pending", at(7, 10), FollowupStatus::pending, true, true },
        { "an hour before, pending", at(7, 8), FollowupStatus::pending, true, false },
        { "next day, pending", at(8, 0, 1), FollowupStatus::pending, false, true },
        { "day before", at(6, 23, 59), FollowupStatus::pending, false, false },
        { "an hour after, completed", at(7, 10), FollowupStatus::completed, true, false },
        { "days after, cancelled", at(20, 10), FollowupStatus::cancelled, false, false },
    };
    for (const auto& c : cases) {
        const ManualClock clock(c.now);
        Followup f = Followup::create("Asha", at(7, 9), "Call back", clock.clock());
        f.status = c.status;
        EXPECT_EQ(f.isDueToday(clock.clock()), c.dueToday) << c.name;
        EXPECT_EQ(f.isOverdue(clock.clock()), c.overdue) << c.name;
    }
}

TEST(FollowupRecord, CreateCopyWithAndStoredForms)
{
    ManualClock clock(at(7, 10));
    // Create starts pending at medium priority with reminders off and no completedAt. An absent
    // completedAt is written as empty text.
    const Followup made = Followup::create("Asha", at(9, 11), "Call back", clock.clock());
    EXPECT_EQ(QUuid::fromString(made.id).version(), QUuid::Random);
    EXPECT_EQ(made.status, FollowupStatus::pending);
    EXPECT_EQ(made.priority, FollowupPriority::medium);
    EXPECT_FALSE(made.reminderEnabled);
    EXPECT_FALSE(made.completedAt.has_value());
    EXPECT_EQ(made.createdAt, clock.now());
    EXPECT_EQ(made.toMap().value("completed_at").toString(), "");

    Followup done = made;
    // status and completedAt are not fields of the edit, so the copy must keep the completed state
    // set here.
    done.status = FollowupStatus::completed;
    done.completedAt = at(8, 9);
    clock.advance(60'000);
    const Followup edited = done.copyWith(
        { .description = "About the quote", .priority = FollowupPriority::high, .reminderEnabled = true,
          .followUpDate = at(10, 9) },
        clock.clock());
    EXPECT_EQ(edited.description, "About the quote");
    EXPECT_EQ(edited.priority, FollowupPriority::high);
    EXPECT_TRUE(edited.reminderEnabled);
    EXPECT_EQ(edited.followUpDate, at(10, 9));
    EXPECT_EQ(edited.title, "Call back");
    EXPECT_EQ(edited.status, FollowupStatus::completed);
    EXPECT_EQ(edited.completedAt, at(8, 9));
    EXPECT_EQ(edited.createdAt, made.createdAt);
    EXPECT_EQ(edited.updatedAt, clock.now());

    QVariantMap row = made.toMap();
    // A NULL, an empty or an unreadable completed_at all read as no completion time, and each
    // writes back as empty text.
    for (const QVariant& completed : { QVariant(), QVariant(""), QVariant("not a time") }) {
        row["completed_at"] = completed;
        const Followup read = Followup::fromMap(row);
        EXPECT_FALSE(read.completedAt.has_value());
        EXPECT_EQ(read.toMap().value("completed_at").toString(), "");
    }
    // Only the lowercase stored texts are read. "urgent", "HIGH" and empty text fall back to
    // medium, while "low" is read as low.
    for (const char* priority : { "urgent", "HIGH", "" }) {
        row["priority"] = priority;
        EXPECT_EQ(Followup::fromMap(row).priority, FollowupPriority::medium) << priority;
    }
    row["priority"] = "low";
    EXPECT_EQ(Followup::fromMap(row).priority, FollowupPriority::low);
}

TEST(ExpenseRecord, DateIsWrittenAsTheDayAndPaymentFallsBackToCash)
{
    QVariantMap row { { "id", "e1" }, { "amount", 250.0 }, { "date", "2025-03-07T23:59:59.000" },
                      { "created_at", created }, { "updated_at", updated } };
    // A date stored with a time of 23:59:59 still reads as 7 March, and a row without
    // payment_method reads as the text "Cash".
    const Expense e = Expense::fromMap(row);
    EXPECT_EQ(e.date, QDate(2025, 3, 7));
    EXPECT_EQ(e.paymentMethod, "Cash");
    // The date is written back as the day alone, and that date-only form reads back to the same
    // day.
    EXPECT_EQ(e.toMap().value("date").toString(), "2025-03-07");
    row["date"] = "2025-03-07";
    EXPECT_EQ(Expense::fromMap(row).date, QDate(2025, 3, 7));
}

TEST(CommentRecord, CreateGivesIdAndTime)
{
    const ManualClock clock(at(7, 10));
    const AmcComment comment = AmcComment::create("Serviced", "amc1", clock.clock());
    EXPECT_EQ(QUuid::fromString(comment.id).version(), QUuid::Random);
    EXPECT_EQ(comment.parentId, "amc1");
    // parentId is written under the contract_id column.
    EXPECT_EQ(comment.toMap().value("contract_id").toString(), "amc1");
    EXPECT_EQ(comment.createdAt, clock.now());
}

} // namespace
