// The staff screens at the smallest and a large window in both themes: no control is crushed.
// With KESTOVA_SCREENSHOTS naming a folder, each face is also written there as a PNG.
#include "staff_fixture.h"

#include "ui/theme/app_theme.h"
#include "screens/staff/add_edit_staff_screen.h"
#include "ui/theme/animation_settings.h"
#include "data/repositories/staff_attendance_repository.h"
#include "screens/staff/attendance_mark_dialog.h"
#include "screens/staff/staff_attendance_screen.h"
#include "data/repositories/staff_leave_repository.h"
#include "screens/staff/leave_form_dialog.h"
#include "screens/staff/staff_detail_screen.h"
#include "screens/staff/staff_leave_screen.h"
#include "screens/staff/staff_tasks_screen.h"
#include "screens/staff/holiday_form_dialog.h"
#include "screens/staff/holiday_screen.h"
#include "screens/staff/staff_performance_screen.h"
#include "data/repositories/holiday_repository.h"
#include "screens/staff/task_form_dialog.h"
#include "screens/staff/task_list_model.h"
#include "screens/staff/task_delegate.h"
#include "data/repositories/staff_task_repository.h"
#include "screens/staff/staff_screen.h"
#include "screens/staff/staff_look.h"
#include "screens/staff/staff_record_labels.h"
#include "support/control_checks.h"
#include "support/on_screen.h"
#include "support/pixel_checks.h"
#include "support/scope_internals.h"

#include <QLabel>
#include <QScrollArea>
#include <memory>

namespace {

// Tests here switch themes, so the destructor puts the light theme back and a later test does not
// start dark.
class StaffLookTest : public StaffFixture {
protected:
    ~StaffLookTest() override { AppTheme::apply(AppTheme::lightTheme(), nullptr, 0); }

    // check walks both themes and two sizes, 1024×600 and 1600×1000. After each resize the event
    // loop runs once, so layouts settle before crushedControls measures. A failure names the
    // screen, the width and the theme.
    void check(QWidget* screen, const QString& name)
    {
        const QString folder = qEnvironmentVariable("KESTOVA_SCREENSHOTS");
        for (bool dark : {false, true}) {
            AppTheme::apply(dark ? AppTheme::darkTheme() : AppTheme::lightTheme(), nullptr, 0);
            for (QSize size : {QSize(1024, 600), QSize(1600, 1000)}) {
                navigator.resize(size);
                QCoreApplication::processEvents();
                const QStringList crushed = crushedControls(screen);
                EXPECT_TRUE(crushed.isEmpty()) << name.toStdString() << " " << size.width() << (dark ? " dark: " : " light: ")
                                               << crushed.join("; ").toStdString();
                if (folder.isEmpty())
                    continue;
                QImage image(navigator.size(), QImage::Format_ARGB32);
                // A new QImage holds uninitialised pixels, so it is filled first; any part the
                // navigator leaves unpainted then shows white.
                image.fill(Qt::white);
                navigator.render(&image);
                // Files are named screen-theme-width, for example staff-list-dark-1024.png.
                image.save(QString("%1/%2-%3-%4.png").arg(folder, name, dark ? "dark" : "light").arg(size.width()));
            }
        }
    }

    // A dialog at its own size: nothing crushed, a PNG when asked.
    void checkDialog(QDialog* dialog, const QString& name)
    {
        // Showing the dialog and running the event loop lays it out at its own size. Unlike check,
        // this also tests accessible names. The dialog is closed at the end, so the next check
        // starts without it.
        dialog->show();
        QCoreApplication::processEvents();
        EXPECT_TRUE(crushedControls(dialog).isEmpty()) << name.toStdString() << ": " << crushedControls(dialog).join("; ").toStdString();
        EXPECT_TRUE(controlsWithoutAccessibleName(dialog).isEmpty())
            << name.toStdString() << ": " << controlsWithoutAccessibleName(dialog).join("; ").toStdString();
        const QString folder = qEnvironmentVariable("KESTOVA_SCREENSHOTS");
        if (!folder.isEmpty()) {
            QImage image(dialog->size(), QImage::Format_ARGB32);
            image.fill(Qt::white);
            dialog->render(&image);
            image.save(folder + "/" + name + ".png");
        }
        dialog->close();
    }
};

} // namespace

