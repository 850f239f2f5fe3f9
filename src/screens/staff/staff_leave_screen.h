#pragma once

#include "core/state/provider.h"
#include "data/models/staff.h"
#include "data/models/staff_leave.h"

#include <QList>
#include <QPointer>
#include <QWidget>
#include <optional>

class LeftOutNote;
class AsyncView;
class Chip;
class LeaveFormDialog;
class LeaveTile;
class ProviderScope;
class QStackedWidget;
class QVBoxLayout;
class StaffOffice;
class StaffProviders;

// A member's leave requests of the current year, newest first, filtered by status: new requests
// through "Add Leave", pending ones approved or rejected on their tiles.
class StaffLeaveScreen : public QWidget {
    Q_OBJECT
public:
    StaffLeaveScreen(ProviderScope& scope, Staff staff, QWidget* parent = nullptr);
    ~StaffLeaveScreen() override;

    // None: every status.
    void setFilter(std::optional<LeaveStatus> status);
    std::optional<LeaveStatus> filter() const { return filter_; }
    void showAddDialog();
    void updateStatus(const StaffLeave& leave, LeaveStatus status);
    // The user's refresh: reads the member's leaves again.
    void refresh();

    QList<LeaveTile*> tiles() const;
    LeaveFormDialog* addDialog() const;

    // The leaves a filter keeps, in the loaded order.
    static QList<StaffLeave> applyFilter(const QList<StaffLeave>& leaves, std::optional<LeaveStatus> status);

private:
    QWidget* buildFilters();
    void showLeaves();

    ProviderScope& scope;
    StaffProviders& providers;
    StaffOffice& office;
    Staff staff;
    std::optional<LeaveStatus> filter_;
    QList<Chip*> chips;
    AsyncView* area = nullptr;
    LeftOutNote* leftOut = nullptr;
    QStackedWidget* faces = nullptr;
    QWidget* listPage = nullptr;
    QVBoxLayout* listColumn = nullptr;
    QPointer<LeaveFormDialog> dialog;
    Observer leavesObserver;
};
