// The staff editor against the stored rows: fields, salary text, working days, roles, the
// joining date, the photo and the documents.
#include "staff_fixture.h"

#include "core/utils/shown_text.h"
#include "screens/staff/add_document_dialog.h"
#include "screens/staff/add_edit_staff_screen.h"
#include "screens/staff/joining_date_dialog.h"
#include "screens/staff/staff_avatar.h"
#include "screens/staff/staff_photo_button.h"
#include "support/control_checks.h"
#include "support/picture_files.h"
#include "support/scope_internals.h"
#include "support/wait_until.h"
#include "support/wheel_input.h"

#include <QCalendarWidget>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QToolButton>

namespace {

// Folder under the platform's writable documents location; the tests expect the editor's copies in
// "images" and "staff_docs".
QString documentsDir(const QString& name)
{
    return QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation) + "/" + name;
}

// File names only, sorted by name; an absent folder yields an empty list.
QStringList filesIn(const QString& folder)
{
    return QDir(folder).entryList(QDir::Files, QDir::Name);
}

class StaffEditorTest : public StaffFixture {
protected:
    // popped is reset on every open so that saveAndWait reports on this screen alone. The image
    // picker is swapped in before the push, so no real picker opens.
    AddEditStaffScreen* open(std::optional<Staff> member = std::nullopt)
    {
        popped = false;
        auto* screen = new AddEditStaffScreen(*scope, navigator, std::move(member));
        screen->setImagePicker(&picker);
        editor = push(screen);
        return screen;
    }

    void type(const char* name, const QString& text)
    {
        // The field is cleared and then typed key by key, so the editor's edit handlers run as
        // they would for a user.
        auto* field = editor->findChild<QLineEdit*>(name);
        field->clear();
        QTest::keyClicks(field, text);
    }

    bool saveAndWait()
    {
        QTest::mouseClick(editor->findChild<QPushButton*>("saveStaffButton"), Qt::LeftButton);
        // True once the screen popped, was destroyed, or is no longer saving. A save refused
        // before it starts meets the last condition at once, so refused cases return quickly and
        // report no pop.
        return waitUntil([&] { return popped || !editor || !editor->isSaving(); });
    }

    QList<Staff> stored()
    {
        // Rows are read straight from the repository, not through the screen, so the tests see
        // what was written.
        StaffRepository& repository = internals(staff()).staffRepository();
        return database.helper().runSync([&](QSqlDatabase& db) { return repository.getAllStaffOn(db); });
    }

    Staff storedOnly()
    {
        // Expects exactly one stored row; with none, value(0) returns a default Staff and the
        // EXPECT has already failed.
        const QList<Staff> all = stored();
        EXPECT_EQ(all.size(), 1);
        return all.value(0);
    }

    // The chips are named dayChip1 to dayChip7; the tests expect 1 to 5 ticked on a new member.
    QPushButton* dayChip(int day) { return editor->findChild<QPushButton*>(QString("dayChip%1").arg(day)); }

    // "Add" with the type at row of the dialog's list, then "Pick File".
    void addDocument(int row)
    {
        QTest::mouseClick(editor->findChild<QPushButton*>("addDocumentButton"), Qt::LeftButton);
        auto* dialog = modal<AddDocumentDialog>();
        ASSERT_NE(dialog, nullptr);
        EXPECT_EQ(dialog->typeBox()->currentText(), "Aadhar Card");
        dialog->typeBox()->setCurrentIndex(row);
        QTest::mouseClick(dialog->findChild<QPushButton*>("pickFileButton"), Qt::LeftButton);
        // Waits for the dialog to close, so that a following addDocument finds a fresh dialog;
        // each call uses up one picker answer.
        waitUntil([] { return QApplication::activeModalWidget() == nullptr; });
    }

    QStringList documentNames()
    {
        QStringList names;
        for (QLabel* label : editor->findChildren<QLabel*>("documentName"))
            names << label->text();
        return names;
    }

    // Becomes null once the screen is deleted, which saveAndWait relies on.
    QPointer<AddEditStaffScreen> editor;
};

} // namespace

