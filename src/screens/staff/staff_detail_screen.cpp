/*
 * Builds a member's profile page from three cards: a header with avatar, name and role; a details
 * card; and an actions card whose tiles push the attendance, tasks, leaves and performance screens
 * or start a pay slip. The page follows the staff provider, and on every change showMember finds
 * the member by the id it was opened with and rebuilds all the cards, keeping keyboard focus where
 * it can. Pay slips go from the month dialog through generatePaySlip, which chains the month
 * summary and business profile reads before PaySlipPdf shares the file through share().
 */
#include "screens/staff/staff_detail_screen.h"

#include "core/utils/unreadable_text.h"
#include "data/models/unreadable_rows.h"
#include "core/state/when_ready.h"
#include "ui/theme/app_theme.h"
#include "ui/kit/card.h"
#include "ui/kit/message_bar.h"
#include "ui/kit/navigator.h"
#include "ui/kit/top_bar.h"
#include "core/utils/formatters.h"
#include "documents/pay_slip_pdf.h"
#include "platform/share_service.h"
#include "providers/provider_scope.h"
#include "providers/staff_office.h"
#include "providers/staff_providers.h"
#include "ui/kit/material_icon.h"
#include "screens/staff/add_edit_staff_screen.h"
#include "screens/staff/pay_slip_month_dialog.h"
#include "screens/staff/staff_action_tile.h"
#include "screens/staff/staff_attendance_screen.h"
#include "screens/staff/staff_avatar.h"
#include "screens/staff/staff_leave_screen.h"
#include "screens/staff/staff_performance_screen.h"
#include "screens/staff/staff_tasks_screen.h"
#include "screens/staff/staff_look.h"

#include <QDebug>
#include <QHBoxLayout>
#include <QLabel>
#include <QLocale>
#include <QScrollArea>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// Builds one row of an icon plus a caption over a value; the value wraps and can be selected, and
// the caption's colour follows the theme.
QWidget* infoRow(const QString& objectName, const QString& icon, const QString& label, const QString& value, QWidget* parent)
{
    auto* row = new QWidget(parent);
    row->setObjectName(objectName);
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 6, 0, 6);
    layout->setSpacing(12);
    auto* glyph = new QLabel(row);
    MaterialIcon::show(glyph, icon, MaterialIcon::Variant::Outlined, 18, &ThemeData::primaryInk);
    layout->addWidget(glyph, 0, Qt::AlignTop);
    auto* text = new QVBoxLayout;
    text->setSpacing(2);
    auto* caption = new QLabel(label, row);
    caption->setObjectName(QStringLiteral("infoLabel"));
    AppTheme::followSheet(caption, [](const ThemeData& t) { return QStringLiteral("QLabel { color: %1; font-size: 11px; }").arg(t.secondaryText.name()); });
    auto* shown = new QLabel(value, row);
    shown->setObjectName(QStringLiteral("infoValue"));
    shown->setWordWrap(true);
    shown->setTextInteractionFlags(Qt::TextSelectableByMouse);
    shown->setStyleSheet(QStringLiteral("QLabel { font-size: 14px; font-weight: 500; }"));
    text->addWidget(caption);
    text->addWidget(shown);
    layout->addLayout(text, 1);
    return row;
}

} // namespace