TEST_F(StaffLookTest, ListAndEditorFitAtEverySize)
{
    // The members range from fully filled to a bare name. The third member has a photo, two
    // documents and a fractional salary, so the editor has each of these to lay out.
    addStaff("Asha Rao", "Manager", "98450 12345");
    addStaff("Bala", "Delivery");
    Staff pictured;
    pictured.name = "Meera Iyer";
    pictured.phone = "99000 11122";
    pictured.photoPath = picture("meera.png");
    pictured.documents = {{"Passport", pictures.filePath("gone.jpg")}, {"PAN Card", picture("pan.png")}};
    pictured.joiningDate = QDateTime(QDate(2024, 3, 5), QTime(0, 0));
    pictured.salary = Money::fromRupees(18500.5);
    const Staff meera = addStaff(pictured);

    // The list replaces the navigator's current screen rather than being pushed on top of it.
    auto* list = new StaffScreen(*scope, navigator);
    navigator.replace(list);
    navigator.show();
    // Measuring waits until the staff provider has loaded, so the list holds the stored members.
    ASSERT_TRUE(waitUntil([&] { return staff().staffProvider().state().isLoaded(); }));
    check(list, "staff-list");

    auto* editor = new AddEditStaffScreen(*scope, navigator, meera);
    // The editor goes over the list on the same navigator, and check measures the editor itself.
    navigator.push(editor);
    check(editor, "staff-editor");
}

TEST_F(StaffLookTest, ProfileFitsAtEverySize)
{
    Staff full;
    full.name = "Meera Iyer";
    full.role = "Store Manager";
    full.phone = "99000 11122";
    full.email = "meera@example.com";
    full.address = "4th Cross, Jayanagar, Bengaluru";
    full.joiningDate = QDateTime(QDate(2024, 3, 5), QTime(0, 0));
    full.salary = Money::fromRupees(120000);
    full.notes = "Opens the shop on Sundays";
    full.photoPath = picture("meera.png");
    // Every field is filled, with a long role, address and notes, to give the profile its fullest
    // layout.
    auto* profile = new StaffDetailScreen(*scope, navigator, addStaff(full));
    navigator.push(profile);
    navigator.show();
    ASSERT_TRUE(waitUntil([&] { return staff().staffProvider().state().isLoaded(); }));
    check(profile, "staff-profile");
}

TEST_F(StaffLookTest, AttendanceFitsAtEverySize)
{
    const Staff asha = addStaff("Asha Rao");
    StaffAttendanceRepository& repository = internals(staff()).staffAttendanceRepository();
    const AttendanceStatus pattern[] = { AttendanceStatus::present, AttendanceStatus::present, AttendanceStatus::halfDay,
                                         AttendanceStatus::absent, AttendanceStatus::leave, AttendanceStatus::holiday };
    // The twelve March days take pattern[day % 6]: day 1 is present, day 2 a half day, day 5 a
    // holiday, and day 6 wraps round to pattern[0]. Each status therefore appears twice.
    for (int day = 1; day <= 12; ++day) {
        StaffAttendance row;
        row.staffId = asha.id;
        row.date = QDate(2025, 3, day);
        row.status = pattern[day % 6];
        database.helper().runSync([&](QSqlDatabase& db) { repository.upsertOn(db, row); });
    }
    auto* screen = new StaffAttendanceScreen(*scope, navigator, asha);
    navigator.push(screen);
    navigator.show();
    // March needs 31 cells, and a first count above zero shows that the stored days have loaded.
    ASSERT_TRUE(waitUntil([&] { return screen->dayCells().size() == 31 && screen->shownCounts()[0] > 0; }));
    check(screen, "staff-attendance");

    // A zero duration scale is set while the dialog is measured and put back to 1 afterwards.
    AnimationSettings::setDurationScale(0);
    // The callback does nothing, because only the dialog's layout is under test.
    AttendanceMarkDialog dialog(asha.id, QDate(2025, 3, 10), std::nullopt, std::nullopt,
                                [](const AttendanceEntry&, std::function<void(std::optional<QString>)>) {}, &navigator);
    checkDialog(&dialog, "staff-attendance-dialog");
    AnimationSettings::setDurationScale(1);
}

