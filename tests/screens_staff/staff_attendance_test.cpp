// The attendance grid over stored rows and holidays on a fixed clock (Friday 14 March 2025):
// the month bar, the cells, the counts and the mark dialog.
#include "staff_fixture.h"

#include "ui/theme/animation_settings.h"
#include "ui/kit/async_view.h"
#include "ui/kit/top_bar.h"
#include "data/database/sql.h"
#include "data/repositories/holiday_repository.h"
#include "data/repositories/staff_attendance_repository.h"
#include "ui/kit/period_band.h"
#include "screens/staff/attendance_mark_dialog.h"
#include "screens/staff/staff_attendance_screen.h"
#include "support/control_checks.h"
#include "support/scope_internals.h"

#include <QLineEdit>
#include <QMutex>
#include <QPushButton>
#include <QTimeEdit>
#include <QToolButton>
#include <sqlite3.h>

namespace {

// Gives each test one member and drives that member's attendance screen over rows and holidays
// written straight to the repositories.
class StaffAttendanceTest : public StaffFixture {
protected:
    // A scale of 0 makes animations finish at once. The destructor puts the scale back to 1 for
    // the tests that follow.
    StaffAttendanceTest() { AnimationSettings::setDurationScale(0); }
    ~StaffAttendanceTest() override { AnimationSettings::setDurationScale(1); }

    void SetUp() override { member = addStaff("Asha"); }

    // Opens the member's screen and waits until the attendance area shows content.
    StaffAttendanceScreen* open()
    {
        screen = new StaffAttendanceScreen(*scope, navigator, member);
        push(screen);
        EXPECT_TRUE(waitUntil([&] { return screen->findChild<AsyncView*>("attendanceArea")->state() == AsyncView::State::Content; }));
        return screen;
    }

    // Inserts synchronously, before the screen is opened. The result is not used.
    void addHoliday(const QDate& date, const QString& name, bool recurring)
    {
        Holiday holiday;
        holiday.name = name;
        holiday.date = date;
        holiday.isRecurringYearly = recurring;
        HolidayRepository& repository = internals(staff()).holidayRepository();
        database.helper().runSync([&](QSqlDatabase& db) { repository.insertOn(db, holiday); });
    }

    // Writes the member's row for that day through upsertOn. checkIn is stored exactly as given,
    // even when it is not a time.
    void mark(const QDate& date, AttendanceStatus status, const QString& checkIn = {})
    {
        StaffAttendance row;
        row.staffId = member.id;
        row.date = date;
        row.status = status;
        row.checkIn = checkIn;
        StaffAttendanceRepository& repository = internals(staff()).staffAttendanceRepository();
        database.helper().runSync([&](QSqlDatabase& db) { repository.upsertOn(db, row); });
    }

    // Returns the drawn cell for that day of the month, or null when the grid has no such day.
    AttendanceDayCell* day(int number)
    {
        for (AttendanceDayCell* cell : screen->dayCells())
            if (cell->cell().date.day() == number)
                return cell;
        return nullptr;
    }

    // Waits until the year's holidays have reached the grid.
    bool holidaysShown(int year)
    {
        // Loaded alone is not enough. The processEvents call that follows lets queued updates
        // reach the grid before the caller reads cells.
        return waitUntil([&] { return staff().holidaysByYearProvider().at(year).state().isLoaded(); })
            && (QCoreApplication::processEvents(), true);
    }

    // Clicks the day and waits for the mark dialog. The result is null for days that open none,
    // such as future days.
    AttendanceMarkDialog* tap(int number)
    {
        QTest::mouseClick(day(number), Qt::LeftButton);
        AttendanceMarkDialog* dialog = nullptr;
        waitUntil([&] { return (dialog = screen->markDialog()) != nullptr; });
        return dialog;
    }

    AttendanceStatusChip* selectedChip(AttendanceMarkDialog* dialog)
    {
        for (AttendanceStatusChip* chip : dialog->chips())
            if (chip->isChecked())
                return chip;
        return nullptr;
    }

    QString monthText() { return screen->findChild<MonthSelector*>()->text(); }

