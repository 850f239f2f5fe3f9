#pragma once

#include "ui/kit/card.h"
#include "data/models/staff_leave.h"

class QPushButton;

// One leave request: the name with its status, the days with the type, the reason, and for a
// pending one "Reject" and "Approve".
class LeaveTile : public Card {
    Q_OBJECT
public:
    explicit LeaveTile(const StaffLeave& leave, QWidget* parent = nullptr);

    const StaffLeave& leave() const { return record; }
    QString rangeText() const;
    QPushButton* approveButton() const { return approve; }
    QPushButton* rejectButton() const { return reject; }

    // "d MMM – d MMM  (n days)"
    static QString rangeOf(const StaffLeave& leave);

signals:
    void statusRequested(const StaffLeave& leave, LeaveStatus status);

private:
    StaffLeave record;
    QPushButton* approve = nullptr;
    QPushButton* reject = nullptr;
};
