/*
 * Draws a band of previous and next buttons around a bold, centred label, with month and year
 * bands built on it. PeriodBand only emits previousRequested and nextRequested; each subclass
 * connects them to its own show(), which sets the label, works out from the clock whether next may
 * be pressed, and emits its changed signal. The constructors set the first period the same way but
 * emit nothing.
 */
#include "ui/kit/period_band.h"

#include "ui/theme/app_theme.h"
#include "core/utils/month_steps.h"
#include "ui/kit/icon_tool_button.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QToolButton>

namespace {

QToolButton* stepButton(QWidget* parent, const QString& objectName, const QString& icon, const QString& name)
{
    return iconToolButton(objectName, icon, 24, &ColorScheme::onSurface, name, parent);
}

} // namespace

PeriodBand::PeriodBand(const QString& name, const QString& previousName, const QString& nextName, QWidget* parent)
    : QWidget(parent)
{
    setObjectName(name);
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(16, 6, 16, 6);
    row->setSpacing(8);
    previous = stepButton(this, name + QStringLiteral("Previous"), QStringLiteral("chevron_left"), previousName);
    next = stepButton(this, name + QStringLiteral("Next"), QStringLiteral("chevron_right"), nextName);
    label = new QLabel(this);
    label->setObjectName(name + QStringLiteral("Label"));
    QFont bold = AppTheme::active().font(TextStyle::TitleMedium);
    bold.setBold(true);
    label->setFont(bold);
    label->setAlignment(Qt::AlignCenter);
    label->setMinimumWidth(160);
    // The stretches on both sides centre the three controls, and the label's minimum width keeps
    // short titles from moving the buttons.
    row->addStretch(1);
    row->addWidget(previous);
    row->addWidget(label);
    row->addWidget(next);
    row->addStretch(1);
    connect(previous, &QToolButton::clicked, this, &PeriodBand::previousRequested);
    connect(next, &QToolButton::clicked, this, &PeriodBand::nextRequested);
}

void PeriodBand::paintEvent(QPaintEvent*)
{
    // The whole band is filled with surfaceContainer on each paint.
    QPainter(this).fillRect(rect(), AppTheme::active().colors.surfaceContainer);
}

QString PeriodBand::text() const
{
    return label->text();
}

void PeriodBand::setText(const QString& text)
{
    label->setText(text);
    // The text is also the band's accessible name, so the period is what gets announced.
    setAccessibleName(text);
}

void PeriodBand::setNextEnabled(bool enabled)
{
    // Focus on a button about to be disabled would fall to an arbitrary widget: keep it in the band.
    if (!enabled && next->hasFocus())
        previous->setFocus();
    next->setEnabled(enabled);
}

MonthSelector::MonthSelector(const QDate& month, Clock clock, QWidget* parent)
    : PeriodBand(QStringLiteral("monthSelector"), QStringLiteral("Previous month"), QStringLiteral("Next month"), parent)
    , clock(std::move(clock))
{
    // Stepping back has no lower bound; only the forward step is checked.
    connect(this, &PeriodBand::previousRequested, this, [this] { show(MonthSteps::previousMonth(shown)); });
    connect(this, &PeriodBand::nextRequested, this, [this] {
        // The check repeats the button's state, so a nextRequested that arrives while the button
        // is disabled still cannot pass the current month.
        if (MonthSteps::hasNextMonth(shown, this->clock().date()))
            show(MonthSteps::nextMonth(shown));
    });
    // The start month goes through monthOf before it is shown and checked.
    shown = MonthSteps::monthOf(month);
    setText(MonthSteps::monthTitle(shown));
    setNextEnabled(MonthSteps::hasNextMonth(shown, this->clock().date()));
}

void MonthSelector::show(const QDate& month)
{
    shown = month;
    setText(MonthSteps::monthTitle(shown));
    setNextEnabled(MonthSteps::hasNextMonth(shown, clock().date()));
    // Emitted on every step, backward or forward.
    emit monthChanged(shown);
}

YearSelector::YearSelector(int year, Clock clock, QWidget* parent)
    : PeriodBand(QStringLiteral("yearSelector"), QStringLiteral("Previous year"), QStringLiteral("Next year"), parent)
    , clock(std::move(clock))
{
    // A year steps by one either way; as with months, only the forward step is checked.
    connect(this, &PeriodBand::previousRequested, this, [this] { show(shown - 1); });
    connect(this, &PeriodBand::nextRequested, this, [this] {
        if (MonthSteps::hasNextYear(shown, this->clock().date()))
            show(shown + 1);
    });
    shown = year;
    setText(QString::number(shown));
    setNextEnabled(MonthSteps::hasNextYear(shown, this->clock().date()));
}

void YearSelector::show(int year)
{
    shown = year;
    setText(QString::number(shown));
    // The next button's state is worked out again after every step, since a step back can make it
    // usable again.
    setNextEnabled(MonthSteps::hasNextYear(shown, clock().date()));
    emit yearChanged(shown);
}
