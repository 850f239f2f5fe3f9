#include "screens/followup/followup_screen.h"

FollowupScreen::FollowupScreen(ProviderScope& scope, Navigator& navigator, QWidget* parent)
    : PlaceholderPage("Follow-ups", parent)
    , scope(scope)
    , navigator(navigator)
{
    setObjectName("followupScreen");
}