// opened keeps the member as passed, for its id and as the fallback; shown is what the cards draw
// and is replaced on every showMember.
StaffDetailScreen::StaffDetailScreen(ProviderScope& scope, Navigator& navigator, Staff staff, QWidget* parent)
    : QWidget(parent)
    , scope(scope)
    , navigator(navigator)
    , staffProvider(scope.extension<StaffProviders>().staffProvider())
    , opened(staff)
    , shown(std::move(staff))
{
    setObjectName(QStringLiteral("staffDetailScreen"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    auto* bar = new TopBar(QStringLiteral("Staff Profile"), this);
    auto* edit = StaffLook::barButton(QStringLiteral("editStaffButton"), QStringLiteral("edit"), QStringLiteral("Edit"));
    connect(edit, &QToolButton::clicked, this, &StaffDetailScreen::openEditor);
    bar->addAction(edit);
    layout->addWidget(bar);

    auto* scroll = new QScrollArea(this);
    scroll->setObjectName(QStringLiteral("staffProfile"));
    scroll->setAccessibleName(QStringLiteral("Staff Profile"));
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    content = new QWidget;
    column = new QVBoxLayout(content);
    column->setContentsMargins(16, 16, 16, 16);
    column->setSpacing(12);
    scroll->setWidget(content);
    layout->addWidget(scroll, 1);

    // The page is shown at once from the provider's current state and rebuilt on each change the
    // observer reports.
    staffObserver = staffProvider.observe(this, [this] { showMember(); });
    showMember();
}

StaffDetailScreen::~StaffDetailScreen() = default;

void StaffDetailScreen::showMember()
{
    const auto& state = staffProvider.state();
    // shown is reset first, so a member missing from the loaded list, or a list that is not loaded
    // yet, shows as opened.
    shown = opened;
    if (state.isLoaded() && state.value) {
        for (const Staff& member : *state.value) {
            if (member.id == opened.id) {
                shown = member;
                break;
            }
        }
    }
    // The keyboard focus on an action survives the rebuild when it can.
    QString focused;
    if (QWidget* focus = content->focusWidget(); focus && content->isAncestorOf(focus))
        focused = focus->objectName();
    // Deleting layout items does not delete widgets, so the cards, which are direct children of
    // content, are deleted on the next line.
    while (QLayoutItem* item = column->takeAt(0))
        delete item;
    qDeleteAll(content->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly));
    // The member on the left, the actions on the right where the page is wide enough, so that
    // all five actions show on a 1024 x 600 screen; one column on narrow pages.
    split = new QBoxLayout(splitDirection());
    // split is kept as a member so resizeEvent can change its direction later without a rebuild.
    split->setSpacing(12);
    auto* member = new QVBoxLayout;
    member->setSpacing(12);
    member->addWidget(buildHeaderCard());
    member->addWidget(buildDetailsCard());
    member->addStretch(1);
    split->addLayout(member, 1);
    auto* actions = new QVBoxLayout;
    actions->addWidget(buildActionsCard());
    actions->addStretch(1);
    split->addLayout(actions, 1);
    column->addLayout(split);
    column->addStretch(1);
    // Focus is restored by object name, such as attendanceAction, searched among the newly built
    // widgets.
    if (!focused.isEmpty())
        if (auto* again = content->findChild<QWidget*>(focused))
            again->setFocus();
}

QBoxLayout::Direction StaffDetailScreen::splitDirection() const
{
    // At or above twoColumnWidth the member and the actions sit side by side; below it they stack.
    return width() >= twoColumnWidth ? QBoxLayout::LeftToRight : QBoxLayout::TopToBottom;
}

void StaffDetailScreen::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    // Only the direction changes on resize; the cards are not rebuilt.
    if (split && split->direction() != splitDirection())
        split->setDirection(splitDirection());
}

QWidget* StaffDetailScreen::buildHeaderCard()
{
    auto* card = new Card(content);
    card->setObjectName(QStringLiteral("staffHeaderCard"));
    card->setAccessibleName(shown.name);
    auto* row = new QHBoxLayout;
    row->setSpacing(16);
    card->contentLayout()->addLayout(row);
    auto* avatar = new StaffAvatar(40, card);
    avatar->setObjectName(QStringLiteral("profileAvatar"));
    avatar->setFallbackText(StaffAvatar::initialOf(shown.name));
    // The initial is set before the photo path, so the circle shows a letter while the picture
    // loads or if it cannot be read.
    avatar->setPhotoPath(shown.photoPath);
    row->addWidget(avatar, 0, Qt::AlignVCenter);
    auto* text = new QVBoxLayout;
    text->setSpacing(6);
    text->addStretch(1);
    // A name marked unreadable shows UnreadableText::value(). PlainText keeps any markup in a name
    // from being interpreted.
    auto* name = new QLabel(UnreadableRows::marks(shown, QStringLiteral("name")) ? UnreadableText::value() : shown.name, card);
    name->setObjectName(QStringLiteral("profileName"));
    name->setTextFormat(Qt::PlainText);
    name->setWordWrap(true);
    name->setStyleSheet(QStringLiteral("QLabel { font-size: 20px; font-weight: bold; }"));
    text->addWidget(name);
    // An empty role adds no chip.
    if (!shown.role.isEmpty()) {
        auto* role = new QLabel(shown.role, card);
        role->setObjectName(QStringLiteral("profileRole"));
        AppTheme::followSheet(role, [](const ThemeData&) {
            return QStringLiteral("QLabel { background-color: %1; color: %2; border-radius: 10px;"
                                  " padding: 2px 8px; font-size: 11px; }")
                .arg(StaffLook::tint().name(), StaffLook::onTint().name());
        });
        text->addWidget(role, 0, Qt::AlignLeft);
    }
    text->addStretch(1);
    row->addLayout(text, 1);
    return card;
}

