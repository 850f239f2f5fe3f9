/*
 * Tests CalendarDateDialog in three ways. The static widened() is checked as a pure function that
 * stretches a date range to include the date shown. pick() is checked as it builds a named dialog
 * and reports the chosen date through a callback. The constructor is checked for falling back to a
 * given date when no date is shown. The dialog tests work through the calendar widget and the
 * dialog's buttons, the same way a user would.
 */
#include <QCalendarWidget>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

#include <optional>

#include "core/ui/calendar_date_dialog.h"
#include "support/wait_until.h"

TEST(CalendarDateDialog, RangeWidensToHoldTheDateShown)
{
    using Range = CalendarDateDialog::Range;
    // Base range 2024-01-01 to 2025-12-31. An invalid date, a date inside the range or a date on
    // its edge leaves the range alone. 2023-12-31 pulls the first date back, and 2026-01-01 pushes
    // the last date forward.
    const Range base{QDate(2024, 1, 1), QDate(2025, 12, 31)};
    struct Case {
        QDate shown;
        Range expected;
    };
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
    const QDate shown(2030, 6, 1);
    // The shown date 2030-06-01 lies past the range's end of 2026-01-01. The test expects the
    // range to grow to that date instead of the date being clamped.
    auto* dialog = CalendarDateDialog::pick(&parent, "End Date", "endDate", {QDate(2020, 1, 1), QDate(2026, 1, 1)},
                                            shown, [&](QDate d) { picked = d; });
    // Object names come from the name passed in, so "endDate" gives "endDateDialog" and
    // "endDateCalendar".
    EXPECT_EQ(dialog->objectName(), "endDateDialog");
    EXPECT_EQ(dialog->calendar()->objectName(), "endDateCalendar");
    EXPECT_EQ(dialog->selectedDate(), shown) << "the date shown is not moved to the range's edge";
    EXPECT_EQ(dialog->calendar()->maximumDate(), shown);

    // Cancel hands back nothing.
    dialog->findChild<QPushButton*>("cancelButton")->click();
    EXPECT_FALSE(picked.has_value());

    dialog = CalendarDateDialog::pick(&parent, "End Date", "endDate", {QDate(2020, 1, 1), QDate(2026, 1, 1)},
                                      QDate(2025, 2, 3), [&](QDate d) { picked = d; });
    dialog->calendar()->setSelectedDate(QDate(2025, 2, 14));
    // Return goes to the calendar's focus widget if it has one, else to the calendar itself. The
    // pick is then waited for rather than checked at once.
    QTest::keyClick(dialog->calendar()->focusWidget() ? dialog->calendar()->focusWidget() : dialog->calendar(),
                    Qt::Key_Return);
    ASSERT_TRUE(waitUntil([&] { return picked.has_value(); }));
    EXPECT_EQ(*picked, QDate(2025, 2, 14));
}

TEST(CalendarDateDialog, FallsBackWhenNoDateIsShown)
{
    // With an invalid shown date, the fallback 2024-04-04 is selected and the range's first date
    // stays the calendar's minimum. A null callback is passed because nothing is picked here.
    CalendarDateDialog dialog("Date", "someDate", {QDate(2020, 1, 1), QDate(2026, 1, 1)}, QDate(), QDate(2024, 4, 4),
                              nullptr);
    EXPECT_EQ(dialog.selectedDate(), QDate(2024, 4, 4));
    EXPECT_EQ(dialog.calendar()->minimumDate(), QDate(2020, 1, 1));
}