TEST_F(StaffEditorTest, NewMemberIsStoredTrimmedWithTheDefaultWeek)
{
    open();
    // The default week is days 1 to 5, which the save later stores as {1, 2, 3, 4, 5}.
    EXPECT_TRUE(dayChip(1)->isChecked() && dayChip(5)->isChecked());
    EXPECT_FALSE(dayChip(6)->isChecked() || dayChip(7)->isChecked());
    EXPECT_FALSE(editor->findChild<QLabel*>("noWorkingDaysLabel")->isVisible());
    EXPECT_TRUE(waitUntil([&] { return editor->findChild<QLabel*>("noDocumentsLabel")->isVisible(); }));
    EXPECT_EQ(editor->findChild<QPushButton*>("joiningDateButton")->text(), "Set Joining Date");
    auto* roleBox = editor->findChild<QComboBox*>("roleBox");
    // No role is chosen on a new member, from a list of 8.
    EXPECT_EQ(roleBox->currentIndex(), -1);
    EXPECT_EQ(roleBox->count(), 8);

    type("nameField", "  Asha Rao ");
    type("phoneField", " 98450 12345 ");
    type("salaryField", "150.75");
    editor->findChild<QPlainTextEdit*>("notesField")->setPlainText("  evenings only \n");
    roleBox->setCurrentIndex(3);
    // setCurrentIndex does not emit activated, which Qt sends only for user choices, so it is
    // emitted by hand; index 3 is expected to be "Sales Staff".
    emit roleBox->activated(3);
    // Surrounding spaces in the name, phone and notes, including the notes' trailing newline, must
    // be trimmed before storing.
    ASSERT_TRUE(saveAndWait());
    EXPECT_TRUE(popped);
    const Staff asha = storedOnly();
    EXPECT_EQ(asha.name, "Asha Rao");
    EXPECT_EQ(asha.phone, "98450 12345");
    EXPECT_EQ(asha.notes, "evenings only");
    EXPECT_EQ(asha.role, "Sales Staff");
    EXPECT_EQ(asha.salary.rupees(), 150.75);
    EXPECT_EQ(asha.workingDays, QList<int>({1, 2, 3, 4, 5}));
    EXPECT_FALSE(asha.joiningDate.has_value());
    // createdAt comes from the fixture's clock, not the wall clock.
    EXPECT_EQ(asha.createdAt, clock.now());
    EXPECT_TRUE(waitUntil([&] { return staff().staffProvider().valueOr({}).size() == 1; }));
}

TEST_F(StaffEditorTest, NameOfBlanksIsRequired)
{
    open();
    type("nameField", "   ");
    QTest::mouseClick(editor->findChild<QPushButton*>("saveActionButton"), Qt::LeftButton);
    auto* error = editor->findChild<QLabel*>("nameError");
    EXPECT_TRUE(error->isVisible());
    EXPECT_EQ(error->text(), "Required");
    EXPECT_FALSE(editor->isSaving());
    EXPECT_FALSE(popped);
    // A blank name stops the save before anything is written.
    EXPECT_TRUE(stored().isEmpty());
}

TEST_F(StaffEditorTest, SalaryFieldShowsAndReadsTheStoredSalary)
{
    // A stored 123.5 shows as it is, and saving the untouched field keeps it.
    Staff member;
    member.name = "Asha";
    member.salary = Money::fromRupees(123.5);
    addStaff(member);
    open(stored().first());
    EXPECT_EQ(editor->findChild<QLineEdit*>("salaryField")->text(), "123.5");
    type("phoneField", "12345");
    ASSERT_TRUE(saveAndWait());
    EXPECT_EQ(storedOnly().salary.rupees(), 123.5);

    struct Case {
        QString typed;
        std::optional<double> saved; // none: refused at the field, the stored salary kept
    };
    // A blank field saves 0, and spaces, the rupee sign and lakh grouping are accepted. "28,00" is
    // refused even though its digits would parse, so commas are checked for position, not just
    // dropped.
    const QList<Case> cases = {
        {"", 0}, {" 31000 ", 31000}, {"150.75", 150.75}, {"28,000", 28000}, {"₹ 1,50,000.50", 150000.5},
        {"abc", std::nullopt}, {"-500", std::nullopt}, {"nan", std::nullopt}, {"inf", std::nullopt},
        {"28,00", std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed.toStdString());
        // Captured so a refused case can show that the stored salary was left untouched.
        const double before = storedOnly().salary.rupees();
        open(stored().first());
        if (c.typed.contains(QChar(0x20B9)))
            editor->findChild<QLineEdit*>("salaryField")->setText(c.typed); // pasted: no key carries "₹"
        else
            type("salaryField", c.typed);
        ASSERT_TRUE(saveAndWait());
        if (c.saved) {
            ASSERT_TRUE(popped);
            EXPECT_EQ(storedOnly().salary.rupees(), *c.saved);
            continue;
        }
        ASSERT_FALSE(popped);
        auto* error = editor->findChild<QLabel*>("salaryError");
        EXPECT_TRUE(error->isVisible());
        // Negative amounts have their own message; every other refusal shares "Enter a valid
        // amount".
        EXPECT_EQ(error->text(), c.typed == "-500" ? "Amount cannot be negative" : "Enter a valid amount");
        EXPECT_EQ(storedOnly().salary.rupees(), before);
        // The next edit clears the message.
        QTest::keyClick(editor->findChild<QLineEdit*>("salaryField"), Qt::Key_Backspace);
        EXPECT_FALSE(error->isVisible());
        // A refused save leaves the editor open, so it is popped here so that the next case opens
        // a fresh one.
        navigator.pop();
    }
}

