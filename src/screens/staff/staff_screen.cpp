/*
 * Shows the staff list page: a top bar with holiday and add actions, a note counting rows that
 * could not be read, and an AsyncView wrapping a stack whose page 0 is the empty state and page 1
 * the scrolling list of StaffTile rows. The staff provider's observer runs showStaff on every
 * change, and the constructor runs it once for the state already held. Tiles, the bar, the
 * floating button, the New shortcut and the empty state's button all lead to openEditor,
 * openProfile, openHolidays or confirmRemove, which push screens onto the navigator or ask before
 * removing through StaffOffice.
 */
#include "screens/staff/staff_screen.h"

#include "core/state/when_ready.h"
#include "ui/theme/app_theme.h"
#include "ui/kit/async_view.h"
#include "ui/kit/confirm_dialog.h"
#include "ui/kit/left_out_note.h"
#include "ui/kit/message_bar.h"
#include "ui/kit/navigator.h"
#include "ui/kit/top_bar.h"
#include "providers/provider_scope.h"
#include "data/models/unreadable_rows.h"
#include "providers/staff_office.h"
#include "providers/staff_providers.h"
#include "ui/kit/floating_add_button.h"
#include "ui/kit/material_icon.h"
#include "screens/staff/add_edit_staff_screen.h"
#include "screens/staff/holiday_screen.h"
#include "screens/staff/staff_detail_screen.h"
#include "screens/staff/staff_look.h"
#include "screens/staff/staff_tile.h"

#include <QDebug>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QShortcut>
#include <QStackedWidget>
#include <QToolButton>
#include <QVBoxLayout>

