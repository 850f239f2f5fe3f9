/*
 * Shows one member's leave requests under a row of status filter chips, with a note counting the
 * rows that could not be read, and either an empty message or a scrolling list of tiles. The
 * screen follows the member's entry in the leaves provider. Each change runs showLeaves, which
 * waits on the async view, splits off the unreadable rows, filters what is left and rebuilds the
 * tiles. New requests come from a single form dialog, and status choices come from the tiles; both
 * go to the staff office and are passed to settleWrite with the name of the action.
 */
#include "screens/staff/staff_leave_screen.h"

#include "ui/kit/left_out_note.h"
#include "data/models/unreadable_rows.h"
#include "ui/theme/app_theme.h"
#include "ui/kit/async_view.h"
#include "ui/kit/chip.h"
#include "ui/kit/top_bar.h"
#include "providers/provider_scope.h"
#include "providers/staff_office.h"
#include "providers/staff_providers.h"
#include "ui/kit/material_icon.h"
#include "screens/staff/leave_form_dialog.h"
#include "screens/staff/leave_tile.h"
#include "screens/staff/staff_look.h"
#include "screens/staff/staff_record_labels.h"
#include "screens/staff/staff_write.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QScrollArea>
#include <QStackedWidget>
#include <QToolButton>
#include <QVBoxLayout>

