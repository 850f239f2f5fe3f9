#include "screens/staff/staff_screen.h"

StaffScreen::StaffScreen(ProviderScope& scope, Navigator& navigator, QWidget* parent)
    : PlaceholderPage("Staff", parent)
    , scope(scope)
    , navigator(navigator)
{
    setObjectName("staffScreen");
}