TEST_F(StaffEditorTest, WorkingDaysFollowTheChipsInWeekOrder)
{
    open();
    type("nameField", "Asha");
    for (int day = 1; day <= 5; ++day)
        QTest::mouseClick(dayChip(day), Qt::LeftButton);
    EXPECT_TRUE(editor->workingDays().isEmpty());
    EXPECT_TRUE(editor->findChild<QLabel*>("noWorkingDaysLabel")->isVisible());
    QTest::mouseClick(dayChip(7), Qt::LeftButton);
    QTest::mouseClick(dayChip(3), Qt::LeftButton);
    EXPECT_FALSE(editor->findChild<QLabel*>("noWorkingDaysLabel")->isVisible());
    ASSERT_TRUE(saveAndWait());
    // Day 7 was ticked before day 3, yet {3, 7} is stored: week order, not click order.
    EXPECT_EQ(storedOnly().workingDays, QList<int>({3, 7}));

    // No day at all still saves.
    open(stored().first());
    QTest::mouseClick(dayChip(3), Qt::LeftButton);
    QTest::mouseClick(dayChip(7), Qt::LeftButton);
    ASSERT_TRUE(saveAndWait());
    EXPECT_TRUE(storedOnly().workingDays.isEmpty());
}

TEST_F(StaffEditorTest, RoleOutsideTheListIsOfferedAndKept)
{
    Staff member;
    member.name = "Ravi";
    member.role = "Night Guard";
    addStaff(member);
    open(stored().first());
    auto* roleBox = editor->findChild<QComboBox*>("roleBox");
    // Nine entries: the eight listed roles plus the stored one, which is not among them.
    EXPECT_EQ(roleBox->count(), 9);
    EXPECT_EQ(roleBox->currentText(), "Night Guard");
    ASSERT_TRUE(saveAndWait());
    EXPECT_EQ(storedOnly().role, "Night Guard");
}