TEST_F(StaffLookTest, ProfileShowsAllFiveActionsAndAttendanceAWholeMonthAt1024x600)
{
    Staff full;
    full.name = "Meera Iyer";
    full.role = "Store Manager";
    full.phone = "99000 11122";
    full.email = "meera@example.com";
    full.address = "4th Cross, Jayanagar, Bengaluru";
    full.joiningDate = QDateTime(QDate(2024, 3, 5), QTime(0, 0));
    full.salary = Money::fromRupees(120000);
    full.notes = "Opens the shop on Sundays";
    const Staff member = addStaff(full);
    for (bool dark : {false, true}) {
        SCOPED_TRACE(dark ? "dark" : "light");
        AppTheme::apply(dark ? AppTheme::darkTheme() : AppTheme::lightTheme(), nullptr, 0);
        navigator.resize(1024, 600);
        // In each theme a fresh profile is pushed at 1024×600, and each of the five actions must
        // lie wholly inside the scroll area's viewport.
        auto* profile = new StaffDetailScreen(*scope, navigator, member);
        navigator.push(profile);
        navigator.show();
        ASSERT_TRUE(waitUntil([&] { return staff().staffProvider().state().isLoaded(); }));
        QCoreApplication::processEvents();
        auto* scroll = profile->findChild<QScrollArea*>("staffProfile");
        for (const char* action : {"attendanceAction", "tasksAction", "paySlipAction", "leavesAction", "performanceAction"})
            EXPECT_TRUE(shownWhole(profile->findChild<QWidget*>(action), scroll->viewport())) << action;

        // March 2025 starts on a Saturday: six weeks, all in view.
        auto* attendance = new StaffAttendanceScreen(*scope, navigator, member);
        navigator.push(attendance);
        ASSERT_TRUE(waitUntil([&] { return attendance->dayCells().size() == 31; }));
        QCoreApplication::processEvents();
        // Each of the 31 day cells must lie wholly inside the grid's viewport.
        auto* grid = attendance->findChild<QScrollArea*>("attendanceGrid");
        for (AttendanceDayCell* cell : attendance->dayCells())
            EXPECT_TRUE(shownWhole(cell, grid->viewport())) << cell->objectName().toStdString();
        // Even with six weeks fitted into the window, the last cell must stay at least 36 pixels
        // tall.
        EXPECT_GE(attendance->dayCells().last()->height(), 36) << "a day's number and mark still fit";
        // Both screens are popped, so the next theme starts from the same stack.
        navigator.pop();
        navigator.pop();
    }
}

TEST_F(StaffLookTest, AbsentCountAndHighPriorityReadInBothThemes)
{
    // The reference is the hue of StaffLook::destructive. hueContrast is given that hue and the
    // image's commonest colour, here the page background, and must reach 4.5, the WCAG AA ratio
    // for normal text.
    const int redHue = StaffLook::destructive().hsvHue();
    for (bool dark : {false, true}) {
        SCOPED_TRACE(dark ? "dark" : "light");
        AppTheme::apply(dark ? AppTheme::darkTheme() : AppTheme::lightTheme(), nullptr, 0);
        const ThemeData& theme = AppTheme::active();

        AttendanceCountChip absent(AttendanceStatus::absent);
        absent.setCount(3);
        // The 40 extra pixels of width keep background around the chip, so the page colour is the
        // commonest colour in the image.
        absent.resize(absent.sizeHint() + QSize(40, 0));
        QImage chip(absent.size(), QImage::Format_ARGB32);
        chip.fill(theme.pageBackground);
        // Passing only DrawChildren leaves out the widget's own background, so the page fill stays
        // under the chip.
        absent.render(&chip, QPoint(), QRegion(), QWidget::DrawChildren);
        EXPECT_GE(hueContrast(chip, chip.rect(), redHue, commonestColour(chip, chip.rect())), 4.5);

        StaffTask task;
        task.id = "t";
        task.title = "Count the stock";
        task.priority = TaskPriority::high;
        TaskListModel model;
        model.setTasks({task});
        // The model may put rows of another kind before the task, so the loop searches for the
        // first task row.
        int row = 0;
        while (model.kindAt(row) != TaskListModel::Kind::task)
            ++row;
        TaskDelegate delegate(model);
        // The delegate paints that row at 480×120 over the page background, and the high-priority
        // marking must read there just as the chip does.
        const QImage painted = paintedItem(delegate, model.index(row, 0), QSize(480, 120), theme.pageBackground);
        EXPECT_GE(hueContrast(painted, painted.rect(), redHue, commonestColour(painted, painted.rect())), 4.5);
    }
}

