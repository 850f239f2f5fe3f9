// The holidays of a year: the band and its kept year, the month groups, the dialog with its
// extra-pay filter, deleting, and the printed list.
#include "staff_fixture.h"

#include "ui/kit/async_view.h"
#include "ui/kit/calendar_date_dialog.h"
#include "ui/kit/top_bar.h"
#include "data/repositories/holiday_repository.h"
#include "ui/kit/affix_line_edit.h"
#include "ui/kit/busy_button.h"
#include "screens/staff/holiday_form_dialog.h"
#include "screens/staff/holiday_screen.h"
#include "screens/staff/holiday_tile.h"
#include "screens/staff/holiday_year_band.h"
#include "support/control_checks.h"
#include "support/pasted_text.h"
#include "support/pdf_reading.h"
#include "support/print_dialogs.h"
#include "support/queued_work.h"
#include "support/recording_print_preview.h"
#include "support/scope_internals.h"

#include <QCalendarWidget>
#include <QCheckBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPrinter>
#include <QTemporaryDir>
#include <QToolButton>

namespace {

// Stores holidays directly through the repository and then drives the holiday screen the way a
// user would, by clicks, menus and dialogs.
class HolidayScreenTest : public StaffFixture {
protected:
    // Runs insertOn synchronously on the connection, so the row exists before open() starts its
    // load. The result of insertOn is passed straight back.
    Holiday store(const QDate& date, const QString& name, bool recurring, double extra = 0, const QString& notes = {})
    {
        Holiday holiday;
        holiday.name = name;
        holiday.date = date;
        holiday.isRecurringYearly = recurring;
        holiday.overtimePercent = extra;
        holiday.notes = notes;
        HolidayRepository& repository = internals(staff()).holidayRepository();
        return database.helper().runSync([&](QSqlDatabase& db) { return repository.insertOn(db, holiday); });
    }

    // Pushes a new screen and waits for the holidays area to report Content. If that never happens
    // the EXPECT fails, but the screen is still returned.
    HolidayScreen* open()
    {
        screen = new HolidayScreen(*scope);
        push(screen);
        EXPECT_TRUE(waitUntil([&] { return screen->findChild<AsyncView*>("holidaysArea")->state() == AsyncView::State::Content; }));
        return screen;
    }

    // Lists the tiles in on-screen order as "name yyyy-MM-dd". The date is the one the tile holds,
    // which for a recurring holiday is its date in the shown year.
    QStringList names()
    {
        QStringList found;
        for (HolidayTile* tile : screen->tiles())
            found << tile->holiday().name + " " + tile->holiday().date.toString("yyyy-MM-dd");
        return found;
    }

    // Records each time an export shows a preview, along with the document name and first page
    // size. Tests can then check it and paint it again to a printer.
    RecordingPrintPreview preview;

    // Returns the first tile with that exact name, or null when the list has none.
    HolidayTile* tile(const QString& name)
    {
        for (HolidayTile* t : screen->tiles())
            if (t->holiday().name == name)
                return t;
        return nullptr;
    }

    // Triggers the tile's menu action found by its object name, such as "editHolidayAction" or
    // "deleteHolidayAction".
    void choose(HolidayTile* row, const char* action)
    {
        row->menuButton()->menu()->findChild<QAction*>(action)->trigger();
    }

    // The form can open after the click returns, so this waits for it. It returns null if the form
    // never appears.
    HolidayFormDialog* dialog()
    {
        HolidayFormDialog* found = nullptr;
        waitUntil([&] { return (found = screen->formDialog()) != nullptr; });
        return found;
    }

    QString band() { return screen->findChild<HolidayYearBand*>()->text(); }

    HolidayScreen* screen = nullptr;
};

} // namespace

