#pragma once

#include "ui/kit/card.h"
#include "data/models/holiday.h"

class QToolButton;

// One holiday: the day in a round badge, the name (with the repeat mark when it comes back every
// year), the date, the extra pay and the notes, and a menu with "Edit" and "Delete".
class HolidayTile : public Card {
    Q_OBJECT
public:
    explicit HolidayTile(const Holiday& holiday, QWidget* parent = nullptr);

    const Holiday& holiday() const { return record; }
    QToolButton* menuButton() const { return menu; }
    // "Work on holiday: +150% extra"; empty for no extra pay.
    static QString extraLine(double percent);

signals:
    void editRequested(const Holiday& holiday);
    void deleteRequested(const Holiday& holiday);

private:
    Holiday record;
    QToolButton* menu = nullptr;
};
