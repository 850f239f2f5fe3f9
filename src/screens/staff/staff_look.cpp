#include "screens/staff/staff_look.h"

#include "core/theme/app_theme.h"

namespace StaffLook {

QColor tint()
{
    return AppTheme::active().dark ? QColor(0x1E, 0x3A, 0x5F) : QColor(0xE3, 0xF2, 0xFD);
}

QColor onTint()
{
    return AppTheme::active().dark ? QColor(0x90, 0xCA, 0xF9) : QColor(0x15, 0x65, 0xC0);
}

} // namespace StaffLook