QWidget* StaffDetailScreen::buildDetailsCard()
{
    auto* card = new Card(content);
    card->setObjectName(QStringLiteral("staffDetailsCard"));
    card->setAccessibleName(QStringLiteral("Details"));
    QVBoxLayout* rows = card->contentLayout();
    rows->setSpacing(0);
    const QLocale english(QLocale::English, QLocale::UnitedStates);
    // Rows are listed in display order. The columns list below must keep the same order, because
    // each detail finds its column by its position in this array.
    struct {
        const char* objectName;
        const char* icon;
        const char* label;
        QString value;
    } details[] = {
        { "phoneRow", "phone", "Phone", shown.phone },
        { "emailRow", "email", "Email", shown.email },
        { "addressRow", "location_on", "Address", shown.address },
        { "joiningDateRow", "calendar_today", "Joining Date",
          shown.joiningDate ? english.toString(shown.joiningDate->date(), QStringLiteral("d MMMM yyyy")) : QString() },
        { "salaryRow", "currency_rupee", "Monthly Salary", shown.salary > Money() ? formatCurrency(shown.salary) : QString() },
        { "notesRow", "notes", "Notes", shown.notes },
    };
    // A value that could not be read shows as such, so that the owner knows to mend it.
    const QStringList columns { QStringLiteral("phone"), QStringLiteral("email"), QStringLiteral("address"),
                                QStringLiteral("joining_date"), QStringLiteral("salary"), QStringLiteral("notes") };
    for (auto& detail : details) {
        // &detail - details is the row's index, 0 for phone through 5 for notes, and it picks the
        // matching column name.
        if (UnreadableRows::marks(shown, columns.at(int(&detail - details))))
            detail.value = UnreadableText::value();
        // Empty values add no row, including a missing joining date and a salary not above zero,
        // so the card can end up with no rows.
        if (detail.value.isEmpty())
            continue;
        rows->addWidget(infoRow(QLatin1String(detail.objectName), QLatin1String(detail.icon), QLatin1String(detail.label),
                                detail.value, card));
    }
    return card;
}

QWidget* StaffDetailScreen::buildActionsCard()
{
    auto* card = new Card(content);
    card->setObjectName(QStringLiteral("staffActionsCard"));
    card->setAccessibleName(QStringLiteral("Actions"));
    QVBoxLayout* rows = card->contentLayout();
    rows->setContentsMargins(0, 4, 0, 4);
    rows->setSpacing(0);
    // Five actions in display order, each with the member function run when its tile is clicked.
    const struct {
        const char* objectName;
        const char* icon;
        QColor color;
        const char* title;
        const char* subtitle;
        void (StaffDetailScreen::*action)();
    } actions[] = {
        { "attendanceAction", "calendar_month", StaffLook::brand(), "Attendance", "Track daily attendance",
          &StaffDetailScreen::openAttendance },
        { "tasksAction", "task", StaffLook::pendingStatus(), "Tasks", "Manage assigned tasks", &StaffDetailScreen::openTasks },
        { "paySlipAction", "picture_as_pdf", StaffLook::paySlipAction(), "Generate Pay Slip", "PDF pay slip for any month",
          &StaffDetailScreen::showPaySlipMonthPicker },
        { "leavesAction", "beach_access", StaffLook::leavesAction(), "Leaves", "View & manage leave requests",
          &StaffDetailScreen::openLeaves },
        { "performanceAction", "bar_chart", StaffLook::performanceMark(), "Performance", "Attendance & leave report",
          &StaffDetailScreen::openPerformance },
    };
    bool first = true;
    for (const auto& entry : actions) {
        // An indented divider goes between tiles, never above the first one.
        if (!first) {
            auto* divider = new Divider(Qt::Horizontal, card);
            auto* indent = new QHBoxLayout;
            indent->setContentsMargins(16, 0, 0, 0);
            indent->addWidget(divider);
            rows->addLayout(indent);
        }
        first = false;
        auto* tile = new StaffActionTile(QLatin1String(entry.icon), entry.color, QLatin1String(entry.title),
                                         QLatin1String(entry.subtitle), card);
        tile->setObjectName(QLatin1String(entry.objectName));
        // entry.action is a pointer to a member function, connected directly as the slot.
        connect(tile, &StaffActionTile::clicked, this, entry.action);
        rows->addWidget(tile);
    }
    return card;
}