TEST_F(HolidayScreenTest, YearsListTheirMonthsAndRecurringHolidays)
{
    // Two recurring holidays stored in 2024, and two one-off holidays in 2025.
    store({ 2024, 2, 29 }, "Leap Day", true);
    store({ 2024, 3, 30 }, "Old Fair", true);
    store({ 2025, 3, 26 }, "Shop Day", false, 150, "Half staff");
    store({ 2025, 1, 14 }, "Pongal", false);
    open();
    EXPECT_EQ(screen->findChild<TopBar*>()->title(), "Holiday Management");
    // The year band starts on the clock's year. The later test that sets the clock to 2026 opens
    // on 2026.
    EXPECT_EQ(band(), "2025");
    // Only months with at least one holiday get a heading. 29 February 2024 falls on 1 March in
    // 2025, so February has none.
    EXPECT_EQ(screen->monthHeadings(), QStringList({ "January 2025", "March 2025" }));
    // Within March the one stored in an earlier year comes first, on this year's day.
    EXPECT_EQ(names(), QStringList({ "Pongal 2025-01-14", "Leap Day 2025-03-01", "Old Fair 2025-03-30", "Shop Day 2025-03-26" }));
    HolidayTile* shop = tile("Shop Day");
    // The tile shows the weekday, the day without padding, the short month and the year.
    EXPECT_EQ(shop->findChild<QLabel*>("holidayDate")->text(), "Wed, 26 Mar 2025");
    EXPECT_EQ(shop->findChild<QLabel*>("holidayExtra")->text(), "Work on holiday: +150% extra");
    EXPECT_EQ(shop->findChild<QLabel*>("holidayNotes")->text(), "Half staff");
    // A one-off holiday has no recurring label at all, rather than a hidden one.
    EXPECT_EQ(shop->findChild<QLabel*>("holidayRecurring"), nullptr);
    // The recurring mark is explained only through its tooltip.
    EXPECT_EQ(tile("Leap Day")->findChild<QLabel*>("holidayRecurring")->toolTip(), "Recurring yearly");
    // Every control must carry an accessible name. On failure, the names of the unnamed controls
    // are printed.
    EXPECT_TRUE(controlsWithoutAccessibleName(screen).isEmpty()) << controlsWithoutAccessibleName(screen).join("; ").toStdString();

    // A year before any of them: the recurring ones only; the year is kept for the next opening.
    for (int i = 0; i < 3; ++i)
        QTest::mouseClick(screen->findChild<QToolButton*>("holidayYearPrevious"), Qt::LeftButton);
    // Three clicks step from 2025 to 2022. The wait covers both the band text and the tile count,
    // because the year's list loads after the band changes.
    ASSERT_TRUE(waitUntil([&] { return band() == "2022" && screen->tiles().size() == 2; }));
    EXPECT_EQ(names(), QStringList({ "Leap Day 2022-03-01", "Old Fair 2022-03-30" }));
    // Popping and opening a new screen shows the same year again, so the chosen year outlives the
    // screen.
    navigator.pop();
    open();
    EXPECT_EQ(band(), "2022");
    QTest::mouseClick(screen->findChild<QToolButton*>("holidayYearNext"), Qt::LeftButton);
    ASSERT_TRUE(waitUntil([&] { return band() == "2023" && screen->tiles().size() == 2; }));

    // A year without holidays shows the empty state.
    rows("DELETE FROM holidays");
    // Deleting the rows alone leaves the year's loaded list in place. Invalidating 2023 makes the
    // provider read that year again and get nothing back.
    staff().holidaysByYearProvider().invalidate(2023);
    ASSERT_TRUE(waitUntil([&] { return screen->findChild<QLabel*>("holidaysEmptyText")->isVisible(); }));
}

TEST_F(HolidayScreenTest, ExtraFieldTakesItsTextAsItStandsOrRefusesIt)
{
    open();
    const struct {
        const char* text;
        bool fits;
    } cases[] = {
        { "150", true },       { "12.75", true },    { "999.99", true },   { ".5", true },
        { ".", true },         { "", true },          { "1500", false },    { "12.755", false },
        { "1.2.3", false },    { "12a", false },      { "a12", false },     { "1,50,000", false },
        { "99999999999999", false }, { "-5", false }, { "1e2", false },
    };
    // As the cases show, extraFits allows at most three digits before the point and two after,
    // digits only, with no sign, comma or exponent. The empty text and a lone "." pass; the later
    // test stores "." as 0. "1500" fails on four whole digits and "12.755" on three decimals.
    for (const auto& c : cases)
        EXPECT_EQ(HolidayFormDialog::extraFits(c.text), c.fits) << c.text;

    QTest::mouseClick(screen->findChild<QToolButton*>("addHolidayButton"), Qt::LeftButton);
    HolidayFormDialog* form = dialog();
    ASSERT_NE(form, nullptr);
    form->nameField()->setText("Diwali");
    // A pasted text stays as pasted and is refused whole, never cut into another percent.
    for (const char* pasted : { "1,50,000", "99999999999999", "1234.567x" }) {
        // pasteInto puts the whole text in at once, and the next check proves the field keeps it
        // unchanged.
        pasteInto(form->extraField(), pasted);
        EXPECT_EQ(form->extraField()->text(), pasted);
        // Saving with a refused percent shows the field's error and keeps the dialog open.
        QTest::mouseClick(form->saveButton(), Qt::LeftButton);
        EXPECT_TRUE(form->extraError()->isVisible()) << pasted;
        EXPECT_EQ(form->extraError()->text(), "Enter a valid percentage") << pasted;
        // Lets any database work queued by the save finish first, so the empty-table check cannot
        // pass just because it ran too early.
        ASSERT_TRUE(settleQueuedWork(database.helper()));
        EXPECT_EQ(screen->formDialog(), form) << pasted;
        EXPECT_TRUE(rows("SELECT id FROM holidays").isEmpty()) << pasted;
    }
    pasteInto(form->extraField(), "150");
    // A fitting value clears the error as soon as it is pasted, before any save.
    EXPECT_FALSE(form->extraError()->isVisible());
    QTest::mouseClick(form->saveButton(), Qt::LeftButton);
    ASSERT_TRUE(waitUntil([&] { return screen->formDialog() == nullptr; }));
    EXPECT_EQ(rows("SELECT overtime_percent FROM holidays WHERE name = 'Diwali'").value(0)["overtime_percent"].toDouble(), 150.0);
}

