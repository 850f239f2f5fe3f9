// The member's profile: the cards from the staff list, the month dialog on a fixed clock and the
// pay slip it hands to the share.
#include "staff_fixture.h"

#include "ui/kit/top_bar.h"
#include "data/repositories/business_profile_repository.h"
#include "data/repositories/staff_attendance_repository.h"
#include "ui/kit/placeholder_page.h"
#include "screens/staff/add_edit_staff_screen.h"
#include "screens/staff/pay_slip_month_dialog.h"
#include "screens/staff/staff_action_tile.h"
#include "screens/staff/staff_avatar.h"
#include "screens/staff/staff_detail_screen.h"
#include "support/control_checks.h"
#include "support/fake_share_service.h"
#include "support/pdf_reading.h"
#include "support/scope_internals.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>

namespace {

// Opens the detail screen with a recording share service and keeps the last one opened in
// `screen`, which every helper reads.
class StaffDetailTest : public StaffFixture {
protected:
    StaffDetailScreen* open(const Staff& member)
    {
        // The share service is set before the push, so a pay slip generated on this screen reaches
        // the recorder rather than any default.
        screen = new StaffDetailScreen(*scope, navigator, member);
        screen->setShareService(&share);
        push(screen);
        return screen;
    }

    // label -> value of every detail row, in order.
    QList<std::pair<QString, QString>> details()
    {
        // Only direct children of staffDetailsCard count as rows. A row lacking either label is
        // skipped, so a card with nothing filled yields an empty list.
        QList<std::pair<QString, QString>> found;
        auto* card = screen->findChild<QWidget*>("staffDetailsCard");
        for (QWidget* row : card->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly)) {
            auto* label = row->findChild<QLabel*>("infoLabel");
            auto* value = row->findChild<QLabel*>("infoValue");
            if (label && value)
                found.append({ label->text(), value->text() });
        }
        return found;
    }

    QString name() { return screen->findChild<QLabel*>("profileName")->text(); }

    PaySlipMonthDialog* openMonthDialog()
    {
        // Clicks the pay slip tile and returns whatever modal it raised; callers assert it is
        // non-null before use.
        QTest::mouseClick(screen->findChild<StaffActionTile*>("paySlipAction"), Qt::LeftButton);
        return modal<PaySlipMonthDialog>();
    }

    // Records each share's file name and bytes; its answer field decides the outcome a share
    // reports, as the failure case shows.
    RecordingShareService share;
    StaffDetailScreen* screen = nullptr;
};

} // namespace

TEST_F(StaffDetailTest, CardsShowTheFilledDetailsInOrder)
{
    Staff full;
    // The lower-case first letter is expected back as "A" in the avatar's fallback text.
    full.name = "asha Rao";
    full.role = "Manager";
    full.phone = "98450 12345";
    full.email = "asha@example.com";
    full.address = "12 MG Road";
    full.joiningDate = QDateTime(QDate(2024, 3, 5), QTime(0, 0));
    // 120000 rupees must show as ₹1,20,000.00, grouped in lakhs, with two decimals.
    full.salary = Money::fromRupees(120000);
    full.notes = "Keys to the store";
    open(addStaff(full));
    EXPECT_EQ(screen->findChild<TopBar*>()->title(), "Staff Profile");
    EXPECT_EQ(name(), "asha Rao");
    EXPECT_EQ(screen->findChild<QLabel*>("profileRole")->text(), "Manager");
    EXPECT_EQ(screen->findChild<StaffAvatar*>("profileAvatar")->fallbackText(), "A");
    // Six rows in a fixed order. The midnight joining date is shown as a day, full month name and
    // year.
    const QList<std::pair<QString, QString>> expected {
        { "Phone", "98450 12345" },      { "Email", "asha@example.com" },   { "Address", "12 MG Road" },
        { "Joining Date", "5 March 2024" }, { "Monthly Salary", "₹1,20,000.00" }, { "Notes", "Keys to the store" },
    };
    EXPECT_EQ(details(), expected);

    QStringList titles;
    for (StaffActionTile* tile : screen->findChild<QWidget*>("staffActionsCard")->findChildren<StaffActionTile*>())
        titles << tile->text() + " / " + tile->subtitle();
    EXPECT_EQ(titles, QStringList({ "Attendance / Track daily attendance", "Tasks / Manage assigned tasks",
                                    "Generate Pay Slip / PDF pay slip for any month", "Leaves / View & manage leave requests",
                                    "Performance / Attendance & leave report" }));
    // The list of controls lacking an accessible name must be empty; the streamed message names
    // any offenders.
    EXPECT_TRUE(controlsWithoutAccessibleName(screen).isEmpty()) << controlsWithoutAccessibleName(screen).join("; ").toStdString();

    // Nothing filled, no salary: an empty details card, no role chip, "?" for no name.
    navigator.pop();
    // An empty name: the avatar shows "?", and no role label is created at all, rather than one
    // left empty.
    open(addStaff(""));
    EXPECT_TRUE(details().isEmpty());
    EXPECT_EQ(screen->findChild<QLabel*>("profileRole"), nullptr);
    EXPECT_EQ(screen->findChild<StaffAvatar*>("profileAvatar")->fallbackText(), "?");
}

