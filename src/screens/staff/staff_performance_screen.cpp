/*
 * Builds a member's yearly attendance report: a rating card, six counters, an attendance rate bar,
 * the approved leave days by type and a row for each month. It watches the member's attendance and
 * the chosen year's leaves. A change to either, or a new year from the selector, rebuilds the
 * whole body through redraw, which shows the body only when both states pass the async view. The
 * figures come from PerformanceFigures::compute, and the local StatCard and RateBar widgets paint
 * themselves.
 */
#include "screens/staff/staff_performance_screen.h"

#include "core/state/when_ready.h"
#include "core/theme/app_theme.h"
#include "core/ui/async_view.h"
#include "core/ui/card.h"
#include "core/ui/top_bar.h"
#include "providers/provider_scope.h"
#include "providers/staff_providers.h"
#include "core/ui/period_band.h"
#include "screens/staff/performance_figures.h"
#include "screens/staff/staff_look.h"
#include "screens/staff/staff_record_labels.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLocale>
#include <QPainter>
#include <QScrollArea>
#include <QVBoxLayout>

namespace {

// Keeps the alpha, which QColor::name() drops by default, so faded colours stay translucent in
// style sheets.
QString colourCss(const QColor& color)
{
    return QStringLiteral("rgba(%1, %2, %3, %4)").arg(color.red()).arg(color.green()).arg(color.blue()).arg(color.alphaF());
}

// A counter: the value over its label, in its colour, 1.1 times as wide as tall.
class StatCard : public QWidget {
public:
    StatCard(const QString& value, const QString& label, const QColor& color, QWidget* parent)
        : QWidget(parent)
        , value(value)
        , label(label)
        , color(color)
    {
        // The object name is the label without spaces: "Half Day" gives "statHalfDay".
        setObjectName(QStringLiteral("stat") + QString(label).remove(QLatin1Char(' ')));
        setAccessibleName(label + QStringLiteral(": ") + value);
        // Grows across its grid cell, and its height follows its width through heightForWidth.
        QSizePolicy policy(QSizePolicy::Expanding, QSizePolicy::Preferred);
        policy.setHeightForWidth(true);
        setSizePolicy(policy);
    }
    QString value;
    QString label;
    bool hasHeightForWidth() const override { return true; }
    // Width 110 asks for 100 pixels and width 200 for 181; from about 154 pixels wide the height
    // stays at 140.
    int heightForWidth(int width) const override { return std::min(int(width / 1.1), 140); }
    QSize sizeHint() const override { return { 110, 100 }; }
    QSize minimumSizeHint() const override { return { 80, 64 }; }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        // Border and fill are the card's colour at 30% and at 10%.
        painter.setPen(QPen(StaffLook::faded(color, 0.3), 1));
        painter.setBrush(StaffLook::faded(color, 0.1));
        // Inset by half a pixel so the 1-pixel antialiased border lies on whole pixels and is not
        // clipped at the edges.
        painter.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 10, 10);
        QFont big = font();
        big.setPixelSize(22);
        big.setWeight(QFont::ExtraBold);
        QFont small = font();
        small.setPixelSize(11);
        const int bigHeight = QFontMetrics(big).height();
        const int smallHeight = QFontMetrics(small).height();
        const int top = (height() - bigHeight - 4 - smallHeight) / 2;
        painter.setPen(color);
        painter.setFont(big);
        painter.drawText(QRect(0, top, width(), bigHeight), Qt::AlignCenter, value);
        painter.setFont(small);
        painter.drawText(QRect(0, top + bigHeight + 4, width(), smallHeight), Qt::AlignCenter, label);
    }

private:
    QColor color;
};

// The rate bar: filled to the rate in the rating colour over a light red track.
class RateBar : public QWidget {
public:
    RateBar(double fraction, const QColor& color, QWidget* parent)
        : QWidget(parent)
        , fraction(std::clamp(fraction, 0.0, 1.0))
        , color(color)
    {
        setFixedHeight(16);
        setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(Qt::NoPen);
        // The whole width is drawn first as the track; the fill is drawn over it from the left
        // edge.
        painter.setBrush(AppTheme::active().accents.ratingTrack);
        painter.drawRoundedRect(QRectF(rect()), 8, 8);
        // A zero rate draws only the track.
        if (fraction > 0) {
            painter.setBrush(color);
            painter.drawRoundedRect(QRectF(0, 0, width() * fraction, height()), 8, 8);
        }
    }

private:
    double fraction;
    QColor color;
};