TEST_F(HolidayScreenTest, AddingEditingAndDeleting)
{
    store({ 2025, 3, 26 }, "Shop Day", false, 12.75);
    open();
    QTest::mouseClick(screen->findChild<QToolButton*>("addHolidayButton"), Qt::LeftButton);
    HolidayFormDialog* form = dialog();
    ASSERT_NE(form, nullptr);
    EXPECT_EQ(form->windowTitle(), "Add Holiday");
    // A new holiday opens on 1 January of the shown year with the recurring switch on.
    EXPECT_EQ(form->dateButton()->text(), "Wed, 1 Jan 2025");
    EXPECT_TRUE(form->recurringSwitch()->isChecked());
    // A name of blanks is refused.
    form->nameField()->setText("   ");
    QTest::mouseClick(form->saveButton(), Qt::LeftButton);
    EXPECT_TRUE(form->nameError()->isVisible());
    // Only the Shop Day stored at the start is in the table.
    EXPECT_EQ(rows("SELECT id FROM holidays").size(), 1);

    // The name is saved trimmed, which is why the query below finds it as 'Holi'.
    form->nameField()->setText("  Holi ");
    QTest::mouseClick(form->dateButton(), Qt::LeftButton);
    auto* calendar = modal<CalendarDateDialog>();
    ASSERT_NE(calendar, nullptr);
    // The calendar only offers dates in the year the band shows.
    EXPECT_EQ(calendar->calendar()->minimumDate(), QDate(2025, 1, 1));
    EXPECT_EQ(calendar->calendar()->maximumDate(), QDate(2025, 12, 31));
    calendar->calendar()->setSelectedDate(QDate(2025, 3, 14));
    QTest::mouseClick(calendar->okButton(), Qt::LeftButton);
    ASSERT_TRUE(waitUntil([&] { return form->dateButton()->text() == "Fri, 14 Mar 2025"; }));
    form->recurringSwitch()->setChecked(false);
    // "." passes extraFits and is stored as 0. A zero extra then leaves the tile without an extra
    // label.
    form->extraField()->setText(".");
    QTest::mouseClick(form->saveButton(), Qt::LeftButton);
    ASSERT_TRUE(waitUntil([&] { return screen->formDialog() == nullptr; }));
    // The dialog closing and the reloaded list arriving are separate steps, so each is waited for.
    ASSERT_TRUE(waitUntil([&] { return screen->tiles().size() == 2; }));
    const QVariantMap holi = rows("SELECT * FROM holidays WHERE name = 'Holi'").value(0);
    EXPECT_EQ(holi["date"], "2025-03-14");
    EXPECT_EQ(holi["is_recurring_yearly"].toInt(), 0);
    EXPECT_EQ(holi["overtime_percent"].toDouble(), 0.0);
    EXPECT_EQ(tile("Holi")->findChild<QLabel*>("holidayExtra"), nullptr);

    // 12.75 shows +13% on the tile and opens as 12.75, so saving untouched keeps it.
    EXPECT_EQ(tile("Shop Day")->findChild<QLabel*>("holidayExtra")->text(), "Work on holiday: +13% extra");
    choose(tile("Shop Day"), "editHolidayAction");
    form = dialog();
    ASSERT_NE(form, nullptr);
    EXPECT_EQ(form->windowTitle(), "Edit Holiday");
    EXPECT_EQ(form->extraField()->text(), "12.75");
    form->nameField()->setText("Shop Anniversary");
    QTest::mouseClick(form->saveButton(), Qt::LeftButton);
    ASSERT_TRUE(waitUntil([&] { return tile("Shop Anniversary") != nullptr; }));
    EXPECT_EQ(rows("SELECT overtime_percent FROM holidays WHERE name = 'Shop Anniversary'").value(0)["overtime_percent"].toDouble(),
              12.75);

    // The first pass cancels and the second confirms. Only one tile is left at the end, which
    // shows the cancel deleted nothing.
    for (bool yes : { false, true }) {
        choose(tile("Holi"), "deleteHolidayAction");
        auto* question = modal<ConfirmDialog>();
        ASSERT_NE(question, nullptr);
        EXPECT_EQ(question->text(), "Delete \"Holi\"?");
        QTest::mouseClick(yes ? question->confirmButton() : question->cancelButton(), Qt::LeftButton);
        // Waits until no modal is open, so the next round's modal lookup finds the new question
        // and not the old one.
        ASSERT_TRUE(waitUntil([] { return QApplication::activeModalWidget() == nullptr; }));
    }
    ASSERT_TRUE(waitUntil([&] { return screen->tiles().size() == 1; }));
}