TEST_F(StaffEditorTest, JoiningDateComesFromTheCalendarWithinItsRange)
{
    struct Case {
        QDate stored;
        QDate first;
        QDate last;
    };
    const QDate today(2025, 3, 14);
    // The first date is 1 January 2000 unless the stored date is earlier, and the last is today
    // unless the stored date is later. 1998-06-01 lowers the first date, and 2026-01-02 raises the
    // last.
    const QList<Case> cases = {
        {QDate(), QDate(2000, 1, 1), today},
        {QDate(2024, 3, 5), QDate(2000, 1, 1), today},
        {QDate(1998, 6, 1), QDate(1998, 6, 1), today},
        {QDate(2026, 1, 2), QDate(2000, 1, 1), QDate(2026, 1, 2)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored.toString(Qt::ISODate).toStdString());
        EXPECT_EQ(JoiningDateDialog::firstDate(c.stored), c.first);
        EXPECT_EQ(JoiningDateDialog::lastDate(c.stored, today), c.last);
    }

    // A stored date outside the range is shown as it is and survives the calendar.
    Staff member;
    member.name = "Old Hand";
    member.joiningDate = QDateTime(QDate(1998, 6, 1), QTime(0, 0));
    addStaff(member);
    open(stored().first());
    auto* dateButton = editor->findChild<QPushButton*>("joiningDateButton");
    EXPECT_EQ(dateButton->text(), "Joining: 1 Jun 1998");
    QTest::mouseClick(dateButton, Qt::LeftButton);
    auto* dialog = modal<JoiningDateDialog>();
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->calendar()->selectedDate(), QDate(1998, 6, 1));
    // Later than today cannot be chosen.
    dialog->calendar()->setSelectedDate(QDate(2025, 4, 1));
    EXPECT_EQ(dialog->calendar()->selectedDate(), today);
    dialog->calendar()->setSelectedDate(QDate(2024, 3, 5));
    QTest::mouseClick(dialog->findChild<QPushButton*>("okButton"), Qt::LeftButton);
    // The button uses the short month form, unlike the detail card's full month name.
    EXPECT_EQ(dateButton->text(), "Joining: 5 Mar 2024");
    ASSERT_TRUE(saveAndWait());
    ASSERT_TRUE(storedOnly().joiningDate.has_value());
    EXPECT_EQ(storedOnly().joiningDate->date(), QDate(2024, 3, 5));

    // The cross clears it.
    open(stored().first());
    QTest::mouseClick(editor->findChild<QToolButton*>("clearJoiningDateButton"), Qt::LeftButton);
    EXPECT_EQ(editor->findChild<QPushButton*>("joiningDateButton")->text(), "Set Joining Date");
    ASSERT_TRUE(saveAndWait());
    // After the cross, the stored record has no joining date at all.
    EXPECT_FALSE(storedOnly().joiningDate.has_value());
}

TEST_F(StaffEditorTest, PhotoIsCopiedWhenPickedAndStoredOnlyBySave)
{
    const Staff member = addStaff("Asha");
    const QString bare = picture("portrait"); // a picture file without an extension
    picker.answers = {bare};
    open(stored().first());
    QTest::mouseClick(editor->findChild<StaffPhotoButton*>(), Qt::LeftButton);
    // The photo is asked for from the gallery at quality 80 and width 400; the documents later use
    // 85 and 1200.
    ASSERT_EQ(picker.requests.size(), 1);
    EXPECT_EQ(picker.requests[0].source, ImagePicker::Source::Gallery);
    EXPECT_EQ(picker.requests[0].quality, 80);
    EXPECT_EQ(picker.requests[0].maxWidth, 400);
    const QStringList copies = filesIn(documentsDir("images"));
    ASSERT_EQ(copies.size(), 1);
    // The copy gets a 36-character name of hex digits and dashes plus ".jpg", even though the
    // picked file has no extension.
    EXPECT_TRUE(QRegularExpression("^[0-9a-f-]{36}\\.jpg$").match(copies[0]).hasMatch()) << copies[0].toStdString();
    EXPECT_EQ(editor->photoPath(), documentsDir("images") + "/" + copies[0]);
    EXPECT_TRUE(waitUntil([&] { return editor->findChild<StaffPhotoButton*>()->avatar()->showsPhoto(); }));

    // Back leaves the copy on disk and the record as it was.
    navigator.pop();
    EXPECT_EQ(filesIn(documentsDir("images")).size(), 1);
    // Picking only copied the file; the stored photoPath changes only through Save.
    EXPECT_EQ(storedOnly().photoPath, member.photoPath);

    // A file that is no picture is named and nothing is copied.
    const QString text = pictures.filePath("notes.png");
    ASSERT_TRUE(writeNotAPicture(text));
    picker.answers = {text};
    open(stored().first());
    editor->pickPhoto();
    EXPECT_TRUE(messageText(editor).startsWith("Photo failed: ")) << messageText(editor).toStdString();
    EXPECT_TRUE(messageText(editor).contains("notes.png"));
    // The count is still 1, the earlier copy, so the failed pick copied nothing; the editor also
    // holds no photo path afterwards.
    EXPECT_EQ(filesIn(documentsDir("images")).size(), 1);
    EXPECT_TRUE(editor->photoPath().isEmpty());
}

