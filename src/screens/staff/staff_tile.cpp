/*
 * Builds one clickable card for a staff member. It shows an avatar with an initial as fallback,
 * the name, an optional role chip and phone line, and a line naming the fields that UnreadableRows
 * marks for this record. A tool button on the right opens a menu with Edit and Remove. Both menu
 * actions and the card's own clicked signal emit the tile's stored copy, member, so listeners
 * always get the record the tile was built from, not a later one.
 */
#include "screens/staff/staff_tile.h"

#include "ui/theme/app_theme.h"
#include "ui/kit/app_menu.h"
#include "ui/kit/material_icon.h"
#include "core/utils/unreadable_text.h"
#include "data/models/unreadable_rows.h"
#include "screens/staff/staff_avatar.h"
#include "screens/staff/staff_look.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QToolButton>
#include <QVBoxLayout>
#include <utility>

StaffTile::StaffTile(const Staff& staff, QWidget* parent)
    : Card(parent)
    , member(staff)
{
    setObjectName(QStringLiteral("staffTile"));
    setClickable(true);
    // The shown name is swapped for UnreadableText::value() when the name column is marked. The
    // accessible name still uses staff.name and falls back to "Staff member" only when the name is
    // empty.
    const bool nameUnreadable = UnreadableRows::marks(staff, QStringLiteral("name"));
    const QString shownName = nameUnreadable ? UnreadableText::value() : staff.name;
    setAccessibleName(staff.name.isEmpty() ? QStringLiteral("Staff member") : staff.name);
    QVBoxLayout* outer = contentLayout();
    outer->setContentsMargins(16, 10, 8, 10);
    auto* row = new QHBoxLayout;
    row->setSpacing(16);
    outer->addLayout(row);

    avatar_ = new StaffAvatar(24, this);
    avatar_->setObjectName(QStringLiteral("staffAvatar"));
    // The fallback initial comes from the raw name, even when the shown name has been replaced.
    avatar_->setFallbackText(StaffAvatar::initialOf(staff.name));
    avatar_->setPhotoPath(staff.photoPath);
    row->addWidget(avatar_, 0, Qt::AlignVCenter);

    auto* text = new QVBoxLayout;
    text->setSpacing(4);
    auto* name = new QLabel(shownName, this);
    name->setObjectName(QStringLiteral("staffName"));
    name->setTextFormat(Qt::PlainText);
    QFont nameFont = AppTheme::active().font(TextStyle::TitleMedium);
    nameFont.setWeight(QFont::DemiBold);
    name->setFont(nameFont);
    text->addWidget(name);
    // An empty role adds no label at all, so no empty pill is drawn. The phone line below follows
    // the same rule.
    if (!staff.role.isEmpty()) {
        auto* role = new QLabel(staff.role, this);
        role->setObjectName(QStringLiteral("staffRole"));
        // These chip colours come from StaffLook once, at construction. The phone and unreadable
        // labels instead pass a sheet builder that takes ThemeData to AppTheme::followSheet.
        role->setStyleSheet(QStringLiteral("QLabel { background-color: %1; color: %2; border-radius: 10px;"
                                           " padding: 2px 8px; font-size: 11px; }")
                                .arg(StaffLook::tint().name(), StaffLook::onTint().name()));
        text->addWidget(role, 0, Qt::AlignLeft);
    }
    if (!staff.phone.isEmpty()) {
        auto* phone = new QLabel(staff.phone, this);
        phone->setObjectName(QStringLiteral("staffPhone"));
        AppTheme::followSheet(phone, [](const ThemeData& t) { return QStringLiteral("QLabel { color: %1; font-size: 12px; }").arg(t.secondaryText.name()); });
        text->addWidget(phone);
    }
    // The values the tile does not show, named where they could not be read.
    QStringList marked;
    // Salary is checked before the loop, so the joined line always lists fields in this order:
    // Monthly Salary, Phone, Email, Address, Role, Notes. If salary and email are marked, the
    // result is field("Monthly Salary") + " · " + field("Email").
    if (UnreadableRows::marks(staff, QStringLiteral("salary")))
        marked << UnreadableText::field(QStringLiteral("Monthly Salary"));
    // The column key is what UnreadableRows::marks looks up. The label is what
    // UnreadableText::field receives.
    for (const auto& [column, label] : { std::pair { "phone", "Phone" }, std::pair { "email", "Email" },
                                         std::pair { "address", "Address" }, std::pair { "role", "Role" },
                                         std::pair { "notes", "Notes" } }) {
        if (UnreadableRows::marks(staff, QLatin1String(column)))
            marked << UnreadableText::field(QLatin1String(label));
    }
    // With no marked columns, the label is never created and takes no space in the layout.
    if (!marked.isEmpty()) {
        auto* unreadable = new QLabel(marked.join(QStringLiteral(" · ")), this);
        unreadable->setObjectName(QStringLiteral("staffUnreadable"));
        unreadable->setTextFormat(Qt::PlainText);
        unreadable->setWordWrap(true);
        AppTheme::followSheet(unreadable, [](const ThemeData& t) {
            return QStringLiteral("QLabel { color: %1; font-size: 12px; }").arg(t.errorInk.name());
        });
        text->addWidget(unreadable);
    }
    row->addLayout(text, 1);

    menu = new QToolButton(this);
    menu->setObjectName(QStringLiteral("staffMenuButton"));
    menu->setIcon(MaterialIcon::icon(QStringLiteral("more_vert"), MaterialIcon::Variant::Outlined, 22, &ColorScheme::onSurfaceVariant));
    menu->setIconSize(QSize(22, 22));
    menu->setAutoRaise(true);
    menu->setToolTip(QStringLiteral("More"));
    // This reads accessibleName() as set above. An unnamed member therefore gives "More for Staff
    // member".
    menu->setAccessibleName(QStringLiteral("More for ") + accessibleName());
    // InstantPopup opens the menu on press instead of needing a click on an arrow. The sheet below
    // hides the menu-indicator arrow the style would otherwise draw.
    menu->setPopupMode(QToolButton::InstantPopup);
    menu->setStyleSheet(QStringLiteral("QToolButton::menu-indicator { image: none; width: 0px; }"));
    // The menu is parented to the button, so it is deleted along with the tile.
    auto* entries = new AppMenu(menu);
    entries->setObjectName(QStringLiteral("staffMenu"));
    QAction* edit = entries->addAction(QStringLiteral("Edit"));
    edit->setObjectName(QStringLiteral("editStaffAction"));
    QAction* remove = entries->addDestructiveAction(
        QStringLiteral("Remove"),
        MaterialIcon::icon(QStringLiteral("delete"), MaterialIcon::Variant::Outlined, 18, AppMenu::destructiveInk()));
    remove->setObjectName(QStringLiteral("removeStaffAction"));
    menu->setMenu(entries);
    row->addWidget(menu, 0, Qt::AlignVCenter);

    // Each lambda has this as its context object, so the connections end when the tile is
    // destroyed.
    connect(edit, &QAction::triggered, this, [this] { emit editRequested(member); });
    connect(remove, &QAction::triggered, this, [this] { emit removeRequested(member); });
    connect(this, &Card::clicked, this, [this] { emit openRequested(member); });
}
