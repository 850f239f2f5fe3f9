// The staff list against the stored rows: its faces, the rows, the ways out and removal.
#include "staff_fixture.h"

#include "ui/kit/async_view.h"
#include "screens/staff/holiday_screen.h"
#include "screens/staff/add_edit_staff_screen.h"
#include "screens/staff/staff_avatar.h"
#include "screens/staff/staff_detail_screen.h"
#include "screens/staff/staff_screen.h"
#include "screens/staff/staff_tile.h"
#include "support/control_checks.h"
#include "support/own_pictures.h"

#include <QFile>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QStackedWidget>
#include <QToolButton>
#include <algorithm>

namespace {

// Each test opens the list as the navigator's root page with the fixture's picker set, then finds
// rows by the member each tile holds.
class StaffScreenTest : public StaffFixture {
protected:
    StaffScreen* open()
    {
        screen = new StaffScreen(*scope, navigator);
        screen->setImagePicker(&picker);
        navigator.replace(screen);
        navigator.show();
        // Any state other than Loading counts as settled, so the empty face and the error state
        // are waited for as well.
        EXPECT_TRUE(waitUntil([&] { return screen->findChild<AsyncView*>("staffArea")->state() != AsyncView::State::Loading; }));
        return screen;
    }

    // In the order the list shows them.
    QList<StaffTile*> tiles()
    {
        QList<StaffTile*> found = screen->findChildren<StaffTile*>();
        if (found.isEmpty())
            return found;
        QLayout* column = found.first()->parentWidget()->layout();
        std::sort(found.begin(), found.end(), [column](StaffTile* a, StaffTile* b) { return column->indexOf(a) < column->indexOf(b); });
        return found;
    }

    // Returns nullptr when no row shows that name, which lets callers assert on absence.
    StaffTile* tile(const QString& name)
    {
        for (StaffTile* t : tiles())
            if (t->staff().name == name)
                return t;
        return nullptr;
    }

    // Triggers the menu action by object name without popping up the menu.
    void chooseFromMenu(StaffTile* row, const char* action)
    {
        row->menuButton()->menu()->findChild<QAction*>(action)->trigger();
    }

    StaffScreen* screen = nullptr;
};

} // namespace

TEST_F(StaffScreenTest, EveryWayToAddOpensAnEmptyEditor)
{
    open();
    auto* faces = screen->findChild<QStackedWidget*>("staffFaces");
    ASSERT_NE(faces, nullptr);
    // With no stored members, the empty face is the current page of the stack.
    EXPECT_EQ(faces->currentWidget()->objectName(), "staffEmpty");
    EXPECT_TRUE(screen->findChild<QLabel*>("staffEmptyTitle")->isVisible());
    // Each of the three add controls must open a fresh editor, in add mode, with an empty name.
    for (const char* button : {"addStaffMemberButton", "addStaffFab", "addStaffButton"}) {
        SCOPED_TRACE(button);
        QAbstractButton* control = screen->findChild<QAbstractButton*>(button);
        ASSERT_NE(control, nullptr);
        QTest::mouseClick(control, Qt::LeftButton);
        auto* editor = qobject_cast<AddEditStaffScreen*>(navigator.currentRoute());
        ASSERT_NE(editor, nullptr);
        EXPECT_EQ(editor->findChild<QLineEdit*>("nameField")->text(), "");
        EXPECT_EQ(editor->findChild<QPushButton*>("saveStaffButton")->text(), "Add Staff Member");
        // Pops back to the list so the next control is clicked on it.
        navigator.pop();
    }
    // The message names any control that lacks an accessible name.
    EXPECT_TRUE(controlsWithoutAccessibleName(screen).isEmpty()) << controlsWithoutAccessibleName(screen).join("; ").toStdString();
}

TEST_F(StaffScreenTest, RowsInPlainNameOrderShowWhatEachMemberHas)
{
    addStaff("adam", "Cashier", "98450 12345");
    addStaff("Zoe");
    // A member with no name and no role, but with a phone.
    addStaff("", "", "12345");
    // A stored photo lies in the program's images folder: the editor copies a picked one there.
    QTemporaryDir stored{ownPicturesTemplate()};
    // The test image is copied into the images folder, so the stored path points to a real file.
    ASSERT_TRUE(QFile::copy(picture("meera.png"), stored.filePath("meera.png")));
    Staff pictured;
    pictured.name = "Meera";
    pictured.photoPath = stored.filePath("meera.png");
    addStaff(pictured);
    Staff gone;
    gone.name = "ravi";
    // The path points to a file that does not exist in the pictures folder.
    gone.photoPath = pictures.filePath("no-such.png");
    addStaff(gone);
    open();

    QStringList order;
    for (StaffTile* t : tiles())
        order << t->staff().name;
    // Plain name order compares case by case: the empty name comes first, then the capitals
    // "Meera" and "Zoe", then the lowercase "adam" and "ravi".
    EXPECT_EQ(order, QStringList({"", "Meera", "Zoe", "adam", "ravi"}));

    // Expected per row: whether the avatar shows a photo, its fallback text, and whether the role
    // and phone labels exist at all.
    struct Case {
        QString name;
        bool photo;
        QString letter;
        bool role;
        bool phone;
    };
    const QList<Case> cases = {
        {"adam", false, "A", true, true},
        {"Zoe", false, "Z", false, false},
        {"", false, "?", false, true},
        {"Meera", true, "M", false, false},
        {"ravi", false, "R", false, false}, // a photo that is gone shows the letter
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name.toStdString());
        StaffTile* row = tile(c.name);
        ASSERT_NE(row, nullptr);
        // A picture is decoded off the UI thread: what the avatar shows is settled once that ends.
        ASSERT_TRUE(waitUntil([&] { return !row->avatar()->isLoading(); }));
        EXPECT_EQ(row->avatar()->showsPhoto(), c.photo);
        EXPECT_EQ(row->avatar()->fallbackText(), c.letter);
        // Empty role or phone fields leave out the label rather than show it blank.
        EXPECT_EQ(row->findChild<QLabel*>("staffRole") != nullptr, c.role);
        EXPECT_EQ(row->findChild<QLabel*>("staffPhone") != nullptr, c.phone);
    }
    EXPECT_EQ(tile("adam")->findChild<QLabel*>("staffRole")->text(), "Cashier");
}

