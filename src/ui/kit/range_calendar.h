#pragma once

#include <QCalendarWidget>

// A calendar that draws the days outside its date range greyed out. Qt draws them like any
// other day though it refuses to pick them, so they look pickable and ignore the click.
class RangeCalendar : public QCalendarWidget {
    Q_OBJECT
public:
    explicit RangeCalendar(QWidget* parent = nullptr);

protected:
    void paintCell(QPainter* painter, const QRect& rect, QDate date) const override;
};