void StaffDetailScreen::openEditor()
{
    // The editor gets the current shown copy and the same image picker this page holds.
    auto* editor = new AddEditStaffScreen(scope, navigator, shown);
    editor->setImagePicker(picker_);
    navigator.push(editor);
}

void StaffDetailScreen::openAttendance()
{
    navigator.push(new StaffAttendanceScreen(scope, navigator, shown));
}

void StaffDetailScreen::openTasks()
{
    navigator.push(new StaffTasksScreen(scope, shown));
}

void StaffDetailScreen::openLeaves()
{
    navigator.push(new StaffLeaveScreen(scope, shown));
}

void StaffDetailScreen::openPerformance()
{
    navigator.push(new StaffPerformanceScreen(scope, shown));
}

void StaffDetailScreen::showPaySlipMonthPicker()
{
    // Only one month dialog exists at a time. A refused member gets the message and no dialog
    // opens.
    if (dialog)
        return;
    if (refusePaySlip())
        return;
    auto* picker = new PaySlipMonthDialog(scope.clock()().toLocalTime(), this);
    picker->setAttribute(Qt::WA_DeleteOnClose);
    // dialog is cleared on finished, and the picker deletes itself on close.
    dialog = picker;
    connect(picker, &QDialog::finished, this, [this] { dialog.clear(); });
    // Accepting the dialog asks for a slip for the picked month.
    connect(picker, &QDialog::accepted, this, [this, picker] { generatePaySlip(picker->month()); });
    picker->open();
}

ShareService& StaffDetailScreen::share()
{
    // An assigned share_ is used first. Otherwise one DesktopShareService is created on first use
    // and owned by the screen for later slips.
    if (share_)
        return *share_;
    if (!ownShare_)
        ownShare_ = std::make_unique<DesktopShareService>();
    return *ownShare_;
}

bool StaffDetailScreen::refusePaySlip()
{
    // An empty refusal means the slip may be made; any other text is shown as the reason.
    const QString refused = PaySlipPdf::refusal(shown);
    if (refused.isEmpty())
        return false;
    MessageBar::show(this, refused);
    return true;
}

void StaffDetailScreen::generatePaySlip(const QDate& month)
{
    // A member whose salary cannot be read gets no slip (it would pay ₹0), and is told why.
    if (refusePaySlip())
        return;
    // The member and month are copied into the callbacks, so a rebuild of shown while the reads
    // run does not change the slip.
    const Staff member = shown;
    const int year = month.year();
    const int monthNumber = month.month();
    // One failure handler serves the summary read, the profile read and the PDF step.
    const auto fail = [this](const QString& error) {
        qWarning() << "Pay slip failed:" << error;
        MessageBar::show(this, QStringLiteral("Pay slip failed: ") + error);
    };
    whenReady(this, scope.extension<StaffOffice>().monthSummary(member.id, year, monthNumber),
              [this, member, year, monthNumber, fail](const AttendanceSummary& counts) {
                  whenReady(this, scope.businessProfileProvider().future(),
                            [this, member, year, monthNumber, counts, fail](const std::optional<BusinessProfile>& profile) {
                                // Exceptions thrown while building or sharing the PDF are caught
                                // and reported through fail, using errorMessage's text.
                                try {
                                    PaySlipPdf::share(share(), this, member, year, monthNumber, counts, profile);
                                } catch (...) {
                                    fail(errorMessage(std::current_exception()));
                                }
                            },
                            fail);
              },
              fail);
}

PaySlipMonthDialog* StaffDetailScreen::monthDialog() const
{
    return dialog;
}
