/*
 * Shows one member's month of attendance as a grid of day buttons, with per-status count chips
 * above it. The screen follows two providers: the month's rows, keyed by member, year and month,
 * and the year's holidays. redraw rebuilds the chips and every AttendanceDayCell from their
 * current states whenever either provider reports a change. The MonthSelector's monthChanged
 * signal drives showMonth, and placeCells lays the cells out again on each viewport resize.
 * Clicking a day up to today reads that day's row through StaffOffice before AttendanceMarkDialog
 * opens.
 */
#include "screens/staff/staff_attendance_screen.h"

#include "core/ui/left_out_note.h"
#include "data/models/unreadable_rows.h"
#include "core/state/when_ready.h"
#include "core/theme/app_theme.h"
#include "core/ui/async_view.h"
#include "core/ui/card.h"
#include "core/ui/message_bar.h"
#include "core/ui/top_bar.h"
#include "providers/provider_scope.h"
#include "providers/staff_office.h"
#include "providers/staff_providers.h"
#include "core/ui/period_band.h"
#include "screens/staff/attendance_mark_dialog.h"

#include <QDebug>
#include <QEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLocale>
#include <QPainter>
#include <QScrollArea>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// All sizes are in pixels except the aspect ratio; placeCells derives every cell and header
// rectangle from them.
constexpr double cellAspect = 0.85; // width over height
constexpr int maxCellWidth = 96;    // wide windows keep a calendar, not a wall of tiles
constexpr int cellGap = 6;
constexpr int minCellHeight = 36;
constexpr int headerHeight = 24;
constexpr int gridMargin = 16;

// The colour arrives by value, so the caller's colour keeps its own alpha.
QColor cellWithAlpha(QColor color, double alpha)
{
    color.setAlphaF(alpha);
    return color;
}

} // namespace

AttendanceDayCell::AttendanceDayCell(const AttendanceMonth::Cell& cell, QWidget* parent)
    : QAbstractButton(parent)
    , day(cell)
{
    // Object names day1 to day31 are what redraw uses to put focus back on the same day after it
    // rebuilds the cells.
    setObjectName(QStringLiteral("day") + QString::number(cell.date.day()));
    setToolTip(cell.holiday ? cell.holiday->name : QString());
    // A fixed English locale keeps the spoken day name, followed by any status label and holiday
    // name, independent of the system language.
    QString name = QLocale(QLocale::English, QLocale::UnitedStates).toString(cell.date, QStringLiteral("d MMMM"));
    if (cell.row)
        name += QStringLiteral(", ") + AttendanceMonth::label(cell.row->status);
    if (cell.holiday)
        name += QStringLiteral(", ") + cell.holiday->name;
    setAccessibleName(name);
    // Future days do not react; they take no focus either.
    setFocusPolicy(cell.future ? Qt::NoFocus : Qt::StrongFocus);
    setCursor(cell.future ? Qt::ArrowCursor : Qt::PointingHandCursor);
}

void AttendanceDayCell::keyPressEvent(QKeyEvent* event)
{
    // Return and Enter both click the cell; Space and all other keys go to QAbstractButton's own
    // handling.
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        click();
        return;
    }
    QAbstractButton::keyPressEvent(event);
}

