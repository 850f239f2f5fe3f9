#pragma once

#include "core/state/provider.h"
#include "data/models/staff.h"

#include <QBoxLayout>
#include <QDate>
#include <QPointer>
#include <QWidget>
#include <memory>

class ImagePicker;
class Navigator;
class PaySlipMonthDialog;
class ProviderScope;
class ShareService;
class StaffNotifier;

// A member's profile: picture, name and role, the details that are filled, and the ways to the
// member's attendance, tasks, a month's pay slip, leaves and performance. The member is read
// again from the staff list on every change, so edits show at once; while the list loads,
// failed or no longer holds the member, the member the page was opened with stays.
class StaffDetailScreen : public QWidget {
    Q_OBJECT
public:
    StaffDetailScreen(ProviderScope& scope, Navigator& navigator, Staff staff, QWidget* parent = nullptr);
    ~StaffDetailScreen() override;

    // The share the pay slip goes to (not owned); null: the desktop's save dialog.
    void setShareService(ShareService* share) { share_ = share; }
    // The image picker handed to the editor (not owned); null: the editor's own.
    void setImagePicker(ImagePicker* picker) { picker_ = picker; }

    const Staff& member() const { return shown; }

    void openEditor();
    void openAttendance();
    void openTasks();
    void openLeaves();
    void openPerformance();
    // "Select Month", then the pay slip of the chosen month; neither for a member whose salary
    // cannot be read.
    void showPaySlipMonthPicker();
    // Reads the month's counts and the business profile, then shares the member's pay slip.
    void generatePaySlip(const QDate& month);
    PaySlipMonthDialog* monthDialog() const;

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    // From this width the actions stand beside the member's cards.
    static constexpr int twoColumnWidth = 760;
    QBoxLayout::Direction splitDirection() const;
    // Says why no pay slip can be made for the member, if none can.
    bool refusePaySlip();
    void showMember();
    QWidget* buildHeaderCard();
    QWidget* buildDetailsCard();
    QWidget* buildActionsCard();
    ShareService& share();

    ProviderScope& scope;
    Navigator& navigator;
    StaffNotifier& staffProvider;
    Staff opened;
    Staff shown;
    ShareService* share_ = nullptr;
    std::unique_ptr<ShareService> ownShare_;
    ImagePicker* picker_ = nullptr;
    QWidget* content = nullptr;
    QVBoxLayout* column = nullptr;
    QBoxLayout* split = nullptr;
    QPointer<PaySlipMonthDialog> dialog;
    Observer staffObserver;
};