StaffLeaveScreen::StaffLeaveScreen(ProviderScope& scope, Staff member, QWidget* parent)
    : QWidget(parent)
    , scope(scope)
    , providers(scope.extension<StaffProviders>())
    , office(scope.extension<StaffOffice>())
    , staff(std::move(member))
{
    setObjectName(QStringLiteral("staffLeaveScreen"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    auto* bar = new TopBar(staff.name + QStringLiteral(" — Leaves"), this);
    auto* add = StaffLook::barButton(QStringLiteral("addLeaveButton"), QStringLiteral("add"), QStringLiteral("Add Leave"));
    connect(add, &QToolButton::clicked, this, &StaffLeaveScreen::showAddDialog);
    bar->addAction(add);
    layout->addWidget(bar);
    layout->addWidget(buildFilters());
    leftOut = new LeftOutNote(this);
    layout->addWidget(leftOut);

    // Page 0 is the empty message and page 1 the list; showLeaves picks between them.
    faces = new QStackedWidget;
    auto* empty = new QWidget;
    empty->setObjectName(QStringLiteral("leavesEmpty"));
    auto* emptyColumn = new QVBoxLayout(empty);
    emptyColumn->addStretch(1);
    auto* icon = new QLabel(empty);
    MaterialIcon::show(icon, QStringLiteral("beach_access"), MaterialIcon::Variant::Outlined, 64, &ThemeData::secondaryText);
    icon->setAlignment(Qt::AlignCenter);
    emptyColumn->addWidget(icon);
    auto* none = new QLabel(QStringLiteral("No leave records found"), empty);
    none->setObjectName(QStringLiteral("leavesEmptyText"));
    none->setAlignment(Qt::AlignCenter);
    AppTheme::followSheet(none, [](const ThemeData& t) { return QStringLiteral("QLabel { color: %1; }").arg(t.secondaryText.name()); });
    emptyColumn->addWidget(none);
    emptyColumn->addStretch(1);
    faces->addWidget(empty);
    auto* scroll = new QScrollArea;
    scroll->setObjectName(QStringLiteral("leaveList"));
    scroll->setAccessibleName(QStringLiteral("Leaves"));
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    listPage = new QWidget;
    listColumn = new QVBoxLayout(listPage);
    listColumn->setContentsMargins(16, 8, 16, 16);
    listColumn->setSpacing(8);
    // The stretch stays last, keeping the tiles at the top; showLeaves removes everything before
    // it and inserts tiles ahead of it.
    listColumn->addStretch(1);
    scroll->setWidget(listPage);
    faces->addWidget(scroll);
    area = new AsyncView(faces, this);
    area->setObjectName(QStringLiteral("leavesArea"));
    layout->addWidget(area, 1);

    // Subscribes to the member's entry, then draws the state that is already there.
    leavesObserver = providers.staffLeavesProvider().at(staff.id).observe(this, [this] { showLeaves(); });
    showLeaves();
}

StaffLeaveScreen::~StaffLeaveScreen() = default;

QWidget* StaffLeaveScreen::buildFilters()
{
    auto* scroll = new QScrollArea;
    scroll->setObjectName(QStringLiteral("leaveFilters"));
    scroll->setAccessibleName(QStringLiteral("Filter"));
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidgetResizable(true);
    scroll->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    auto* row = new QWidget;
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(16, 10, 16, 10);
    layout->setSpacing(8);
    // Chip i stands for entries[i], and setFilter finds a status's chip at int(status) + 1. All
    // must therefore stay first, with the statuses after it in their enum order.
    const QList<std::pair<QString, std::optional<LeaveStatus>>> entries {
        { QStringLiteral("All"), std::nullopt },
        { StaffRecordLabels::label(LeaveStatus::pending), LeaveStatus::pending },
        { StaffRecordLabels::label(LeaveStatus::approved), LeaveStatus::approved },
        { StaffRecordLabels::label(LeaveStatus::rejected), LeaveStatus::rejected },
    };
    for (const auto& [text, status] : entries) {
        auto* chip = new Chip(text, text.toLower() + QStringLiteral("FilterChip"), row);
        // Only All starts checked, matching filter_, which starts empty.
        chip->setChecked(!status);
        layout->addWidget(chip);
        chips.append(chip);
    }
    // A click on chip i sets the filter to entry i's status. entries is captured by copy because
    // it is a local.
    exclusiveChips(this, { chips.begin(), chips.end() }, [this, entries](int i) { setFilter(entries[i].second); });
    layout->addStretch(1);
    scroll->setWidget(row);
    // The strip's height is fixed to the chip row, so it does not take height from the list.
    scroll->setFixedHeight(row->sizeHint().height() + 4);
    return scroll;
}

void StaffLeaveScreen::setFilter(std::optional<LeaveStatus> status)
{
    filter_ = status;
    // No status gives chip 0 (All), and a status whose value is 1 gives chip 2. Checking the chip
    // keeps the chips in step when the filter is set from code.
    const int index = status ? int(*status) + 1 : 0;
    chips[index]->setChecked(true);
    showLeaves();
}

QList<StaffLeave> StaffLeaveScreen::applyFilter(const QList<StaffLeave>& leaves, std::optional<LeaveStatus> status)
{
    // With no filter the input comes back as it is; otherwise the leaves kept stay in the loaded
    // order.
    if (!status)
        return leaves;
    QList<StaffLeave> kept;
    for (const StaffLeave& leave : leaves)
        if (leave.status == *status)
            kept.append(leave);
    return kept;
}

void StaffLeaveScreen::showLeaves()
{
    const auto& state = providers.staffLeavesProvider().at(staff.id).state();
    // Nothing is rebuilt unless the async view lets the state through; the value is read only
    // after that.
    if (!area->follow(state))
        return;
    // Unreadable rows are counted for the note before the filter is applied, so the note counts
    // them whatever the filter.
    const UnreadableRows::Shown<StaffLeave> readable = UnreadableRows::split(*state.value);
    leftOut->setCount(readable.leftOut);
    const QList<StaffLeave> shown = applyFilter(readable.rows, filter_);
    // Deletes every tile and its layout item, leaving only the last item, the stretch.
    while (listColumn->count() > 1) {
        QLayoutItem* item = listColumn->takeAt(0);
        delete item->widget();
        delete item;
    }
    int at = 0;
    for (const StaffLeave& leave : shown) {
        auto* tile = new LeaveTile(leave, listPage);
        connect(tile, &LeaveTile::statusRequested, this, &StaffLeaveScreen::updateStatus);
        // Inserting at a rising index keeps the loaded order above the stretch.
        listColumn->insertWidget(at++, tile);
    }
    // An empty filter result shows the empty message, even when leaves of other statuses exist.
    faces->setCurrentIndex(shown.isEmpty() ? 0 : 1);
}

QList<LeaveTile*> StaffLeaveScreen::tiles() const
{
    QList<LeaveTile*> found;
    // Items without a widget, such as the stretch, give a null cast and are skipped.
    for (int i = 0; i < listColumn->count(); ++i)
        if (auto* tile = qobject_cast<LeaveTile*>(listColumn->itemAt(i)->widget()))
            found.append(tile);
    return found;
}

LeaveFormDialog* StaffLeaveScreen::addDialog() const
{
    return dialog;
}

void StaffLeaveScreen::refresh()
{
    providers.staffLeavesProvider().at(staff.id).refresh();
}

void StaffLeaveScreen::showAddDialog()
{
    // One form at a time: asking again while it is open does nothing.
    if (dialog)
        return;
    // The form calls write with the entry and a completion; the request goes to the office and is
    // settled under the "Submit" action.
    auto write = [this](const LeaveEntry& entry, WriteDone done) {
        settleWrite(this, office.requestLeave(entry), QStringLiteral("Submit"), std::move(done));
    };
    auto* form = new LeaveFormDialog(staff, scope.clock(), write, this);
    form->setAttribute(Qt::WA_DeleteOnClose);
    dialog = form;
    // Clearing the pointer on finished lets the next request open a new form.
    connect(form, &QDialog::finished, this, [this] { dialog.clear(); });
    form->open();
}

void StaffLeaveScreen::updateStatus(const StaffLeave& leave, LeaveStatus status)
{
    // Any status other than approved is settled under the name "Reject".
    settleWrite(this, office.decideLeave(leave, status),
                status == LeaveStatus::approved ? QStringLiteral("Approve") : QStringLiteral("Reject"));
}