TEST_F(StaffScreenTest, RowsOpenTheProfileAndTheEditor)
{
    addStaff("Asha", "Manager");
    open();
    // Clicking the row itself opens the profile for that member.
    QTest::mouseClick(tile("Asha"), Qt::LeftButton);
    auto* profile = qobject_cast<StaffDetailScreen*>(navigator.currentRoute());
    ASSERT_NE(profile, nullptr);
    EXPECT_EQ(profile->member().name, "Asha");
    navigator.pop();

    // The menu's edit entry opens the editor filled in and in update mode.
    chooseFromMenu(tile("Asha"), "editStaffAction");
    auto* editor = qobject_cast<AddEditStaffScreen*>(navigator.currentRoute());
    ASSERT_NE(editor, nullptr);
    EXPECT_EQ(editor->findChild<QLineEdit*>("nameField")->text(), "Asha");
    EXPECT_EQ(editor->findChild<QPushButton*>("saveStaffButton")->text(), "Update Staff");
    navigator.pop();

    // The list's holiday button opens the holiday page.
    QTest::mouseClick(screen->findChild<QToolButton*>("holidayListButton"), Qt::LeftButton);
    auto* holidays = qobject_cast<HolidayScreen*>(navigator.currentRoute());
    ASSERT_NE(holidays, nullptr);
}

TEST_F(StaffScreenTest, RemovalAsksAndDeletesOnlyTheStaffRow)
{
    const Staff asha = addStaff("Asha");
    addStaff("Bala");
    // A fixed timestamp keeps the raw rows below consistent with the fixture's clock.
    const QString now = "2025-03-14T10:00:00.000";
    // Attendance, a leave and a task are stored for Asha, so removal can be checked against each
    // related table.
    rows("INSERT INTO staff_attendance (id, staff_id, date, status, created_at) VALUES ('a1', ?, '2025-03-13', 'present', ?)",
         {asha.id, now});
    rows("INSERT INTO staff_leaves (id, staff_id, from_date, to_date, created_at, updated_at) VALUES ('l1', ?, '2025-03-20', "
         "'2025-03-21', ?, ?)",
         {asha.id, now, now});
    rows("INSERT INTO staff_tasks (id, staff_id, title, created_at, updated_at) VALUES ('t1', ?, 'Count stock', ?, ?)",
         {asha.id, now, now});
    open();

    // "Cancel" and Escape both keep the member.
    for (bool escape : {false, true}) {
        chooseFromMenu(tile("Asha"), "removeStaffAction");
        auto* dialog = modal<ConfirmDialog>();
        ASSERT_NE(dialog, nullptr);
        EXPECT_EQ(dialog->text(), "Remove Asha from staff list?");
        if (escape)
            QTest::keyClick(dialog, Qt::Key_Escape);
        else
            QTest::mouseClick(dialog->cancelButton(), Qt::LeftButton);
        // Waits for the dialog to close, so the next modal<> lookup finds the new dialog and not
        // this one.
        ASSERT_TRUE(waitUntil([] { return QApplication::activeModalWidget() == nullptr; }));
    }
    // Both members are still stored after the two declines.
    EXPECT_EQ(rows("SELECT id FROM staff").size(), 2);

    chooseFromMenu(tile("Asha"), "removeStaffAction");
    auto* dialog = modal<ConfirmDialog>();
    ASSERT_NE(dialog, nullptr);
    QTest::mouseClick(dialog->confirmButton(), Qt::LeftButton);
    // The tile count, not the store, shows that the list was reloaded after removal.
    ASSERT_TRUE(waitUntil([&] { return tiles().size() == 1; }));
    EXPECT_EQ(tiles().first()->staff().name, "Bala");
    EXPECT_EQ(rows("SELECT id FROM staff").size(), 1);
    // Exactly one row stays in each related table: removal deletes only the staff row.
    for (const char* table : {"staff_attendance", "staff_leaves", "staff_tasks"})
        EXPECT_EQ(rows(QString("SELECT id FROM %1 WHERE staff_id = ?").arg(table), {asha.id}).size(), 1) << table;
}

TEST_F(StaffScreenTest, FailuresAreShown)
{
    addStaff("Asha");
    open();
    // The table is dropped after the list has loaded, so the tile is still there to remove.
    rows("DROP TABLE staff");
    chooseFromMenu(tile("Asha"), "removeStaffAction");
    auto* dialog = modal<ConfirmDialog>();
    ASSERT_NE(dialog, nullptr);
    QTest::mouseClick(dialog->confirmButton(), Qt::LeftButton);
    ASSERT_TRUE(waitUntil([&] { return messageText(screen).startsWith("Remove failed: "); }));
    // After a failed removal the member stays in the list.
    EXPECT_NE(tile("Asha"), nullptr);

    // A failed load shows its error in place of the list.
    staff().staffProvider().invalidate();
    auto* area = screen->findChild<AsyncView*>("staffArea");
    ASSERT_TRUE(waitUntil([&] { return area->state() == AsyncView::State::Error; }));
    EXPECT_TRUE(area->errorText().startsWith("Error: ")) << area->errorText().toStdString();
}