// Turning recurring off while another year is shown stores the date as shown there: 29 February
// 2024 becomes 1 March 2026.
TEST_F(HolidayScreenTest, EditingARecurringHolidayInAnotherYearTakesThatYearsDay)
{
    store({ 2024, 2, 29 }, "Leap Day", true);
    clock.set(QDateTime(QDate(2026, 3, 1), QTime(9, 0)));
    open();
    EXPECT_EQ(band(), "2026");
    EXPECT_EQ(names(), QStringList({ "Leap Day 2026-03-01" }));
    choose(tile("Leap Day"), "editHolidayAction");
    HolidayFormDialog* form = dialog();
    ASSERT_NE(form, nullptr);
    form->recurringSwitch()->setChecked(false);
    QTest::mouseClick(form->saveButton(), Qt::LeftButton);
    ASSERT_TRUE(waitUntil([&] { return screen->formDialog() == nullptr; }));
    const QVariantMap stored = rows("SELECT date, is_recurring_yearly FROM holidays").value(0);
    EXPECT_EQ(stored["date"], "2026-03-01");
    EXPECT_EQ(stored["is_recurring_yearly"].toInt(), 0);
}

TEST_F(HolidayScreenTest, FailuresAreShownAndTheDialogStays)
{
    store({ 2025, 3, 26 }, "Shop Day", false);
    open();
    QTest::mouseClick(screen->findChild<QToolButton*>("addHolidayButton"), Qt::LeftButton);
    HolidayFormDialog* form = dialog();
    ASSERT_NE(form, nullptr);
    form->nameField()->setText("Holi");
    // With the table gone, both the save and the delete below fail inside the database.
    rows("DROP TABLE holidays");
    QTest::mouseClick(form->saveButton(), Qt::LeftButton);
    ASSERT_TRUE(waitUntil([&] { return messageText(screen).startsWith("Save failed: "); }));
    // After the failure the same dialog is still open, its button is no longer busy and the typed
    // name is kept, so the user can try again.
    EXPECT_EQ(screen->formDialog(), form);
    EXPECT_FALSE(form->saveButton()->isBusy());
    EXPECT_EQ(form->nameField()->text(), "Holi");
    // The form is closed first so the tile's menu and the confirm question can be reached.
    form->reject();
    choose(tile("Shop Day"), "deleteHolidayAction");
    auto* question = modal<ConfirmDialog>();
    ASSERT_NE(question, nullptr);
    QTest::mouseClick(question->confirmButton(), Qt::LeftButton);
    ASSERT_TRUE(waitUntil([&] { return messageText(screen).startsWith("Delete failed: "); }));

    // A failed load shows its error; the band stays usable and nothing is printed.
    staff().holidaysByYearProvider().invalidate(2025);
    // Invalidating 2025 reloads the year against the dropped table, so the area moves to its error
    // state.
    auto* area = screen->findChild<AsyncView*>("holidaysArea");
    ASSERT_TRUE(waitUntil([&] { return area->state() == AsyncView::State::Error; }));
    screen->setPrintPreview(&preview);
    // With no list loaded, export shows no preview at all.
    screen->exportPdf();
    EXPECT_EQ(preview.shown, 0);
}