QLabel* sectionTitle(const QString& text, QWidget* parent)
{
    auto* label = new QLabel(text, parent);
    label->setStyleSheet(QStringLiteral("QLabel { font-size: 14px; font-weight: bold; }"));
    return label;
}

} // namespace

StaffPerformanceScreen::StaffPerformanceScreen(ProviderScope& scope, Staff member, QWidget* parent)
    : QWidget(parent)
    , scope(scope)
    , providers(scope.extension<StaffProviders>())
    , staff(std::move(member))
{
    setObjectName(QStringLiteral("staffPerformanceScreen"));
    const Clock clock = scope.clock();
    // The shown year starts as the current year of the scope's clock, in local time.
    year_ = clock().toLocalTime().date().year();
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(new TopBar(staff.name + QStringLiteral(" — Performance"), this));
    // The selector gets the same clock as a way to read the local time now.
    band = new YearSelector(year_, [clock] { return clock().toLocalTime(); }, this);
    connect(band, &YearSelector::yearChanged, this, &StaffPerformanceScreen::setYear);
    layout->addWidget(band);
    area = new AsyncView(this);
    area->setObjectName(QStringLiteral("performanceArea"));
    layout->addWidget(area, 1);

    // Attendance is one provider entry per member for all years; leaves are one entry per year, so
    // followLeaves replaces that observer when the year changes.
    attendanceObserver = providers.staffAttendanceProvider().at(staff.id).observe(this, [this] { redraw(); });
    followLeaves();
    // Draws the current states at once.
    redraw();
}

StaffPerformanceScreen::~StaffPerformanceScreen() = default;

void StaffPerformanceScreen::setYear(int year)
{
    // Choosing the shown year again rebuilds nothing.
    if (year == year_)
        return;
    year_ = year;
    // The observer moves to the new year before redraw, so later changes to that year's leaves
    // also redraw.
    followLeaves();
    redraw();
}

void StaffPerformanceScreen::followLeaves()
{
    // Each year is its own member: an older year's answer arriving late is not shown.
    leavesObserver = providers.staffYearLeavesProvider().at(StaffYear { staff.id, year_ }).observe(this, [this] { redraw(); });
}

void StaffPerformanceScreen::redraw()
{
    // Cleared first so that an early return leaves it false; it turns true only once a body is in
    // place.
    reportShown = false;
    const auto& attendance = providers.staffAttendanceProvider().at(staff.id).state();
    // redraw stops at the first state the async view does not let through: attendance first, then
    // the year's leaves.
    if (!area->follow(attendance))
        return;
    const auto& leaves = providers.staffYearLeavesProvider().at(StaffYear { staff.id, year_ }).state();
    if (!area->follow(leaves))
        return;
    auto* scroll = new QScrollArea;
    scroll->setObjectName(QStringLiteral("performanceBody"));
    scroll->setAccessibleName(QStringLiteral("Performance"));
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // The body is built anew on each pass from both lists and handed to the area in a fresh scroll
    // area.
    scroll->setWidget(buildBody(*attendance.value, *leaves.value));
    area->setContent(scroll);
    area->showContent();
    reportShown = true;
}