    // Waits until the grid shows the month's days: its rows are read once it is chosen.
    bool monthDrawn(int year, int month)
    {
        // Both the area's state and the first cell's date are checked, because the old month's
        // cells can still be on screen while the new month loads.
        return waitUntil([&] {
            const QList<AttendanceDayCell*> cells = screen->dayCells();
            return screen->findChild<AsyncView*>("attendanceArea")->state() == AsyncView::State::Content
                && !cells.isEmpty() && cells.first()->cell().date == QDate(year, month, 1);
        });
    }

    Staff member;
    StaffAttendanceScreen* screen = nullptr;
};

} // namespace

TEST_F(StaffAttendanceTest, MonthBarGridAndInertFutureDays)
{
    addHoliday({ 2024, 2, 29 }, "Leap Day", true);
    addHoliday({ 2024, 12, 25 }, "Christmas", false);
    open();
    EXPECT_EQ(screen->findChild<TopBar*>()->title(), "Asha — Attendance");
    EXPECT_EQ(monthText(), "March 2025");
    ASSERT_TRUE(holidaysShown(2025));
    // 1 March 2025 is a Saturday, so the Monday-first grid has 5 blanks before it.
    EXPECT_EQ(screen->blankCells(), 5);
    EXPECT_EQ(screen->dayCells().size(), 31);
    EXPECT_TRUE(day(14)->cell().today);
    EXPECT_TRUE(day(15)->cell().future);
    // The recurring 29 February stands on 1 March in a year without it.
    EXPECT_EQ(day(1)->cell().mark(), "Ho");
    // A day's tooltip is its holiday's name, and empty when the day has no holiday.
    EXPECT_EQ(day(1)->toolTip(), "Leap Day");
    EXPECT_EQ(day(2)->toolTip(), "");

    auto* next = screen->findChild<MonthSelector*>()->nextButton();
    // The month bar stops at the current month: the button is disabled, and calling nextMonth
    // directly also leaves March in place.
    EXPECT_FALSE(next->isEnabled());
    screen->nextMonth();
    EXPECT_EQ(monthText(), "March 2025");

    // Tomorrow does nothing; today opens the dialog.
    QTest::mouseClick(day(15), Qt::LeftButton);
    // Gives a dialog the chance to appear before checking that none did.
    QCoreApplication::processEvents();
    EXPECT_EQ(screen->markDialog(), nullptr);
    AttendanceMarkDialog* dialog = tap(14);
    ASSERT_NE(dialog, nullptr);
    QTest::mouseClick(dialog->cancelButton(), Qt::LeftButton);
    ASSERT_TRUE(waitUntil([&] { return screen->markDialog() == nullptr; }));

    // Back across the new year: December 2024 with that year's holidays.
    for (int i = 0; i < 3; ++i)
        screen->prevMonth();
    // Three steps back from March pass through February and January to December 2024, which needs
    // that year's holidays loaded.
    EXPECT_EQ(monthText(), "December 2024");
    EXPECT_TRUE(next->isEnabled());
    ASSERT_TRUE(holidaysShown(2024));
    ASSERT_TRUE(monthDrawn(2024, 12));
    // Christmas is stored only for 2024, and it shows in that year.
    EXPECT_EQ(day(25)->cell().mark(), "Ho");
    // 31 December 2024 is before today, so it is not future and can be marked.
    EXPECT_FALSE(day(31)->cell().future);
    screen->nextMonth();
    screen->nextMonth();
    EXPECT_EQ(monthText(), "February 2025");
    ASSERT_TRUE(monthDrawn(2025, 2));
    EXPECT_EQ(screen->dayCells().size(), 28);
    // Twelve steps back from February 2025 reach February 2024, a leap year with 29 days, where
    // Leap Day stands on its own date.
    for (int i = 0; i < 12; ++i)
        screen->prevMonth();
    EXPECT_EQ(monthText(), "February 2024");
    ASSERT_TRUE(holidaysShown(2024));
    ASSERT_TRUE(monthDrawn(2024, 2));
    EXPECT_EQ(screen->dayCells().size(), 29);
    EXPECT_EQ(day(29)->cell().mark(), "Ho");
    EXPECT_TRUE(controlsWithoutAccessibleName(screen).isEmpty()) << controlsWithoutAccessibleName(screen).join("; ").toStdString();
}