TEST_F(StaffDetailTest, FollowsTheStaffListAndKeepsARemovedMember)
{
    const Staff asha = addStaff("Asha", "Cashier");
    open(asha);
    // Waits for the provider's first load, so that the edit below reaches the screen as a change
    // to a loaded list.
    ASSERT_TRUE(waitUntil([&] { return staff().staffProvider().state().isLoaded(); }));

    Staff renamed = asha;
    renamed.name = "Asha Rao";
    renamed.role = "Manager";
    renamed.phone = "12345";
    // The init-capture calls editStaff once, when the lambda is made; each poll only checks that
    // future.
    ASSERT_TRUE(waitUntil([&, future = internals(staff()).editStaff(renamed)] { return future.isFinished(); }));
    // The open screen picks up the renamed member without being reopened.
    ASSERT_TRUE(waitUntil([&] { return name() == "Asha Rao"; }));
    EXPECT_EQ(screen->findChild<QLabel*>("profileRole")->text(), "Manager");
    // The first detail row is Phone, so its value is the new phone.
    EXPECT_EQ(details().value(0).second, "12345");

    // The edit button opens the editor on the member as now shown.
    QTest::mouseClick(screen->findChild<QToolButton*>("editStaffButton"), Qt::LeftButton);
    // qobject_cast gives null if the current route is not the editor, which the ASSERT stops on.
    auto* editor = qobject_cast<AddEditStaffScreen*>(navigator.currentRoute());
    ASSERT_NE(editor, nullptr);
    EXPECT_EQ(editor->findChild<QLineEdit*>("nameField")->text(), "Asha Rao");
    navigator.pop();

    // Removed elsewhere: the page keeps the member it was opened with.
    ASSERT_TRUE(waitUntil([&, future = internals(staff()).removeStaff(asha.id)] { return future.isFinished(); }));
    // After the removal the name goes back to "Asha", and the role to "Cashier": the member the
    // page was opened with, not the later rename.
    ASSERT_TRUE(waitUntil([&] { return name() == "Asha"; }));
    EXPECT_EQ(screen->member().role, "Cashier");
}

TEST_F(StaffDetailTest, MonthDialogStepsWithinThePastOnTheScopesClock)
{
    // Each case sets the scope's clock. The dialog must start on the month before the clock's
    // month and may step forward only to the clock's month.
    const struct {
        QDateTime now;
        const char* start;
        int forward;        // ">" presses that move on
        const char* latest; // the current month
    } cases[] = {
        { QDateTime(QDate(2025, 3, 14), QTime(11, 0)), "February 2025", 1, "March 2025" },
        { QDateTime(QDate(2025, 1, 10), QTime(9, 0)), "December 2024", 1, "January 2025" },
        { QDateTime(QDate(2025, 1, 1), QTime(0, 0, 1)), "December 2024", 1, "January 2025" },
    };
    const Staff asha = addStaff("Asha");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.start);
        clock.set(c.now);
        open(asha);
        PaySlipMonthDialog* dialog = openMonthDialog();
        ASSERT_NE(dialog, nullptr);
        EXPECT_EQ(dialog->windowTitle(), "Select Month");
        EXPECT_EQ(dialog->monthText(), c.start);
        // Two presses more than needed. For 14 March 2025 the dialog goes from February to March,
        // and the extra presses leave it on March; the button stays enabled even so.
        for (int i = 0; i < c.forward + 2; ++i)
            QTest::mouseClick(dialog->nextButton(), Qt::LeftButton);
        EXPECT_EQ(dialog->monthText(), c.latest);
        EXPECT_TRUE(dialog->nextButton()->isEnabled());
        for (int i = 0; i < 14; ++i)
            QTest::mouseClick(dialog->previousButton(), Qt::LeftButton);
        // Fourteen presses back from the current month: for the 14 March 2025 case, 1 March 2025
        // minus 14 months gives 1 January 2024, so stepping back is not capped.
        EXPECT_EQ(dialog->month(), QDate(c.now.date().year(), c.now.date().month(), 1).addMonths(-14));
        // Cancelling builds nothing.
        QTest::mouseClick(dialog->cancelButton(), Qt::LeftButton);
        // The modal must be gone before the screen is popped for the next case.
        ASSERT_TRUE(waitUntil([] { return QApplication::activeModalWidget() == nullptr; }));
        navigator.pop();
    }
    // No case generated anything, so nothing was shared.
    EXPECT_TRUE(share.shares.isEmpty());
}