void AttendanceDayCell::paintEvent(QPaintEvent*)
{
    const ThemeData& theme = AppTheme::active();
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QColor fill;
    // A recorded row tints the cell at 20% of its status colour, and a day with only a holiday
    // mark at 12% of the holiday colour. Any other day leaves fill invalid and is drawn unfilled.
    if (day.row)
        fill = cellWithAlpha(AttendanceMonth::color(day.row->status), 0.20);
    else if (day.holidayMark())
        fill = cellWithAlpha(AttendanceMonth::color(AttendanceStatus::holiday), 0.12);
    const double border = day.today ? 2 : 1;
    // The rectangle is inset by half the pen width so that today's 2 px border is not clipped at
    // the widget's edge.
    const QRectF box = QRectF(rect()).adjusted(border / 2, border / 2, -border / 2, -border / 2);
    painter.setPen(QPen(day.today ? AppTheme::active().accents.brand : cellWithAlpha(AppTheme::active().accents.calendarLine, 0.2), border));
    painter.setBrush(fill.isValid() ? QBrush(fill) : QBrush(Qt::NoBrush));
    painter.drawRoundedRect(box, 8, 8);
    if (hasFocus()) {
        painter.setPen(QPen(theme.focusRing, 2, Qt::DotLine));
        painter.setBrush(Qt::NoBrush);
        // The dotted focus ring sits 3 px inside the border so it does not cover the day's border
        // colour.
        painter.drawRoundedRect(box.adjusted(3, 3, -3, -3), 6, 6);
    }

    QFont number = font();
    number.setPixelSize(13);
    number.setWeight(day.today ? QFont::ExtraBold : QFont::Medium);
    QFont letter = font();
    letter.setPixelSize(10);
    letter.setBold(true);
    const QString mark = day.mark();
    const int numberHeight = QFontMetrics(number).height();
    // With no mark the letter takes no height and the number alone is centred; with a mark, the
    // number and letter are centred as a pair.
    const int letterHeight = mark.isEmpty() ? 0 : QFontMetrics(letter).height();
    const int top = (height() - numberHeight - letterHeight) / 2;
    painter.setFont(number);
    painter.setPen(day.future ? theme.secondaryText : theme.colors.onSurface);
    painter.drawText(QRect(0, top, width(), numberHeight), Qt::AlignCenter, QString::number(day.date.day()));
    if (!mark.isEmpty()) {
        painter.setFont(letter);
        const QColor ink = AttendanceMonth::color(day.row ? day.row->status : AttendanceStatus::holiday);
        // The mark's ink is passed to AppTheme::readableInk together with the fill whenever the
        // cell has one.
        painter.setPen(fill.isValid() ? AppTheme::readableInk(ink, fill) : AppTheme::readableInk(ink));
        painter.drawText(QRect(0, top + numberHeight, width(), letterHeight), Qt::AlignCenter, mark);
    }
}

AttendanceCountChip::AttendanceCountChip(AttendanceStatus status, QWidget* parent)
    : QWidget(parent)
    , status(status)
{
    // Each chip's object name is the status text followed by Count. setCount(0) sets the
    // accessible name before any data arrives.
    setObjectName(toText(status) + QStringLiteral("Count"));
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    setCount(0);
}

void AttendanceCountChip::setCount(int count)
{
    count_ = count;
    // The accessible name carries the number, so assistive tools read the same count the chip
    // paints.
    setAccessibleName(AttendanceMonth::label(status) + QStringLiteral(": ") + QString::number(count));
    update();
}

QSize AttendanceCountChip::sizeHint() const
{
    QFont big = font();
    big.setPixelSize(18);
    QFont small = font();
    small.setPixelSize(11);
    // 48 px wide at the least, and tall enough for the 18 px number and the 11 px letter plus 16
    // px of padding.
    return { 48, QFontMetrics(big).height() + QFontMetrics(small).height() + 16 };
}

void AttendanceCountChip::paintEvent(QPaintEvent*)
{
    const QColor color = AttendanceMonth::color(status);
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(cellWithAlpha(color, 0.3), 1));
    painter.setBrush(cellWithAlpha(color, 0.1));
    painter.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 8, 8);
    QFont big = font();
    big.setPixelSize(18);
    big.setWeight(QFont::ExtraBold);
    QFont small = font();
    small.setPixelSize(11);
    const int bigHeight = QFontMetrics(big).height();
    const int smallHeight = QFontMetrics(small).height();
    const int top = (height() - bigHeight - smallHeight) / 2;
    // The status colours (the absent red above all) are lightened or darkened until they read.
    painter.setPen(AppTheme::readableInk(color, cellWithAlpha(color, 0.1)));
    painter.setFont(big);
    painter.drawText(QRect(0, top, width(), bigHeight), Qt::AlignCenter, QString::number(count_));
    painter.setFont(small);
    painter.drawText(QRect(0, top + bigHeight, width(), smallHeight), Qt::AlignCenter, AttendanceMonth::countLetter(status));
}

