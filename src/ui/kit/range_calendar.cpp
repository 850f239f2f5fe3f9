/*
 * Greys out the days outside the calendar's minimum and maximum dates by painting them itself,
 * leaving every in-range day to QCalendarWidget.
 */
#include "ui/kit/range_calendar.h"

#include <QPainter>

RangeCalendar::RangeCalendar(QWidget* parent)
    : QCalendarWidget(parent)
{
}

void RangeCalendar::paintCell(QPainter* painter, const QRect& rect, QDate date) const
{
    if (date >= minimumDate() && date <= maximumDate()) {
        QCalendarWidget::paintCell(painter, rect, date);
        return;
    }
    // save and restore keep this pen from reaching the cells the base class paints next.
    painter->save();
    painter->fillRect(rect, palette().brush(QPalette::Base));
    painter->setPen(palette().color(QPalette::Disabled, QPalette::Text));
    painter->drawText(rect, Qt::AlignCenter, QString::number(date.day()));
    painter->restore();
}