TEST_F(StaffDetailTest, GenerateSharesTheMonthsPaySlip)
{
    Staff guard;
    // The slash in the name is expected as an underscore in the file name, giving
    // payslip_Night_Guard_2_202502.pdf.
    guard.name = "Night Guard/2";
    guard.salary = Money::fromRupees(28000);
    guard = addStaff(guard);
    StaffAttendanceRepository& attendance = internals(staff()).staffAttendanceRepository();
    const auto mark = [&](const QDate& day, AttendanceStatus status) {
        StaffAttendance row;
        row.staffId = guard.id;
        row.date = day;
        row.status = status;
        database.helper().runSync([&](QSqlDatabase& db) { attendance.upsertOn(db, row); });
    };
    // February 2025 has 28 days, so the per-day rate is 28,000 ÷ 28 = 1,000. Ten present days plus
    // one half day give 10.5 days, or ₹10,500.00; the holiday and the March row add nothing.
    for (int day = 1; day <= 10; ++day)
        mark(QDate(2025, 2, day), AttendanceStatus::present);
    mark(QDate(2025, 2, 11), AttendanceStatus::halfDay);
    mark(QDate(2025, 2, 12), AttendanceStatus::holiday);
    mark(QDate(2025, 3, 1), AttendanceStatus::present); // another month
    BusinessProfile shop;
    shop.name = "Rao Stores";
    // The shop name is saved straight to the profile repository so the slip's header can be
    // checked for it.
    database.helper().runSync([&](QSqlDatabase& db) { internals(*scope).businessProfileRepository().saveProfileOn(db, shop); });

    open(guard);
    PaySlipMonthDialog* dialog = openMonthDialog();
    ASSERT_NE(dialog, nullptr);
    // Generate is pressed without stepping, so the slip is for the dialog's opening month,
    // February 2025, as 202502 in the file name shows.
    QTest::mouseClick(dialog->generateButton(), Qt::LeftButton);
    ASSERT_TRUE(waitUntil([&] { return !share.shares.isEmpty(); }));
    EXPECT_EQ(share.shares.first().fileName, "payslip_Night_Guard_2_202502.pdf");
    const QString text = readPdf(share.shares.first().bytes).pageTexts.value(0);
    for (const char* expected : { "Rao Stores", "PAY SLIP — February 2025", "Per Day (28,000.00 ÷ 28)", "₹10,500.00" })
        EXPECT_TRUE(text.contains(QString::fromUtf8(expected))) << expected << "\n" << text.toStdString();

    // A failed share is shown; the page stays.
    share.answer = ShareOutcome::Kind::Failed;
    // Called directly on the screen for February, without the dialog, to reach the failure path.
    screen->generatePaySlip(QDate(2025, 2, 1));
    ASSERT_TRUE(waitUntil([&] { return messageText(screen).startsWith("Pay slip failed: "); }));
    // The expected text carries the recorder's failure reason after the "Pay slip failed: "
    // prefix.
    EXPECT_EQ(messageText(screen), "Pay slip failed: disk full");
    // A failed share leaves the detail screen as the current route.
    EXPECT_EQ(navigator.currentRoute(), screen);
}

// Each action tile is opened from the keyboard, not the mouse, to check that Return activates a
// focused tile.
TEST_F(StaffDetailTest, ActionsOpenTheMembersPages)
{
    open(addStaff("Asha"));
    const struct {
        const char* action;
        const char* page;
    } cases[] = {
        { "attendanceAction", "staffAttendanceScreen" },
        { "tasksAction", "staffTasksScreen" },
        { "leavesAction", "staffLeaveScreen" },
        { "performanceAction", "staffPerformanceScreen" },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.action);
        auto* tile = screen->findChild<StaffActionTile*>(c.action);
        ASSERT_NE(tile, nullptr);
        tile->setFocus();
        QTest::keyClick(tile, Qt::Key_Return);
        // ASSERT rather than EXPECT, so a wrong route stops the loop before pop() removes a page
        // the case did not open.
        ASSERT_EQ(navigator.currentRoute()->objectName(), c.page);
        navigator.pop();
    }
}