TEST_F(StaffEditorTest, DocumentsAreKeptInOrderAndSavedWithTheRecord)
{
    // The picker answers are used in order, one per document: a .jpg written as JPG, then a .png.
    picker.answers = {picture("passport-1.jpg", "JPG"), picture("passport-2.png")};
    open();
    type("nameField", "Asha");
    // Row 2 of the type list is expected to be "Passport"; both documents use it.
    addDocument(2);
    addDocument(2);
    ASSERT_EQ(picker.requests.size(), 2);
    EXPECT_EQ(picker.requests[0].quality, 85);
    EXPECT_EQ(picker.requests[0].maxWidth, 1200);
    const QList<StaffDocument> picked = editor->documents();
    ASSERT_EQ(picked.size(), 2);
    EXPECT_EQ(documentNames(), QStringList({"Passport", "Passport"}));
    // Each copy keeps its source's extension, and both land in staff_docs.
    EXPECT_TRUE(picked[0].path.endsWith(".jpg"));
    EXPECT_TRUE(picked[1].path.endsWith(".png"));
    for (const StaffDocument& document : picked)
        EXPECT_EQ(QFileInfo(document.path).absolutePath(), documentsDir("staff_docs"));

    // The dialog opens on "Pick File", not on the drop-down, and a wheel over the type changes
    // nothing. Cancelling the type asks for no file.
    QTest::mouseClick(editor->findChild<QPushButton*>("addDocumentButton"), Qt::LeftButton);
    auto* dialog = modal<AddDocumentDialog>();
    ASSERT_NE(dialog, nullptr);
    ASSERT_TRUE(QTest::qWaitForWindowActive(dialog));
    EXPECT_TRUE(dialog->findChild<QPushButton*>("pickFileButton")->hasFocus());
    EXPECT_FALSE(rollWheel(dialog->typeBox(), -3));
    EXPECT_EQ(dialog->typeBox()->currentText(), "Aadhar Card");
    // Escape cancels the dialog before Pick File, so no third picker request is made.
    QTest::keyClick(dialog, Qt::Key_Escape);
    EXPECT_EQ(picker.requests.size(), 2);

    ASSERT_TRUE(saveAndWait());
    // The stored documents match the picked list entry for entry, in the same order.
    EXPECT_EQ(storedOnly().documents, picked);

    // A file gone from disk is flagged and kept; the delete icon drops only the entry.
    QFile::remove(picked[0].path);
    open(stored().first());
    EXPECT_EQ(editor->findChildren<QLabel*>("documentMissing").size(), 1);
    // The second entry's delete icon removes it from the list; its file stays on disk.
    QTest::mouseClick(editor->findChildren<QToolButton*>("removeDocumentButton").at(1), Qt::LeftButton);
    ASSERT_TRUE(waitUntil([&] { return documentNames().size() == 1; }));
    EXPECT_TRUE(QFile::exists(picked[1].path));
    ASSERT_TRUE(saveAndWait());
    // The first document, though its file is gone, is still stored.
    EXPECT_EQ(storedOnly().documents, QList<StaffDocument>({picked[0]}));
}

TEST_F(StaffEditorTest, FailedSaveKeepsTheEditorAndItsValues)
{
    open();
    type("nameField", "Asha");
    type("salaryField", "900");
    // Dropping the table makes the save fail in the database rather than in validation.
    rows("DROP TABLE staff");
    ASSERT_TRUE(saveAndWait());
    EXPECT_FALSE(popped);
    EXPECT_TRUE(messageText(editor).startsWith("Save failed: ")) << messageText(editor).toStdString();
    // After the failure the save button is enabled again and the typed values are still in place.
    EXPECT_TRUE(editor->findChild<QPushButton*>("saveStaffButton")->isEnabled());
    EXPECT_EQ(editor->findChild<QLineEdit*>("nameField")->text(), "Asha");
    EXPECT_EQ(editor->findChild<QLineEdit*>("salaryField")->text(), "900");
    EXPECT_TRUE(controlsWithoutAccessibleName(editor).isEmpty()) << controlsWithoutAccessibleName(editor).join("; ").toStdString();
}

