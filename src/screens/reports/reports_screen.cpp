#include "screens/reports/reports_screen.h"

#include "providers/provider_scope.h"
#include "providers/report_providers.h"

ReportsScreen::ReportsScreen(ProviderScope& scope, Navigator& navigator, QWidget* parent)
    : PlaceholderPage("Reports", parent)
    , scope(scope)
    , navigator(navigator)
{
    setObjectName("reportsScreen");
    // Whatever was stored since they last loaded shows up when the page is made.
    scope.extension<ReportProviders>().invalidateAll();
}