QWidget* StaffPerformanceScreen::buildBody(const QList<StaffAttendance>& attendance, const QList<StaffLeave>& leaveList)
{
    using namespace PerformanceFigures;
    // compute reduces the attendance and the leaves to the chosen year's figures; ratingOf gives
    // the label and colour for the rate.
    const Year figures = compute(attendance, leaveList, year_);
    const Rating rating = ratingOf(figures.rate);
    auto* page = new QWidget;
    auto* column = new QVBoxLayout(page);
    column->setContentsMargins(16, 16, 16, 16);
    column->setSpacing(16);

    // The rating card.
    auto* ratingCard = new QFrame(page);
    ratingCard->setObjectName(QStringLiteral("ratingCard"));
    // The card is tinted with the rating's colour at 10%, and the rate circle with it at 20%.
    ratingCard->setStyleSheet(QStringLiteral("QFrame#ratingCard { background-color: %1; border-radius: 12px; }")
                                  .arg(colourCss(StaffLook::faded(rating.color, 0.1))));
    auto* ratingRow = new QHBoxLayout(ratingCard);
    ratingRow->setContentsMargins(16, 16, 16, 16);
    ratingRow->setSpacing(16);
    // The rate with no decimals, in a 64-pixel circle (radius 32).
    auto* badge = new QLabel(rounded(figures.rate, 0) + QLatin1Char('%'), ratingCard);
    badge->setObjectName(QStringLiteral("rateBadge"));
    badge->setAlignment(Qt::AlignCenter);
    badge->setFixedSize(64, 64);
    badge->setStyleSheet(QStringLiteral("QLabel { background-color: %1; color: %2; border-radius: 32px; font-size: 16px;"
                                        " font-weight: bold; }")
                             .arg(colourCss(StaffLook::faded(rating.color, 0.2)), rating.color.name()));
    ratingRow->addWidget(badge);
    auto* ratingText = new QVBoxLayout;
    auto* ratingLabel = new QLabel(rating.label, ratingCard);
    ratingLabel->setObjectName(QStringLiteral("ratingLabel"));
    ratingLabel->setStyleSheet(QStringLiteral("QLabel { color: %1; font-size: 18px; font-weight: 800; }").arg(rating.color.name()));
    auto* ratingYear = new QLabel(QStringLiteral("Attendance Performance – ") + QString::number(year_), ratingCard);
    // The year line uses the theme's own year ink rather than the rating colour.
    ratingYear->setStyleSheet(QStringLiteral("QLabel { color: %1; font-size: 13px; }").arg(AppTheme::css(AppTheme::active().accents.ratingYearInk)));
    ratingText->addStretch(1);
    ratingText->addWidget(ratingLabel);
    ratingText->addWidget(ratingYear);
    ratingText->addStretch(1);
    ratingRow->addLayout(ratingText, 1);
    column->addWidget(ratingCard);

    // The counters, three to a row.
    auto* counters = new QGridLayout;
    counters->setSpacing(12);
    // Six counters placed at row at / 3, column at % 3, so the fourth, "On Leave", starts the
    // second row.
    const struct {
        QString value;
        const char* label;
        QColor color;
    } stats[] = {
        { rounded(figures.creditedDays, 0), "Present", StaffLook::green() },
        { QString::number(figures.absent), "Absent", StaffLook::red() },
        { QString::number(figures.halfDays), "Half Day", StaffLook::orange() },
        { QString::number(figures.leave), "On Leave", StaffLook::lightBlue() },
        { QString::number(figures.holidays), "Holiday", StaffLook::purple() },
        { QString::number(figures.leaveDays), "Leave Days", StaffLook::teal() },
    };
    int at = 0;
    for (const auto& stat : stats) {
        // Each card gets the label from this table as both its text and the source of its object
        // name.
        counters->addWidget(new StatCard(stat.value, QLatin1String(stat.label), stat.color, page), at / 3, at % 3);
        ++at;
    }
    column->addLayout(counters);

    // The rate card.
    auto* rateCard = new Card(page);
    rateCard->setAccessibleName(QStringLiteral("Attendance Rate"));
    rateCard->contentLayout()->setSpacing(10);
    rateCard->contentLayout()->addWidget(sectionTitle(QStringLiteral("Attendance Rate"), rateCard));
    // The rate is in percent, so it is divided by 100 for the bar's fraction: 75 becomes 0.75.
    rateCard->contentLayout()->addWidget(new RateBar(figures.rate / 100, rating.color, rateCard));
    auto* rateText = new QLabel(rounded(figures.rate, 1) + QStringLiteral("% present  |  ") + rounded(figures.absenceRate, 1)
                                    + QStringLiteral("% absent"),
                                rateCard);
    rateText->setObjectName(QStringLiteral("rateText"));
    rateCard->contentLayout()->addWidget(rateText);
    column->addWidget(rateCard);

    // The approved leave days by type, when the year has any request.
    if (figures.anyLeave) {
        column->addWidget(sectionTitle(QStringLiteral("Leave Breakdown"), page));
        auto* breakdown = new Card(page);
        breakdown->setObjectName(QStringLiteral("leaveBreakdown"));
        breakdown->setAccessibleName(QStringLiteral("Leave Breakdown"));
        for (const auto& [type, days] : figures.approvedByType) {
            const QColor color = StaffRecordLabels::color(type);
            auto* row = new QWidget(breakdown);
            row->setObjectName(QStringLiteral("breakdownRow"));
            auto* line = new QHBoxLayout(row);
            line->setContentsMargins(0, 4, 0, 4);
            line->setSpacing(12);
            // The type's first letter in a 28-pixel circle tinted with the type's colour.
            auto* letter = new QLabel(StaffRecordLabels::label(type).left(1), row);
            letter->setAlignment(Qt::AlignCenter);
            letter->setFixedSize(28, 28);
            letter->setStyleSheet(QStringLiteral("QLabel { background-color: %1; color: %2; border-radius: 14px; font-size: 12px;"
                                                 " font-weight: bold; }")
                                      .arg(colourCss(StaffLook::faded(color, 0.2)), color.name()));
            line->addWidget(letter);
            auto* name = new QLabel(StaffRecordLabels::label(type), row);
            name->setObjectName(QStringLiteral("breakdownType"));
            line->addWidget(name, 1);
            auto* count = new QLabel(StaffRecordLabels::dayCount(days), row);
            count->setObjectName(QStringLiteral("breakdownDays"));
            count->setStyleSheet(QStringLiteral("QLabel { font-weight: 600; }"));
            line->addWidget(count);
            breakdown->contentLayout()->addWidget(row);
        }
        column->addWidget(breakdown);
    }

    // A row per month with records.
    column->addWidget(sectionTitle(QStringLiteral("Monthly Attendance"), page));
    auto* monthsCard = new Card(page);
    monthsCard->setObjectName(QStringLiteral("monthlyAttendance"));
    monthsCard->setAccessibleName(QStringLiteral("Monthly Attendance"));
    monthsCard->contentLayout()->setSpacing(2);
    // Month names are in US English whatever the system locale: month 3 gives "Mar".
    const QLocale english(QLocale::English, QLocale::UnitedStates);
    // Only the months listed in figures.months get a row, in the order they come.
    for (const Month& month : figures.months) {
        auto* row = new QWidget(monthsCard);
        row->setObjectName(QStringLiteral("monthRow"));
        auto* line = new QHBoxLayout(row);
        line->setContentsMargins(0, 4, 0, 4);
        auto* text = new QVBoxLayout;
        text->setSpacing(0);
        auto* name = new QLabel(english.monthName(month.month, QLocale::ShortFormat), row);
        name->setObjectName(QStringLiteral("monthName"));
        // The month's present days, half days, holidays and absences, in that order.
        auto* detail = new QLabel(QStringLiteral("P:%1  H:%2  Ho:%3  A:%4")
                                      .arg(month.present)
                                      .arg(month.halfDays)
                                      .arg(month.holidays)
                                      .arg(month.absent),
                                  row);
        detail->setObjectName(QStringLiteral("monthCounts"));
        AppTheme::followSheet(detail, [](const ThemeData& t) { return QStringLiteral("QLabel { color: %1; font-size: 12px; }").arg(t.secondaryText.name()); });
        text->addWidget(name);
        text->addWidget(detail);
        line->addLayout(text, 1);
        // The month's own rate, with no decimals.
        auto* rate = new QLabel(rounded(month.rate, 0) + QLatin1Char('%'), row);
        rate->setObjectName(QStringLiteral("monthRate"));
        rate->setStyleSheet(QStringLiteral("QLabel { font-weight: 600; }"));
        line->addWidget(rate);
        monthsCard->contentLayout()->addWidget(row);
    }
    column->addWidget(monthsCard);
    // The stretch keeps the cards at the top when the page is taller than its content.
    column->addStretch(1);
    return page;
}