TEST_F(StaffLookTest, LeavesFitAtEverySize)
{
    const Staff asha = addStaff("Asha Rao");
    StaffLeaveRepository& repository = internals(staff()).staffLeaveRepository();
    // One long reason that must wrap, one empty reason, and one multi-day span, each leave with a
    // different status and type.
    const struct {
        QDate from, to;
        LeaveStatus status;
        LeaveType type;
        const char* reason;
    } leaves[] = {
        { { 2025, 3, 7 }, { 2025, 3, 9 }, LeaveStatus::pending, LeaveType::sick,
          "Fever and a doctor's visit on Friday; back on Monday unless the doctor says otherwise, which he might well do "
          "given how the week went" },
        { { 2025, 2, 3 }, { 2025, 2, 3 }, LeaveStatus::approved, LeaveType::casual, "" },
        { { 2025, 1, 20 }, { 2025, 1, 24 }, LeaveStatus::rejected, LeaveType::earned, "Family trip" },
    };
    // Each leave is written directly through the repository, the same way the leave tests' store
    // does.
    for (const auto& l : leaves) {
        StaffLeave leave;
        leave.staffId = asha.id;
        leave.staffName = asha.name;
        leave.fromDate = l.from;
        leave.toDate = l.to;
        leave.status = l.status;
        leave.leaveType = l.type;
        leave.reason = l.reason;
        database.helper().runSync([&](QSqlDatabase& db) { repository.insertOn(db, leave); });
    }
    auto* screen = new StaffLeaveScreen(*scope, asha);
    navigator.push(screen);
    navigator.show();
    ASSERT_TRUE(waitUntil([&] { return screen->tiles().size() == 3; }));
    check(screen, "staff-leaves");
    // The dialog is built directly with a submit callback that does nothing, since only its layout
    // is checked.
    LeaveFormDialog dialog(asha, clock.clock(), [](const LeaveEntry&, WriteDone) {}, &navigator);
    checkDialog(&dialog, "staff-leave-dialog");
}

TEST_F(StaffLookTest, TasksFitAtEverySize)
{
    const Staff asha = addStaff("Asha Rao");
    StaffTaskRepository& repository = internals(staff()).staffTaskRepository();
    const struct {
        const char* title;
        const char* description;
        TaskStatus status;
        TaskPriority priority;
        std::optional<QDate> due;
    } tasks[] = {
        { "Count stock in aisle 3", "Everything on the lower shelves, and the boxes behind the counter that came in on Monday "
                                    "with the late delivery from the wholesaler",
          TaskStatus::pending, TaskPriority::high, QDate(2025, 3, 20) },
        { "Order carry bags", "", TaskStatus::pending, TaskPriority::medium, std::nullopt },
        { "Call the supplier", "About the damaged crates", TaskStatus::inProgress, TaskPriority::low, QDate(2025, 3, 2) },
        { "Clean the shelves", "", TaskStatus::completed, TaskPriority::medium, std::nullopt },
    };
    for (const auto& t : tasks) {
        StaffTask task;
        task.staffId = asha.id;
        task.title = t.title;
        task.description = t.description;
        task.status = t.status;
        task.priority = t.priority;
        task.dueDate = t.due;
        database.helper().runSync([&](QSqlDatabase& db) { repository.insertOn(db, task); });
    }
    auto* screen = new StaffTasksScreen(*scope, asha);
    navigator.push(screen);
    navigator.show();
    // Any row at all means the list has loaded.
    ASSERT_TRUE(waitUntil([&] { return screen->listModel()->rowCount() > 0; }));
    check(screen, "staff-tasks");
    TaskFormDialog dialog(asha.id, std::nullopt, clock.clock(), [](const TaskEntry&, WriteDone) {}, &navigator);
    checkDialog(&dialog, "staff-task-dialog");
}