namespace {

// The statements run on the connection while it lives.
class StatementLog {
public:
    // Installs an SQLite statement trace on the connection, through runSync as the fixture does
    // elsewhere. The destructor removes the trace so the callback never points at a destroyed log.
    explicit StatementLog(DatabaseHelper& helper)
        : helper(helper)
    {
        helper.runSync([this](QSqlDatabase& db) { sqlite3_trace_v2(Sql::handleOf(db), SQLITE_TRACE_STMT, &trace, this); });
    }
    ~StatementLog()
    {
        helper.runSync([](QSqlDatabase& db) { sqlite3_trace_v2(Sql::handleOf(db), 0, nullptr, nullptr); });
    }
    // Returns a copy of the logged statements containing the given text. The mutex guards the list
    // against the trace callback writing to it.
    QStringList matching(const QString& part)
    {
        QMutexLocker lock(&mutex);
        return statements.filter(part);
    }

private:
    // sqlite3_expanded_sql fills in the bound parameters, so the date bounds appear as literals
    // the test can match. The string must be released with sqlite3_free.
    static int trace(unsigned, void* self, void* statement, void*)
    {
        auto* log = static_cast<StatementLog*>(self);
        char* sql = sqlite3_expanded_sql(static_cast<sqlite3_stmt*>(statement));
        QMutexLocker lock(&log->mutex);
        log->statements << QString::fromUtf8(sql);
        sqlite3_free(sql);
        return 0;
    }

    DatabaseHelper& helper;
    QMutex mutex;
    QStringList statements;
};

} // namespace

// Six years of daily rows for one member. The screen must still read just the month it shows, one
// query per month.
TEST_F(StaffAttendanceTest, AMemberOfManyYearsIsReadOneMonthAtATime)
{
    StaffAttendanceRepository& repository = internals(staff()).staffAttendanceRepository();
    database.helper().runSync([&](QSqlDatabase& db) {
        // One transaction keeps the thousands of upserts together.
        Sql::exec(db, "BEGIN");
        for (QDate date(2019, 3, 1); date <= QDate(2025, 3, 14); date = date.addDays(1)) {
            StaffAttendance row;
            row.staffId = member.id;
            row.date = date;
            // Only Sundays are absent, so each month's present count is its non-Sunday days up to
            // the end of the data.
            row.status = date.dayOfWeek() == 7 ? AttendanceStatus::absent : AttendanceStatus::present;
            repository.upsertOn(db, row);
        }
        Sql::exec(db, "COMMIT");
    });
    // The seed's commit reaches the readers first, as the program's event loop would have long since.
    QCoreApplication::processEvents();
    StatementLog log(database.helper());
    open();
    EXPECT_EQ(screen->shownCounts()[0], 12); // 14 days, two of them Sundays
    screen->prevMonth();
    ASSERT_TRUE(monthDrawn(2025, 2));
    // February 2025 has 28 days, 4 of them Sundays, which leaves 24 present.
    EXPECT_EQ(screen->shownCounts()[0], 24);
    const QStringList reads = log.matching("FROM staff_attendance");
    // Exactly two reads, each a half-open range from the 1st of the month to the 1st of the next.
    ASSERT_EQ(reads.size(), 2);
    EXPECT_TRUE(reads[0].contains("date >= '2025-03-01' AND date < '2025-04-01'")) << reads[0].toStdString();
    EXPECT_TRUE(reads[1].contains("date >= '2025-02-01' AND date < '2025-03-01'")) << reads[1].toStdString();

    // A mark saved reloads the month shown.
    AttendanceMarkDialog* dialog = tap(3);
    ASSERT_NE(dialog, nullptr);
    dialog->setStatus(AttendanceStatus::leave);
    QTest::mouseClick(dialog->saveButton(), Qt::LeftButton);
    // The dialog opened on 3 February 2025, a Monday, which was present. Saving it as leave drops
    // the month's present count from 24 to 23.
    ASSERT_TRUE(waitUntil([&] { return screen->shownCounts()[0] == 23; }));
}