// The list goes to the program's one print preview (Print first, on pages of the document's size),
// not to a preview of its own.
TEST_F(HolidayScreenTest, ExportOpensThePreviewOfTheLoadedList)
{
    store({ 2025, 3, 26 }, "Shop Day", false);
    open();
    // Sends the export to the recording preview instead of the desktop's shared one.
    screen->setPrintPreview(&preview);
    QTest::mouseClick(screen->findChild<QToolButton*>("exportHolidaysButton"), Qt::LeftButton);
    ASSERT_EQ(preview.shown, 1);
    EXPECT_EQ(preview.documentName, "Holiday List 2025");
    // 595.28 by 841.89 points is A4, the page size checked again below through QPageSize.
    EXPECT_NEAR(preview.initialSize.width(), 595.28, 0.5);
    EXPECT_NEAR(preview.initialSize.height(), 841.89, 0.5);

    // Printed to a file the way the preview's printer does (1200 dpi, full page): the texts keep
    // their sizes.
    QTemporaryDir dir;
    const QString path = dir.filePath("holidays.pdf");
    // A high-resolution, full-page printer: page coordinates start at the paper's edge, so the
    // positions read back are page positions.
    QPrinter printer(QPrinter::HighResolution);
    printer.setFullPage(true);
    // pageLayout turns the recorded point size back into a layout for the printer.
    printer.setPageLayout(DesktopPrintPreview::pageLayout(preview.initialSize));
    EXPECT_EQ(printer.pageLayout().pageSize().id(), QPageSize::A4);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(path);
    // Paints the recorded document onto the PDF printer at the size the preview was given.
    preview.paint(printer, preview.initialSize);
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray bytes = file.readAll();
    // readPdf gives the page count, each page's size and its text.
    const ReadPdf read = readPdf(bytes);
    ASSERT_EQ(read.pageCount, 1);
    EXPECT_NEAR(read.pageSizes[0].width(), 595.28, 1);
    // The title uses an en dash, so each text is built with fromUtf8 before the comparison.
    for (const char* text : { "Holiday List – 2025", "March", "Shop Day", "26 Mar 2025" })
        EXPECT_TRUE(read.pageTexts[0].contains(QString::fromUtf8(text))) << text;
    const std::optional<QRectF> title = pdfTextBox(bytes, 0, QString::fromUtf8("Holiday List – 2025"));
    ASSERT_TRUE(title);
    // The bounds leave room around the font size, since a text box is taller than the type.
    EXPECT_GT(title->height(), 12); // 18 points
    EXPECT_LT(title->height(), 26);
    // The title is centred across the page within 3 points.
    EXPECT_NEAR(title->center().x(), 595.28 / 2, 3);
    const std::optional<QRectF> name = pdfTextBox(bytes, 0, "Shop Day");
    ASSERT_TRUE(name);
    EXPECT_LT(name->height(), 15); // 10 points
    // Everything stands inside the 2 cm margins.
    const QRectF content = QRectF(0, 0, 595.28, 841.89).adjusted(56, 56, -56, -56);
    // The date's box is dereferenced without a check; the contains check above has already found
    // that text on the page.
    for (const QRectF& box : { *title, *name, *pdfTextBox(bytes, 0, "26 Mar 2025") })
        EXPECT_TRUE(content.contains(box)) << box.x() << "," << box.y() << " " << box.width() << "x" << box.height();
}

// By default the screen opens the desktop's shared preview, and printing from it writes the list.
TEST_F(HolidayScreenTest, ExportPrintsThroughTheDesktopDialogs)
{
    store({ 2025, 3, 26 }, "Shop Day", false);
    open();
    QTemporaryDir dir;
    // printThroughDialogs prints into the given path through the desktop's dialogs while the click
    // runs. Its result is then read like the file in the test above.
    const ReadPdf read = readPdf(printThroughDialogs(dir.filePath("holidays.pdf"), [&] {
        QTest::mouseClick(screen->findChild<QToolButton*>("exportHolidaysButton"), Qt::LeftButton);
    }));
    ASSERT_EQ(read.pageCount, 1);
    EXPECT_NEAR(read.pageSizes[0].width(), 595.28, 1);
    EXPECT_TRUE(read.pageTexts[0].contains("Shop Day"));
}