TEST_F(StaffEditorTest, TheWheelScrollsThePageOverTheRoleWithoutChangingIt)
{
    Staff member;
    member.name = "Asha";
    member.role = "Cashier";
    addStaff(member);
    open(stored().first());
    // Sized so the page has something to scroll; each wheel roll over the role box is expected to
    // leave the box unchanged.
    navigator.resize(1024, 600);
    auto* roleBox = editor->findChild<QComboBox*>("roleBox");
    ASSERT_TRUE(waitUntil([&] { return roleBox->isVisible(); }));
    editor->findChild<QLineEdit*>("nameField")->setFocus();
    for (int notches : {-2, -2, 3})
        EXPECT_FALSE(rollWheel(roleBox, notches)) << "the wheel is left for the page";
    EXPECT_EQ(roleBox->currentText(), "Cashier");
    type("phoneField", "12345");
    ASSERT_TRUE(saveAndWait());
    EXPECT_EQ(storedOnly().role, "Cashier");
}

TEST_F(StaffEditorTest, TheNameErrorClearsOnTheNextEdit)
{
    open();
    type("nameField", "   ");
    QTest::mouseClick(editor->findChild<QPushButton*>("saveActionButton"), Qt::LeftButton);
    auto* error = editor->findChild<QLabel*>("nameError");
    auto* name = editor->findChild<QLineEdit*>("nameField");
    ASSERT_TRUE(error->isVisible());
    // While the message shows, the field carries a true "error" dynamic property; one typed key
    // clears both.
    EXPECT_TRUE(name->property("error").toBool());
    QTest::keyClicks(name, "A");
    EXPECT_FALSE(error->isVisible());
    EXPECT_FALSE(name->property("error").toBool());
}

TEST_F(StaffEditorTest, ADocumentOutsideTheProgramsFoldersShowsAsNotFound)
{
    // Three paths: a file inside staff_docs, a file in the home folder, and a link inside
    // staff_docs pointing to that home file.
    const QString kept = documentsDir("staff_docs") + "/passport.png";
    const QString outside = QDir::home().filePath("outside.png");
    const QString leadingOut = documentsDir("staff_docs") + "/link.png";
    QDir().mkpath(documentsDir("staff_docs"));
    for (const QString& path : { kept, outside }) {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("picture");
    }
    // The link's name is inside staff_docs but it resolves outside, and it is expected to be
    // flagged like the plain outside file.
    ASSERT_TRUE(QFile::link(outside, leadingOut));
    Staff member;
    member.name = "Asha";
    member.documents = { { "Passport", kept }, { "Aadhar Card", outside }, { "PAN Card", leadingOut } };
    open(addStaff(member));
    QStringList missing;
    for (QWidget* row : editor->findChildren<QWidget*>("documentRow"))
        if (row->findChild<QLabel*>("documentMissing"))
            missing << row->findChild<QLabel*>("documentName")->text();
    // All three files exist, so "not found" here reflects where a path resolves, not whether a
    // file is there.
    EXPECT_EQ(missing, QStringList({ "Aadhar Card", "PAN Card" }));
}

TEST_F(StaffEditorTest, ALongStoredAddressAndNotesShowCutAndSaveWholeWhenLeftAsShown)
{
    // 11 characters plus three times shownBlockLength, so the text is longer than what the fields
    // show.
    const QString longText = QStringLiteral("12 MG Road ") + QString(3 * shownBlockLength, QLatin1Char('a'));
    Staff member;
    member.name = "Asha";
    member.address = longText;
    member.notes = longText;
    member = addStaff(member);
    open(member);
    for (const char* field : { "addressField", "notesField" })
        EXPECT_TRUE(editor->findChild<QPlainTextEdit*>(field)->toPlainText() == shownBlock(longText)) << field;
    ASSERT_TRUE(saveAndWait());
    // Saving the fields as shown keeps the full stored text, not the cut one.
    EXPECT_TRUE(storedOnly().address == longText);
    EXPECT_TRUE(storedOnly().notes == longText);

    open(storedOnly());
    editor->findChild<QPlainTextEdit*>("notesField")->setPlainText(" Late shifts ");
    ASSERT_TRUE(saveAndWait());
    EXPECT_TRUE(storedOnly().address == longText);
    // Only the edited notes change, trimmed; the address, left as shown, keeps its full text.
    EXPECT_EQ(storedOnly().notes, "Late shifts");
}
