#pragma once

#include "ui/kit/card.h"
#include "data/models/staff.h"

class QToolButton;
class StaffAvatar;

// One member in the staff list: avatar, name, role chip and phone, and a menu with "Edit" and
// "Remove". A click (or Return) on the card opens the member.
class StaffTile : public Card {
    Q_OBJECT
public:
    explicit StaffTile(const Staff& staff, QWidget* parent = nullptr);

    const Staff& staff() const { return member; }
    StaffAvatar* avatar() const { return avatar_; }
    QToolButton* menuButton() const { return menu; }

signals:
    void openRequested(const Staff& staff);
    void editRequested(const Staff& staff);
    void removeRequested(const Staff& staff);

private:
    Staff member;
    StaffAvatar* avatar_ = nullptr;
    QToolButton* menu = nullptr;
};