StaffScreen::StaffScreen(ProviderScope& scope, Navigator& navigator, QWidget* parent)
    : QWidget(parent)
    , scope(scope)
    , navigator(navigator)
    , staffProvider(scope.extension<StaffProviders>().staffProvider())
{
    setObjectName(QStringLiteral("staffScreen"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);

    auto* bar = new TopBar(QStringLiteral("Staff / Users"), this);
    auto* holidays = StaffLook::barButton(QStringLiteral("holidayListButton"), QStringLiteral("calendar_today"),
                                   QStringLiteral("Holiday List"));
    connect(holidays, &QToolButton::clicked, this, &StaffScreen::openHolidays);
    bar->addAction(holidays);
    auto* add = StaffLook::barButton(QStringLiteral("addStaffButton"), QStringLiteral("person_add"), QStringLiteral("Add Staff"));
    connect(add, &QToolButton::clicked, this, [this] { openEditor(std::nullopt); });
    bar->addAction(add);
    layout->addWidget(bar);
    leftOut = new LeftOutNote(this);
    layout->addWidget(leftOut);

    // Page order matters: showStaff selects index 0 when there are no members and 1 otherwise.
    faces = new QStackedWidget;
    faces->setObjectName(QStringLiteral("staffFaces"));
    faces->addWidget(buildEmptyState());
    auto* scroll = new QScrollArea(faces);
    scroll->setObjectName(QStringLiteral("staffList"));
    scroll->setAccessibleName(QStringLiteral("Staff"));
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    listPage = new QWidget;
    listColumn = new QVBoxLayout(listPage);
    // Room at the bottom so the floating button never covers the last menu.
    listColumn->setContentsMargins(16, 16, 16, FloatingAddButton::endRoom);
    listColumn->setSpacing(8);
    // This stretch is the column's last item and is never removed; it keeps the tiles at the top,
    // and showStaff inserts each tile before it.
    listColumn->addStretch(1);
    scroll->setWidget(listPage);
    faces->addWidget(scroll);
    // The stack becomes the AsyncView's content, and showStaff asks follow whether there is a
    // value to draw into it.
    area = new AsyncView(faces, this);
    area->setObjectName(QStringLiteral("staffArea"));
    layout->addWidget(area, 1);

    addButton = FloatingAddButton::make(QStringLiteral("addStaffFab"), QStringLiteral("Add Staff"), this);
    addButton->setToolTip(QStringLiteral("Add Staff"));
    connect(addButton, &QPushButton::clicked, this, [this] { openEditor(std::nullopt); });
    auto* newShortcut = new QShortcut(QKeySequence::New, this);
    // Fires only while focus is inside this screen, so New elsewhere in the shell does not open
    // this editor.
    newShortcut->setContext(Qt::WidgetWithChildrenShortcut);
    connect(newShortcut, &QShortcut::activated, this, [this] { openEditor(std::nullopt); });

    // The direct call after this fills the page from the state the provider holds now, without
    // waiting for a change.
    staffObserver = staffProvider.observe(this, [this] { showStaff(); });
    showStaff();
}

StaffScreen::~StaffScreen() = default;

QWidget* StaffScreen::buildEmptyState()
{
    auto* page = new QWidget;
    page->setObjectName(QStringLiteral("staffEmpty"));
    auto* column = new QVBoxLayout(page);
    column->setSpacing(12);
    column->addStretch(1);
    auto* icon = new QLabel(page);
    MaterialIcon::show(icon, QStringLiteral("people"), MaterialIcon::Variant::Outlined, 64, &ThemeData::secondaryText);
    icon->setAlignment(Qt::AlignCenter);
    column->addWidget(icon);
    auto* title = new QLabel(QStringLiteral("No staff members yet"), page);
    title->setObjectName(QStringLiteral("staffEmptyTitle"));
    title->setAlignment(Qt::AlignCenter);
    title->setStyleSheet(QStringLiteral("QLabel { font-size: 18px; font-weight: 600; }"));
    column->addWidget(title);
    auto* line = new QLabel(QStringLiteral("Add your team members to manage access and roles."), page);
    line->setAlignment(Qt::AlignCenter);
    line->setWordWrap(true);
    AppTheme::followSheet(line, [](const ThemeData& t) { return QStringLiteral("QLabel { color: %1; }").arg(t.secondaryText.name()); });
    column->addWidget(line);
    auto* button = new QPushButton(QStringLiteral("Add Staff Member"), page);
    button->setObjectName(QStringLiteral("addStaffMemberButton"));
    button->setIcon(MaterialIcon::icon(QStringLiteral("add"), MaterialIcon::Variant::Outlined, 20, AppTheme::active().accents.onAccent));
    connect(button, &QPushButton::clicked, this, [this] { openEditor(std::nullopt); });
    column->addWidget(button, 0, Qt::AlignHCenter);
    column->addStretch(1);
    return page;
}

void StaffScreen::showStaff()
{
    const auto& state = staffProvider.state();
    // A false result means there is no value to draw, so the list is left as it is; past this
    // point state.value is dereferenced.
    if (!area->follow(state))
        return;
    // Separates readable rows from unreadable ones. For example, 5 stored rows with 1 unreadable
    // give 4 tiles and a note count of 1.
    const UnreadableRows::Shown<Staff> shown = UnreadableRows::split(*state.value);
    const QList<Staff>& members = shown.rows;
    leftOut->setCount(shown.leftOut);
    // A team is short: the rows are rebuilt on every change.
    while (listColumn->count() > 1) {
        QLayoutItem* item = listColumn->takeAt(0);
        delete item->widget();
        delete item;
    }
    // Inserting at 0, 1, 2 and so on keeps the provider's order, with every tile above the
    // stretch.
    int at = 0;
    for (const Staff& member : members) {
        auto* tile = new StaffTile(member, listPage);
        connect(tile, &StaffTile::openRequested, this, &StaffScreen::openProfile);
        connect(tile, &StaffTile::editRequested, this, [this](const Staff& staff) { openEditor(staff); });
        connect(tile, &StaffTile::removeRequested, this, &StaffScreen::confirmRemove);
        listColumn->insertWidget(at++, tile);
    }
    // Chosen from the readable rows only, so a team whose rows are all unreadable shows the empty
    // state and the note.
    faces->setCurrentIndex(members.isEmpty() ? 0 : 1);
}

void StaffScreen::openEditor(const std::optional<Staff>& staff)
{
    // A nullopt opens the editor for a new member; a value opens it on that member.
    auto* editor = new AddEditStaffScreen(scope, navigator, staff);
    editor->setImagePicker(picker_);
    navigator.push(editor);
}

void StaffScreen::openProfile(const Staff& staff)
{
    auto* profile = new StaffDetailScreen(scope, navigator, staff);
    profile->setImagePicker(picker_);
    profile->setShareService(share_);
    navigator.push(profile);
}

void StaffScreen::openHolidays()
{
    navigator.push(new HolidayScreen(scope));
}

void StaffScreen::confirmRemove(const Staff& staff)
{
    // Only the id is captured, so the answer does not rely on the Staff reference still being
    // valid when the dialog closes.
    const QString id = staff.id;
    ConfirmDialog::ask(this, QStringLiteral("Remove Staff"),
                       QStringLiteral("Remove ") + staff.name + QStringLiteral(" from staff list?"),
                       QStringLiteral("Remove"), StaffLook::destructive(), [this, id](bool yes) {
                           if (!yes)
                               return;
                           // Success needs no action here; on failure the error is logged and
                           // shown in a message bar.
                           whenReady(this, scope.extension<StaffOffice>().removeStaff(id), [] {}, [this](const QString& error) {
                               qWarning() << "Removing a staff member failed:" << error;
                               MessageBar::show(this, QStringLiteral("Remove failed: ") + error);
                           });
                       });
}
