#include "screens/amc/amc_screen.h"

AmcScreen::AmcScreen(ProviderScope& scope, Navigator& navigator, QWidget* parent)
    : PlaceholderPage("AMC", parent)
    , scope(scope)
    , navigator(navigator)
{
    setObjectName("amcScreen");
}