TEST_F(StaffLookTest, HolidaysAndPerformanceFitAtEverySize)
{
    HolidayRepository& holidays = internals(staff()).holidayRepository();
    const struct {
        QDate date;
        const char* name;
        bool recurring;
        double extra;
        const char* notes;
    } days[] = {
        { { 2025, 1, 14 }, "Pongal", true, 150, "" },
        { { 2025, 3, 14 }, "Holi", false, 0, "Shop opens at noon" },
        { { 2025, 8, 15 }, "Independence Day", true, 200, "" },
    };
    for (const auto& d : days) {
        Holiday holiday;
        holiday.date = d.date;
        holiday.name = d.name;
        holiday.isRecurringYearly = d.recurring;
        holiday.overtimePercent = d.extra;
        holiday.notes = d.notes;
        database.helper().runSync([&](QSqlDatabase& db) { holidays.insertOn(db, holiday); });
    }
    auto* list = new HolidayScreen(*scope);
    navigator.push(list);
    navigator.show();
    ASSERT_TRUE(waitUntil([&] { return list->tiles().size() == 3; }));
    check(list, "staff-holidays");
    HolidayFormDialog form(2025, std::nullopt, [](const HolidayEntry&, WriteDone) {}, &navigator);
    checkDialog(&form, "staff-holiday-dialog");

    const Staff asha = addStaff("Asha Rao");
    StaffAttendanceRepository& attendance = internals(staff()).staffAttendanceRepository();
    // In February, multiples of 9 are absent (9, 18, 27) and multiples of 7 are half days (7, 14,
    // 21, 28), leaving 21 days present.
    for (int day = 1; day <= 28; ++day) {
        StaffAttendance row;
        row.staffId = asha.id;
        row.date = QDate(2025, 2, day);
        row.status = day % 9 == 0 ? AttendanceStatus::absent : (day % 7 == 0 ? AttendanceStatus::halfDay : AttendanceStatus::present);
        database.helper().runSync([&](QSqlDatabase& db) { attendance.upsertOn(db, row); });
    }
    // An approved sick leave on 3–5 March gives the report leave data alongside the attendance.
    StaffLeave leave;
    leave.staffId = asha.id;
    leave.fromDate = QDate(2025, 3, 3);
    leave.toDate = QDate(2025, 3, 5);
    leave.status = LeaveStatus::approved;
    leave.leaveType = LeaveType::sick;
    StaffLeaveRepository& leaves = internals(staff()).staffLeaveRepository();
    database.helper().runSync([&](QSqlDatabase& db) { leaves.insertOn(db, leave); });
    // The performance screen opens for the member whose February attendance and March leave were
    // just stored.
    auto* performance = new StaffPerformanceScreen(*scope, asha);
    navigator.push(performance);
    // The report is built after the push, so measuring waits until it shows.
    ASSERT_TRUE(waitUntil([&] { return performance->isShowingReport(); }));
    check(performance, "staff-performance");
}

// Status badges write their colour on a 15 % tint of it: the orange and green read at about 2:1
// on their light tints, the blue at 2.3 to 2.9:1 on its tint over the dark page and cards.
TEST(StaffBadges, TextsReadOnTheirTintInBothThemes)
{
    // Each theme is applied before the badge is built, so polishing the badge picks up that
    // theme's colours.
    for (const ThemeData& theme : {AppTheme::lightTheme(), AppTheme::darkTheme()}) {
        AppTheme::apply(theme, nullptr, 0);
        for (TaskStatus status : {TaskStatus::pending, TaskStatus::inProgress, TaskStatus::completed}) {
            SCOPED_TRACE(StaffRecordLabels::label(status).toStdString() + (theme.dark ? " dark" : " light"));
            QColor tint = StaffRecordLabels::color(status);
            // The background is the status colour at 15% opacity, composited by over onto both the
            // card fill and the page background.
            tint.setAlphaF(0.15);
            std::unique_ptr<QLabel> badge(StaffLook::badge(StaffRecordLabels::label(status), StaffRecordLabels::color(status), true, nullptr));
            badge->ensurePolished();
            // The text colour is read from the polished badge's palette rather than taken to be
            // the status colour.
            const QColor ink = badge->palette().color(QPalette::WindowText);
            for (const QColor& below : {theme.cardFill, theme.pageBackground})
                EXPECT_GE(AppTheme::contrastRatio(ink, over(tint, below)), 4.5) << below.name().toStdString();
        }
    }
    // This plain TEST has no fixture destructor, so it restores the light theme itself.
    AppTheme::apply(AppTheme::lightTheme(), nullptr, 0);
}
