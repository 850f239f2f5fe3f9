/*
 * Builds the card for one holiday: a round day badge, the name with a repeat icon for yearly
 * holidays, the long date, an extra-pay line and notes when present, and a menu button. The menu's
 * Edit and Delete actions emit editRequested or deleteRequested with the copy of the holiday held
 * in record, so receivers get the holiday exactly as the tile was built from it. extraLine turns
 * the overtime percentage into text, and an overtime value marked unreadable shows the
 * unreadable-field text instead of being treated as no extra pay.
 */
#include "screens/staff/holiday_tile.h"

#include "core/theme/app_theme.h"
#include "core/ui/app_menu.h"
#include "core/ui/material_icon.h"
#include "core/utils/unreadable_text.h"
#include "data/models/unreadable_rows.h"
#include "screens/staff/staff_look.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLocale>
#include <QMenu>
#include <QToolButton>
#include <QVBoxLayout>
#include <cmath>

HolidayTile::HolidayTile(const Holiday& holiday, QWidget* parent)
    : Card(parent)
    , record(holiday)
{
    setObjectName(QStringLiteral("holidayTile"));
    // A fixed US English locale keeps the text the same whatever the system locale is; the one
    // string serves both the accessible name and the date label.
    const QString date = QLocale(QLocale::English, QLocale::UnitedStates).toString(holiday.date, QStringLiteral("ddd, d MMM yyyy"));
    setAccessibleName(holiday.name + QStringLiteral(", ") + date);
    QVBoxLayout* outer = contentLayout();
    outer->setContentsMargins(16, 10, 8, 10);
    auto* row = new QHBoxLayout;
    row->setSpacing(14);
    outer->addLayout(row);

    const QColor orange = StaffLook::orange();
    auto* day = new QLabel(QString::number(holiday.date.day()), this);
    day->setObjectName(QStringLiteral("holidayDay"));
    day->setAlignment(Qt::AlignCenter);
    day->setFixedSize(40, 40);
    // The placeholder order is deliberate: %1 takes the darker orange as text colour and %2 the
    // theme's holiday veil as background, even though %2 comes first in the sheet. The 20px radius
    // is half the 40px fixed size, which makes the badge a circle.
    day->setStyleSheet(QStringLiteral("QLabel { background-color: %2; color: %1; border-radius: 20px;"
                                      " font-weight: bold; }")
                           .arg(orange.darker(115).name(), AppTheme::css(AppTheme::active().accents.holidayVeil)));
    row->addWidget(day, 0, Qt::AlignTop);

    auto* text = new QVBoxLayout;
    text->setSpacing(2);
    auto* nameRow = new QHBoxLayout;
    nameRow->setSpacing(6);
    auto* name = new QLabel(holiday.name, this);
    name->setObjectName(QStringLiteral("holidayName"));
    name->setWordWrap(true);
    name->setStyleSheet(QStringLiteral("QLabel { font-weight: 600; }"));
    nameRow->addWidget(name);
    // The repeat icon is added only for recurring holidays; the stretch after it keeps the icon
    // next to the name rather than at the far end of the row.
    if (holiday.isRecurringYearly) {
        auto* repeat = new QLabel(this);
        repeat->setObjectName(QStringLiteral("holidayRecurring"));
        MaterialIcon::show(repeat, QStringLiteral("repeat"), MaterialIcon::Variant::Outlined, 16, &ThemeData::secondaryText);
        repeat->setToolTip(QStringLiteral("Recurring yearly"));
        nameRow->addWidget(repeat);
    }
    nameRow->addStretch(1);
    text->addLayout(nameRow);
    auto* dateLabel = new QLabel(date, this);
    dateLabel->setObjectName(QStringLiteral("holidayDate"));
    // Unlike the fixed sheets above, this sheet is built by a function from the theme that is
    // passed in, so the colour comes from that theme's secondary text.
    AppTheme::followSheet(dateLabel, [](const ThemeData& t) { return QStringLiteral("QLabel { color: %1; font-size: 12px; }").arg(t.secondaryText.name()); });
    text->addWidget(dateLabel);
    // An extra that cannot be read is shown so, not dropped as if there were none.
    const QString extra = UnreadableRows::marks(holiday, QStringLiteral("overtime_percent"))
        ? UnreadableText::field(QStringLiteral("Work on holiday"))
        : extraLine(holiday.overtimePercent);
    // An empty extra (no extra pay) adds no label at all, so the tile has no blank line where the
    // extra pay would be.
    if (!extra.isEmpty()) {
        auto* extraLabel = new QLabel(extra, this);
        extraLabel->setObjectName(QStringLiteral("holidayExtra"));
        AppTheme::followSheet(extraLabel, [=](const ThemeData& t) { return QStringLiteral("QLabel { color: %1; font-size: 12px; }").arg(AppTheme::readableInk(t, AppTheme::active().accents.settled).name()); });
        text->addWidget(extraLabel);
    }
    if (!holiday.notes.isEmpty()) {
        auto* notes = new QLabel(holiday.notes, this);
        notes->setObjectName(QStringLiteral("holidayNotes"));
        notes->setWordWrap(true);
        notes->setStyleSheet(QStringLiteral("QLabel { font-size: 12px; }"));
        text->addWidget(notes);
    }
    row->addLayout(text, 1);

    // InstantPopup opens the menu on any press of the button, and the menu-indicator rule hides
    // the arrow Qt draws on buttons that have a menu, leaving only the more_vert icon.
    menu = new QToolButton(this);
    menu->setObjectName(QStringLiteral("holidayMenuButton"));
    menu->setIcon(MaterialIcon::icon(QStringLiteral("more_vert"), MaterialIcon::Variant::Outlined, 22, &ColorScheme::onSurfaceVariant));
    menu->setAutoRaise(true);
    menu->setPopupMode(QToolButton::InstantPopup);
    menu->setStyleSheet(QStringLiteral("QToolButton::menu-indicator { image: none; width: 0px; }"));
    menu->setToolTip(QStringLiteral("More"));
    menu->setAccessibleName(QStringLiteral("More"));
    auto* entries = new AppMenu(menu);
    QAction* edit = entries->addAction(QStringLiteral("Edit"));
    edit->setObjectName(QStringLiteral("editHolidayAction"));
    QAction* remove = entries->addDestructiveAction(
        QStringLiteral("Delete"),
        MaterialIcon::icon(QStringLiteral("delete"), MaterialIcon::Variant::Outlined, 18, AppMenu::destructiveInk()));
    remove->setObjectName(QStringLiteral("deleteHolidayAction"));
    // The tile is the connection context, so these connections end when the tile is destroyed;
    // both emit the stored copy, not the holiday that was passed to the constructor.
    connect(edit, &QAction::triggered, this, [this] { emit editRequested(record); });
    connect(remove, &QAction::triggered, this, [this] { emit deleteRequested(record); });
    menu->setMenu(entries);
    row->addWidget(menu, 0, Qt::AlignTop);
}

// Written as !(percent > 0) so that NaN, for which every comparison is false, gives an empty
// string along with zero and negatives. llround rounds halves away from zero: 150.0 gives "Work on
// holiday: +150% extra" and 12.5 gives "+13% extra".
QString HolidayTile::extraLine(double percent)
{
    if (!(percent > 0))
        return {};
    return QStringLiteral("Work on holiday: +") + QString::number(std::llround(percent)) + QStringLiteral("% extra");
}
