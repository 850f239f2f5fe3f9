#pragma once

#include "core/state/provider.h"
#include "data/models/staff.h"

#include <QWidget>
#include <memory>

class AsyncView;
class ImagePicker;
class LeftOutNote;
class Navigator;
class ProviderScope;
class QPushButton;
class QStackedWidget;
class QVBoxLayout;
class ShareService;
class StaffNotifier;

// The staff page of the shell: every member by name, with the way to the holidays, the editor
// (adding or editing a member), a member's profile, and removing a member.
class StaffScreen : public QWidget {
    Q_OBJECT
public:
    StaffScreen(ProviderScope& scope, Navigator& navigator, QWidget* parent = nullptr);
    ~StaffScreen() override;

    // The image picker handed to the editors this page opens (not owned); null: their own.
    void setImagePicker(ImagePicker* picker) { picker_ = picker; }
    // The share handed to the profiles this page opens, for their pay slips (not owned); null:
    // the desktop's.
    void setShareService(ShareService* share) { share_ = share; }

    void openEditor(const std::optional<Staff>& staff);
    void openProfile(const Staff& staff);
    void openHolidays();
    // Asks "Remove Staff"; a yes removes only the member's own row.
    void confirmRemove(const Staff& staff);

private:
    void showStaff();
    QWidget* buildEmptyState();

    ProviderScope& scope;
    Navigator& navigator;
    StaffNotifier& staffProvider;
    ImagePicker* picker_ = nullptr;
    ShareService* share_ = nullptr;

    AsyncView* area = nullptr;
    QStackedWidget* faces = nullptr;
    QWidget* listPage = nullptr;
    QVBoxLayout* listColumn = nullptr;
    QPushButton* addButton = nullptr;
    LeftOutNote* leftOut = nullptr;
    Observer staffObserver;
};
