#include "screens/reports/reports_screen.h"

ReportsScreen::ReportsScreen(ProviderScope& scope, Navigator& navigator, QWidget* parent)
    : PlaceholderPage("Reports", parent)
    , scope(scope)
    , navigator(navigator)
{
    setObjectName("reportsScreen");
}