StaffAttendanceScreen::StaffAttendanceScreen(ProviderScope& scope, Navigator& navigator, Staff member, QWidget* parent)
    : QWidget(parent)
    , scope(scope)
    , navigator(navigator)
    , providers(scope.extension<StaffProviders>())
    , staff(std::move(member))
{
    setObjectName(QStringLiteral("staffAttendanceScreen"));
    // year_ and month_ must be set before buildMonthView, whose MonthSelector starts on that
    // month. area must exist before redraw, which goes through it first.
    const QDate now = today();
    year_ = now.year();
    month_ = now.month();
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(new TopBar(staff.name + QStringLiteral(" — Attendance"), this));
    area = new AsyncView(buildMonthView(), this);
    area->setObjectName(QStringLiteral("attendanceArea"));
    layout->addWidget(area, 1);

    // Both observers attach before the first redraw, which draws from whatever state the providers
    // hold now.
    followMonth();
    followHolidays();
    redraw();
}

StaffAttendanceScreen::~StaffAttendanceScreen() = default;

QDate StaffAttendanceScreen::today() const
{
    return scope.clock()().toLocalTime().date();
}

QWidget* StaffAttendanceScreen::buildMonthView()
{
    auto* page = new QWidget;
    auto* column = new QVBoxLayout(page);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    const Clock clock = scope.clock();
    // The selector gets its own lambda that captures the Clock by value instead of reaching back
    // into the screen.
    monthBar = new MonthSelector(QDate(year_, month_, 1), [clock] { return clock().toLocalTime(); }, page);
    connect(monthBar, &MonthSelector::monthChanged, this, &StaffAttendanceScreen::showMonth);
    column->addWidget(monthBar);

    auto* counts = new QHBoxLayout;
    counts->setContentsMargins(16, 12, 16, 12);
    counts->setSpacing(8);
    // One chip per AttendanceMonth::statuses entry, in that order; redraw fills them by index from
    // AttendanceMonth::counts.
    for (AttendanceStatus status : AttendanceMonth::statuses) {
        auto* chip = new AttendanceCountChip(status, page);
        counts->addWidget(chip, 1);
        countChips.append(chip);
    }
    column->addLayout(counts);
    leftOut = new LeftOutNote(page);
    column->addWidget(leftOut);
    column->addWidget(new Divider(Qt::Horizontal, page));

    gridScroll = new QScrollArea(page);
    gridScroll->setObjectName(QStringLiteral("attendanceGrid"));
    gridScroll->setAccessibleName(QStringLiteral("Attendance"));
    gridScroll->setFrameShape(QFrame::NoFrame);
    gridScroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // The scroll area does not resize the grid; placeCells sets its size, so a tall month scrolls
    // vertically while its width follows the viewport.
    gridScroll->setWidgetResizable(false);
    grid = new QWidget;
    grid->setObjectName(QStringLiteral("attendanceDays"));
    gridScroll->setWidget(grid);
    // This filter lets eventFilter place the cells again whenever the viewport changes size.
    gridScroll->viewport()->installEventFilter(this);
    // The headers start on Monday, and placeCells puts day 1 after blanks cells in the same
    // seven-column grid.
    const QString initials[] = { "M", "T", "W", "T", "F", "S", "S" };
    for (const QString& initial : initials) {
        auto* header = new QLabel(initial, grid);
        header->setAlignment(Qt::AlignCenter);
        AppTheme::followSheet(header, [](const ThemeData& t) { return QStringLiteral("QLabel { color: %1; font-size: 12px; font-weight: 600; }").arg(t.secondaryText.name()); });
        headerCells.append(header);
    }
    column->addWidget(gridScroll, 1);
    return page;
}

void StaffAttendanceScreen::prevMonth()
{
    // Clicking the selector's own button runs the same monthChanged-to-showMonth path as a user
    // click.
    monthBar->previousButton()->click();
}

void StaffAttendanceScreen::nextMonth()
{
    // Disabled in the current month: no month after it can be shown.
    monthBar->nextButton()->click();
}

void StaffAttendanceScreen::showMonth(const QDate& month)
{
    // This is compared before year_ is overwritten: holidays are followed per year, so only a
    // change of year needs a new holidays observer.
    const bool newYear = month.year() != year_;
    year_ = month.year();
    month_ = month.month();
    followMonth();
    if (newYear)
        followHolidays();
    redraw();
}

// Assigning rowsObserver replaces the observer held for the previously shown month.
void StaffAttendanceScreen::followMonth()
{
    // Only the month shown is read: a member of many years draws a month at the cost of a month.
    rowsObserver = monthRows().observe(this, [this] { redraw(); });
}

