/*
 * Builds the card for one leave request from a copy of the StaffLeave kept in record: the name (or
 * "Staff" when empty) with a status badge, a line with the date range and a type badge, a reason
 * shown in at most two lines, and for pending requests Reject and Approve buttons. Those buttons
 * emit statusRequested with the stored record and the target status, and the tile itself never
 * changes the status. rangeOf formats the range and day count and is shared by the accessible
 * name, the range label and rangeText.
 */
#include "screens/staff/leave_tile.h"

#include "core/utils/unreadable_text.h"
#include "data/models/unreadable_rows.h"
#include "core/theme/app_theme.h"
#include "core/ui/material_icon.h"
#include "screens/staff/clamped_text.h"
#include "screens/staff/staff_look.h"
#include "screens/staff/staff_record_labels.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLocale>
#include <QPushButton>
#include <QVBoxLayout>

LeaveTile::LeaveTile(const StaffLeave& leave, QWidget* parent)
    : Card(parent)
    , record(leave)
{
    setObjectName(QStringLiteral("leaveTile"));
    // The fallback name is used both for the title and in the accessible name, so neither starts
    // with an empty name.
    const QString name = leave.staffName.isEmpty() ? QStringLiteral("Staff") : leave.staffName;
    setAccessibleName(name + QStringLiteral(", ") + rangeOf(leave) + QStringLiteral(", ")
                      + StaffRecordLabels::label(leave.status));
    QVBoxLayout* column = contentLayout();
    column->setSpacing(8);

    auto* top = new QHBoxLayout;
    auto* title = new QLabel(name, this);
    title->setObjectName(QStringLiteral("leaveName"));
    title->setStyleSheet(QStringLiteral("QLabel { font-weight: bold; }"));
    top->addWidget(title, 1);
    auto* status = StaffLook::badge(StaffRecordLabels::label(leave.status), StaffRecordLabels::color(leave.status), true, this);
    status->setObjectName(QStringLiteral("leaveStatus"));
    top->addWidget(status);
    column->addLayout(top);

    auto* line = new QHBoxLayout;
    line->setSpacing(6);
    auto* icon = new QLabel(this);
    MaterialIcon::show(icon, QStringLiteral("calendar_today"), MaterialIcon::Variant::Outlined, 14, &ThemeData::secondaryText);
    line->addWidget(icon);
    auto* range = new QLabel(rangeOf(leave), this);
    range->setObjectName(QStringLiteral("leaveRange"));
    line->addWidget(range);
    auto* type = StaffLook::badge(StaffRecordLabels::label(leave.leaveType), StaffRecordLabels::color(leave.leaveType), false, this);
    type->setObjectName(QStringLiteral("leaveType"));
    line->addWidget(type);
    line->addStretch(1);
    column->addLayout(line);

    if (!leave.reason.isEmpty()) {
        auto* reason = new ClampedText(leave.reason, 2, this);
        reason->setObjectName(QStringLiteral("leaveReason"));
        reason->setColor(StaffLook::secondary());
        column->addWidget(reason);
    }

    // Only pending requests get buttons; for any other status approve and reject stay null, and
    // their accessors return nullptr.
    if (leave.status == LeaveStatus::pending) {
        auto* buttons = new QHBoxLayout;
        buttons->setSpacing(12);
        reject = new QPushButton(QStringLiteral("Reject"), this);
        reject->setObjectName(QStringLiteral("rejectLeaveButton"));
        reject->setProperty("variant", "outlined");
        reject->setIcon(MaterialIcon::icon(QStringLiteral("close"), MaterialIcon::Variant::Outlined, 18, StaffLook::red()));
        // Reject is outlined with its text and border in red, while Approve is filled with the
        // settled accent and uses the on-accent colour for its text and icon.
        reject->setStyleSheet(QStringLiteral("QPushButton { color: %1; border-color: %1; }").arg(StaffLook::red().name()));
        approve = new QPushButton(QStringLiteral("Approve"), this);
        approve->setObjectName(QStringLiteral("approveLeaveButton"));
        approve->setIcon(MaterialIcon::icon(QStringLiteral("check"), MaterialIcon::Variant::Outlined, 18, AppTheme::active().accents.onAccent));
        approve->setStyleSheet(QStringLiteral("QPushButton { background-color: %1; color: %2; }").arg(AppTheme::active().accents.settled.name(), AppTheme::css(AppTheme::active().accents.onAccent)));
        buttons->addWidget(reject, 1);
        buttons->addWidget(approve, 1);
        column->addLayout(buttons);
        connect(reject, &QPushButton::clicked, this, [this] { emit statusRequested(record, LeaveStatus::rejected); });
        connect(approve, &QPushButton::clicked, this, [this] { emit statusRequested(record, LeaveStatus::approved); });
    }
}

QString LeaveTile::rangeText() const
{
    return rangeOf(record);
}

QString LeaveTile::rangeOf(const StaffLeave& leave)
{
    const QLocale english(QLocale::English, QLocale::UnitedStates);
    const bool fromUnreadable = UnreadableRows::marks(leave, QStringLiteral("from_date"));
    const bool toUnreadable = UnreadableRows::marks(leave, QStringLiteral("to_date"));
    // Each end is handled on its own: a readable date is formatted "d MMM" in US English, and an
    // end marked unreadable becomes UnreadableText::value().
    const QString from = fromUnreadable ? UnreadableText::value() : english.toString(leave.fromDate, QStringLiteral("d MMM"));
    const QString to = toUnreadable ? UnreadableText::value() : english.toString(leave.toDate, QStringLiteral("d MMM"));
    // No day count from a date that could not be read.
    if (fromUnreadable || toUnreadable)
        return from + QStringLiteral(" – ") + to;
    // The count comes from the model's days(), and only exactly 1 takes the singular: 1 gives " (1
    // day)", while 0 or 3 give " (0 days)" or " (3 days)".
    const int days = leave.days();
    return from + QStringLiteral(" – ") + to + QStringLiteral("  (") + QString::number(days)
           + (days == 1 ? QStringLiteral(" day)") : QStringLiteral(" days)"));
}
