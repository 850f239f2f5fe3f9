/*
 * Tests CalendarDateDialog. The static widened stretches an allowed date range so that it holds
 * the date shown. pick builds a parented dialog that reports the chosen date through a callback,
 * and the constructor falls back to a second date when no date is shown. Days outside the range
 * are painted measurably fainter in both themes. A local helper renders the calendar's inner table
 * view and measures the contrast inside one day's cell.
 */
#include <QCalendarWidget>
#include <QImage>
#include <QTableView>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>

#include "ui/theme/app_theme.h"
#include "ui/kit/calendar_date_dialog.h"
#include "support/wait_until.h"

TEST(CalendarDateDialog, RangeWidensToHoldTheDateShown)
{
    using Range = CalendarDateDialog::Range;
    // The base range spans two whole years, so the cases can hit its first day, a middle day and
    // one day past each end.
    const Range base{QDate(2024, 1, 1), QDate(2025, 12, 31)};
    struct Case {
        QDate shown;
        Range expected;
    };
    // An invalid date, or a date inside or on an edge, leaves the range as it is; a date one day
    // before or after it moves only that end.
    const Case cases[] = {
        {QDate(), base},
        {QDate(2025, 3, 10), base},
        {QDate(2024, 1, 1), base},
        {QDate(2023, 12, 31), {QDate(2023, 12, 31), base.last}},
        {QDate(2026, 1, 1), {base.first, QDate(2026, 1, 1)}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.shown.toString(Qt::ISODate).toStdString());
        EXPECT_EQ(CalendarDateDialog::widened(base, c.shown), c.expected);
    }
    // An open end takes the date shown.
    EXPECT_EQ(CalendarDateDialog::widened({QDate(2024, 1, 1), QDate()}, QDate(2024, 5, 1)),
              Range(QDate(2024, 1, 1), QDate(2024, 5, 1)));
}

TEST(CalendarDateDialog, OpensOnAnOutOfRangeDateAndHandsBackThePick)
{
    QWidget parent;
    parent.resize(600, 500);
    parent.show();
    std::optional<QDate> picked;
    // 2030-06-01 lies past the range's 2026-01-01 end, so the calendar's maximum has to widen to
    // it.
    const QDate shown(2030, 6, 1);
    auto* dialog = CalendarDateDialog::pick(&parent, "End Date", "endDate", {QDate(2020, 1, 1), QDate(2026, 1, 1)},
                                            shown, [&](QDate d) { picked = d; });
    // The name argument "endDate" is given a suffix to form the object names of the dialog and of
    // its calendar.
    EXPECT_EQ(dialog->objectName(), "endDateDialog");
    EXPECT_EQ(dialog->calendar()->objectName(), "endDateCalendar");
    EXPECT_EQ(dialog->selectedDate(), shown) << "the date shown is not moved to the range's edge";
    EXPECT_EQ(dialog->calendar()->maximumDate(), shown);

    // Cancel hands back nothing.
    dialog->findChild<QPushButton*>("cancelButton")->click();
    // The callback was not called, so picked stays empty.
    EXPECT_FALSE(picked.has_value());

    // A second dialog opens on a date inside the range to test the path where a date is taken.
    dialog = CalendarDateDialog::pick(&parent, "End Date", "endDate", {QDate(2020, 1, 1), QDate(2026, 1, 1)},
                                      QDate(2025, 2, 3), [&](QDate d) { picked = d; });
    dialog->calendar()->setSelectedDate(QDate(2025, 2, 14));
    // Return goes to the calendar's focus widget when it has one, since that inner view gets the
    // key, and otherwise to the calendar itself.
    QTest::keyClick(dialog->calendar()->focusWidget() ? dialog->calendar()->focusWidget() : dialog->calendar(),
                    Qt::Key_Return);
    // The callback is polled for rather than checked at once, so a pick delivered from a later
    // event still counts.
    ASSERT_TRUE(waitUntil([&] { return picked.has_value(); }));
    EXPECT_EQ(*picked, QDate(2025, 2, 14));
}

TEST(CalendarDateDialog, FallsBackWhenNoDateIsShown)
{
    // The date shown is invalid here, and the fifth argument, 2024-04-04, is what the dialog opens
    // on instead.
    CalendarDateDialog dialog("Date", "someDate", {QDate(2020, 1, 1), QDate(2026, 1, 1)}, QDate(), QDate(2024, 4, 4),
                              nullptr);
    EXPECT_EQ(dialog.selectedDate(), QDate(2024, 4, 4));
    // The fallback date does not widen the range, so the minimum stays at 2020-01-01.
    EXPECT_EQ(dialog.calendar()->minimumDate(), QDate(2020, 1, 1));
}

namespace {

// The strongest contrast between the day's number and its cell, as the calendar paints it.
double dayInkContrast(QCalendarWidget* calendar, int day)
{
    // QCalendarWidget gives its inner table view the name "qt_calendar_calendarview", and the
    // helper finds the view by it.
    auto* view = calendar->findChild<QTableView*>("qt_calendar_calendarview");
    QAbstractItemModel* model = view->model();
    // Row 0 holds the weekday headers, so the search for the day's number starts at row 1.
    for (int row = 1; row < model->rowCount(); ++row)
        for (int column = 0; column < model->columnCount(); ++column) {
            const QModelIndex index = model->index(row, column);
            if (index.data(Qt::DisplayRole).toInt() != day)
                continue;
            const QRect cell = view->visualRect(index);
            QImage image(view->viewport()->size(), QImage::Format_ARGB32);
            view->viewport()->render(&image);
            // The pixel one in from the cell's top-left corner is taken as its fill, away from the
            // number drawn in the middle.
            const QColor fill = image.pixelColor(cell.left() + 1, cell.top() + 1);
            // Starting at 1, the lowest ratio possible, a blank cell returns 1, while 0 is kept
            // for a day that was not found.
            double best = 1;
            for (int y = cell.top(); y <= cell.bottom(); ++y)
                for (int x = cell.left(); x <= cell.right(); ++x)
                    best = std::max(best, AppTheme::contrastRatio(image.pixelColor(x, y), fill));
            return best;
        }
    return 0;
}

} // namespace

TEST(CalendarDateDialog, DaysOutsideTheRangeAreGreyedOut)
{
    for (bool dark : {false, true}) {
        // The theme is applied before the dialog is built, so the dialog is painted in it.
        AppTheme::apply(dark ? AppTheme::darkTheme() : AppTheme::lightTheme(), nullptr, 0);
        CalendarDateDialog dialog("Due Date", "due", {QDate(2026, 3, 15), QDate(2026, 3, 31)}, QDate(2026, 3, 20),
                                  QDate(), nullptr);
        dialog.resize(360, 360);
        dialog.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
        // The range is 15 to 31 March, so the 20th can be picked and the 10th cannot; neither
        // number is among the days spilling in from the months on either side.
        const double offered = dayInkContrast(dialog.calendar(), 20);
        const double refused = dayInkContrast(dialog.calendar(), 10);
        ASSERT_GT(offered, 0);
        ASSERT_GT(refused, 0);
        // A day that cannot be picked reads as such: far fainter than one that can, yet shown.
        EXPECT_GE(offered, 4.5);
        // With offered at 4.5, refused must stay under 2.5, yet above 1.2 so the number is still
        // seen.
        EXPECT_LT(refused, offered / 1.8);
        EXPECT_GT(refused, 1.2);
    }
    // Puts the light theme back after the loop ended on the dark one.
    AppTheme::apply(AppTheme::lightTheme(), nullptr, 0);
}