TEST_F(StaffAttendanceTest, MarkingAHolidayCountsOnlyOnceItHasARow)
{
    addHoliday({ 2025, 3, 10 }, "Holi", false);
    mark({ 2025, 3, 3 }, AttendanceStatus::absent);
    mark({ 2025, 2, 3 }, AttendanceStatus::present); // another month
    open();
    ASSERT_TRUE(holidaysShown(2025));
    // Only the absent row of 3 March counts. The holiday without a row adds nothing, and the
    // February row is in another month.
    EXPECT_EQ(screen->shownCounts(), (std::array<int, 5> { 0, 1, 0, 0, 0 }));
    EXPECT_EQ(day(10)->cell().mark(), "Ho");

    AttendanceMarkDialog* dialog = tap(10);
    ASSERT_NE(dialog, nullptr);
    // The title joins the short date and the holiday's name.
    EXPECT_EQ(dialog->windowTitle(), "Mon, 10 Mar 🏖 Holi");
    ASSERT_NE(selectedChip(dialog), nullptr);
    // A holiday day without a row opens with the holiday status already chosen.
    EXPECT_EQ(selectedChip(dialog)->status(), AttendanceStatus::holiday);
    EXPECT_EQ(selectedChip(dialog)->selection(), 1.0);
    QTest::mouseClick(dialog->saveButton(), Qt::LeftButton);
    ASSERT_TRUE(waitUntil([&] { return screen->markDialog() == nullptr; }));
    // Once the row is saved, the holiday is counted at index 4.
    ASSERT_TRUE(waitUntil([&] { return screen->shownCounts()[4] == 1; }));
    const auto stored = rows("SELECT id, status FROM staff_attendance WHERE staff_id = ? AND date = '2025-03-10'", { member.id });
    ASSERT_EQ(stored.size(), 1);
    EXPECT_EQ(stored.first()["status"], "holiday");

    // Marked again, as present with a note: the same row, its first id.
    dialog = tap(10);
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(selectedChip(dialog)->status(), AttendanceStatus::holiday);
    // The first chip is present, as the next check confirms.
    QTest::mouseClick(dialog->chips().first(), Qt::LeftButton);
    EXPECT_EQ(dialog->status(), AttendanceStatus::present);
    EXPECT_EQ(selectedChip(dialog)->status(), AttendanceStatus::present);
    // The notes are stored trimmed, as the check below shows.
    dialog->notesField()->setText("  came in anyway ");
    QTest::mouseClick(dialog->saveButton(), Qt::LeftButton);
    ASSERT_TRUE(waitUntil([&] { return screen->shownCounts()[0] == 1; }));
    const auto again = rows("SELECT id, status, notes FROM staff_attendance WHERE staff_id = ? AND date = '2025-03-10'", { member.id });
    ASSERT_EQ(again.size(), 1);
    // The same id shows that saving again updated the existing row rather than adding a second
    // one.
    EXPECT_EQ(again.first()["id"], stored.first()["id"]);
    EXPECT_EQ(again.first()["status"], "present");
    EXPECT_EQ(again.first()["notes"], "came in anyway");
    EXPECT_EQ(day(10)->cell().mark(), "P");
    // Day 10 now counts as present, next to the absent row of 3 March.
    EXPECT_EQ(screen->shownCounts(), (std::array<int, 5> { 1, 1, 0, 0, 0 }));
}