LoadedProvider<QList<StaffAttendance>>& StaffAttendanceScreen::monthRows()
{
    // The provider entry is looked up by member id, year and month, so each month has its own
    // entry.
    return providers.staffMonthAttendanceProvider().at(StaffMonth { staff.id, year_, month_ });
}

void StaffAttendanceScreen::followHolidays()
{
    // Until the year's holidays have loaded, and when they fail, the grid has no holiday marks.
    holidaysObserver = providers.holidaysByYearProvider().at(year_).observe(this, [this] { redraw(); });
}

void StaffAttendanceScreen::redraw()
{
    const auto& state = monthRows().state();
    // When AsyncView::follow returns false nothing below runs, so *state.value is only read after
    // it returns true.
    if (!area->follow(state))
        return;
    // A day or holiday whose date could not be read has no day to sit on: left out and counted.
    const auto dated = [](const auto& row) {
        return UnreadableRows::canShow(row) && !UnreadableRows::marks(row, QStringLiteral("date"));
    };
    // Rows that cannot be shown, or whose date column is marked unreadable, go into leftOut; only
    // the rest are counted and drawn.
    const UnreadableRows::Shown<StaffAttendance> shownRows = UnreadableRows::split(*state.value, dated);
    const QList<StaffAttendance>& rows = shownRows.rows;
    const auto& holidayState = providers.holidaysByYearProvider().at(year_).state();
    // Holidays that have not loaded, or that failed, split as an empty list, so the month still
    // draws without holiday marks.
    const UnreadableRows::Shown<Holiday> shownHolidays
        = UnreadableRows::split(holidayState.value ? *holidayState.value : QList<Holiday>(), dated);
    const QList<Holiday>& holidays = shownHolidays.rows;
    // The note counts left-out attendance rows and left-out holidays together.
    leftOut->setCount(shownRows.leftOut + shownHolidays.leftOut);

    const std::array<int, 5> counts = AttendanceMonth::counts(year_, month_, rows);
    for (size_t i = 0; i < counts.size(); ++i)
        countChips[int(i)]->setCount(counts[i]);

    QString focusedDay;
    // The focused day's object name is remembered here, before its widget is deleted below.
    if (QWidget* focus = grid->focusWidget(); focus && grid->isAncestorOf(focus))
        focusedDay = focus->objectName();
    // Every cell is destroyed and rebuilt on each redraw; deleting a cell also drops the click
    // connection made for it.
    qDeleteAll(cells);
    cells.clear();
    blanks = AttendanceMonth::leadingBlanks(year_, month_);
    for (const AttendanceMonth::Cell& cell : AttendanceMonth::cells(year_, month_, today(), AttendanceMonth::rowsByDay(rows),
                                                                    AttendanceMonth::holidaysByDay(holidays))) {
        auto* day = new AttendanceDayCell(cell, grid);
        // The handler reads the cell's own data, so a click on a future day does nothing, in line
        // with such a cell taking no focus.
        connect(day, &QAbstractButton::clicked, this, [this, day] {
            if (!day->cell().future)
                markAttendance(day->cell().date, day->cell().holiday);
        });
        // Cells created after the grid is already visible stay hidden until they are shown
        // explicitly.
        day->show();
        cells.append(day);
    }
    placeCells();
    if (!focusedDay.isEmpty())
        if (auto* again = grid->findChild<AttendanceDayCell*>(focusedDay))
            again->setFocus();
}

void StaffAttendanceScreen::placeCells()
{
    const int available = gridScroll->viewport()->width() - 2 * gridMargin;
    // Width is the viewport less two 16 px margins and six 6 px gaps, divided over seven columns
    // and kept between 24 and 96. For an 800 px viewport: (768 - 36) / 7 = 104, capped at 96.
    const int cellWidth = std::max(24, std::min(maxCellWidth, (available - 6 * cellGap) / 7));
    // The whole month fits the height it is given: cells grow no taller than the weeks allow
    // (a day's number and its mark still fit at the least height).
    const int weeks = std::max(1, (blanks + int(cells.size()) + 6) / 7);
    // Weeks round up over blanks plus days: 3 blanks and 31 days make 40 cells, so 5 weeks. With a
    // 600 px high viewport, the free height is 600 - 32 - 24 - 6 = 538.
    const int freeHeight = gridScroll->viewport()->height() - 2 * gridMargin - headerHeight - cellGap;
    const int fitting = freeHeight / weeks - cellGap;
    // Continuing the example: fitting = 538 / 5 - 6 = 101, and the aspect height is 96 / 0.85 =
    // 112, so cells are 96 by 101. A cell is never shorter than 36, however short the viewport.
    const int cellHeight = std::max(minCellHeight, std::min(int(cellWidth / cellAspect), fitting));
    const int gridWidth = 7 * cellWidth + 6 * cellGap;
    // The 7 * 96 + 36 = 708 px grid is centred: left = (800 - 708) / 2 = 46, and never less than
    // the 16 px margin.
    const int left = std::max(gridMargin, (gridScroll->viewport()->width() - gridWidth) / 2);
    for (int i = 0; i < headerCells.size(); ++i)
        headerCells[i]->setGeometry(left + i * (cellWidth + cellGap), gridMargin, cellWidth, headerHeight);
    // Day cells continue after the blank cells, so day 1 lands in column blanks of row 0.
    int index = blanks;
    for (AttendanceDayCell* cell : cells) {
        const int row = index / 7;
        const int column = index % 7;
        cell->setGeometry(left + column * (cellWidth + cellGap), gridMargin + headerHeight + cellGap + row * (cellHeight + cellGap),
                          cellWidth, cellHeight);
        ++index;
    }
    const int rows = (blanks + int(cells.size()) + 6) / 7;
    // The grid takes the viewport's width and the full height of its rows; the scroll area scrolls
    // whenever that height exceeds the viewport.
    grid->resize(gridScroll->viewport()->width(), gridMargin * 2 + headerHeight + cellGap + rows * (cellHeight + cellGap));
}

bool StaffAttendanceScreen::eventFilter(QObject* watched, QEvent* event)
{
    // Only a resize of the viewport triggers a relayout; every event still goes on to QWidget's
    // handling.
    if (gridScroll && watched == gridScroll->viewport() && event->type() == QEvent::Resize)
        placeCells();
    return QWidget::eventFilter(watched, event);
}

QList<AttendanceDayCell*> StaffAttendanceScreen::dayCells() const
{
    return cells;
}

std::array<int, 5> StaffAttendanceScreen::shownCounts() const
{
    // The array is zero-initialised, so any position without a chip reads 0.
    std::array<int, 5> shown {};
    for (int i = 0; i < countChips.size(); ++i)
        shown[size_t(i)] = countChips[i]->count();
    return shown;
}

AttendanceMarkDialog* StaffAttendanceScreen::markDialog() const
{
    return dialog;
}

void StaffAttendanceScreen::markAttendance(const QDate& date, const std::optional<Holiday>& holiday)
{
    // Refused while a dialog is open, while the day's row is still being read, or for a day after
    // today. The opening flag stops a second click from starting a second read.
    if (dialog || opening || date > today())
        return;
    opening = true;
    StaffOffice* office = &scope.extension<StaffOffice>();
    // The dialog is built only once the day's existing row, or the lack of one, has arrived, so it
    // opens with the current entry.
    whenReady(
        this, office->attendanceOn(staff.id, date),
        [this, office, date, holiday](const std::optional<StaffAttendance>& row) {
            // opening is cleared in both outcomes, so a failed read does not block later clicks.
            opening = false;
            const QString staffId = staff.id;
            // save is handed to the dialog. It writes the entry through StaffOffice, then reports
            // back through done: no error on success, or the error text after showing it.
            auto save = [this, office](const AttendanceEntry& marked, std::function<void(std::optional<QString>)> done) {
                whenReady(
                    this, office->markAttendance(marked), [done] { done(std::nullopt); },
                    [this, done](const QString& error) {
                        qWarning() << "Saving attendance failed:" << error;
                        MessageBar::show(this, QStringLiteral("Save failed: ") + error);
                        done(error);
                    });
            };
            // dialog is a QPointer and the dialog deletes itself on close. finished also clears
            // the pointer, which lets markAttendance open another one.
            dialog = new AttendanceMarkDialog(staffId, date, holiday, row, save, this);
            dialog->setAttribute(Qt::WA_DeleteOnClose);
            connect(dialog, &QDialog::finished, this, [this] { dialog.clear(); });
            dialog->open();
        },
        [this](const QString& error) {
            opening = false;
            qWarning() << "Reading the day's attendance failed:" << error;
            MessageBar::show(this, QStringLiteral("Load failed: ") + error);
        });
}