TEST_F(StaffAttendanceTest, TimesComeFromTheTimeDialog)
{
    // Two stored check-in texts, one a time without padding and one that is not a time, to test
    // where the picker starts.
    mark({ 2025, 3, 12 }, AttendanceStatus::halfDay, "9:5");
    mark({ 2025, 3, 13 }, AttendanceStatus::present, "abc");
    open();
    const struct {
        int day;
        bool checkIn;
        QTime start;
    } cases[] = {
        { 11, true, QTime(9, 0) }, { 11, false, QTime(18, 0) }, { 12, true, QTime(9, 5) }, { 13, true, QTime(9, 0) },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.day);
        AttendanceMarkDialog* dialog = tap(c.day);
        ASSERT_NE(dialog, nullptr);
        if (c.day == 11) {
            // A day with no row opens as present with empty fields.
            EXPECT_EQ(selectedChip(dialog)->status(), AttendanceStatus::present);
            EXPECT_EQ(dialog->checkInField()->text(), "");
            EXPECT_EQ(dialog->notesField()->text(), "");
        }
        QTest::mouseClick(c.checkIn ? dialog->checkInField() : dialog->checkOutField(), Qt::LeftButton);
        ASSERT_TRUE(waitUntil([&] { return dialog->timeDialog() != nullptr; }));
        // The start matches pickerStart: 9 for check-in and 18 for check-out when the text is
        // empty or unreadable, and "9:5" gives 9:05.
        EXPECT_EQ(dialog->timeDialog()->time(), c.start);
        // Dismissing changes nothing.
        dialog->timeDialog()->reject();
        ASSERT_TRUE(waitUntil([&] { return dialog->timeDialog() == nullptr; }));
        QTest::mouseClick(dialog->cancelButton(), Qt::LeftButton);
        ASSERT_TRUE(waitUntil([&] { return screen->markDialog() == nullptr; }));
    }

    // A chosen time is written HH:mm and saved with the row.
    AttendanceMarkDialog* dialog = tap(11);
    ASSERT_NE(dialog, nullptr);
    // pickCheckIn opens the same time dialog that clicking the field does.
    dialog->pickCheckIn();
    ASSERT_TRUE(waitUntil([&] { return dialog->timeDialog() != nullptr; }));
    dialog->timeDialog()->timeEdit()->setTime(QTime(7, 5));
    dialog->timeDialog()->accept();
    // The chosen time is written zero-padded, so 7:05 becomes "07:05".
    EXPECT_EQ(dialog->checkIn(), "07:05");
    dialog->pickCheckOut();
    ASSERT_TRUE(waitUntil([&] { return dialog->timeDialog() != nullptr; }));
    dialog->timeDialog()->timeEdit()->setTime(QTime(18, 30));
    dialog->timeDialog()->accept();
    EXPECT_EQ(dialog->checkOut(), "18:30");
    QTest::mouseClick(dialog->saveButton(), Qt::LeftButton);
    ASSERT_TRUE(waitUntil([&] { return screen->markDialog() == nullptr; }));
    const auto stored = rows("SELECT check_in, check_out FROM staff_attendance WHERE date = '2025-03-11'");
    ASSERT_EQ(stored.size(), 1);
    EXPECT_EQ(stored.first()["check_in"], "07:05");
    EXPECT_EQ(stored.first()["check_out"], "18:30");
}

TEST_F(StaffAttendanceTest, FailuresAreShownAndTheDialogStays)
{
    open();
    AttendanceMarkDialog* dialog = tap(14);
    ASSERT_NE(dialog, nullptr);
    dialog->setStatus(AttendanceStatus::leave);
    // Dropping the table makes the save fail inside the database.
    rows("DROP TABLE staff_attendance");
    QTest::mouseClick(dialog->saveButton(), Qt::LeftButton);
    ASSERT_TRUE(waitUntil([&] { return messageText(screen).startsWith("Save failed: "); }));
    // After the failure the same dialog stays open with the status the user chose.
    EXPECT_EQ(screen->markDialog(), dialog);
    EXPECT_EQ(dialog->status(), AttendanceStatus::leave);
    dialog->reject();

    // A failed load shows its error in place of the month.
    staff().staffMonthAttendanceProvider().invalidate();
    // Invalidating the month reloads it against the dropped table, so the area shows an error.
    auto* area = screen->findChild<AsyncView*>("attendanceArea");
    ASSERT_TRUE(waitUntil([&] { return area->state() == AsyncView::State::Error; }));
    EXPECT_TRUE(area->errorText().startsWith("Error: "));
}

TEST_F(StaffAttendanceTest, HolidaysThatFailToLoadLeaveNoMarks)
{
    addHoliday({ 2025, 3, 10 }, "Holi", false);
    rows("DROP TABLE holidays");
    open();
    // The holidays load fails while the month's rows still load. processEvents then lets the grid
    // redraw without holiday marks.
    ASSERT_TRUE(waitUntil([&] { return staff().holidaysByYearProvider().at(2025).state().isFailed(); }));
    QCoreApplication::processEvents();
    // The grid still draws all 31 days, and day 10 has no mark.
    EXPECT_EQ(screen->dayCells().size(), 31);
    EXPECT_EQ(day(10)->cell().mark(), "");
}
