#include "screens/settings/settings_screen.h"

SettingsScreen::SettingsScreen(ProviderScope& scope, Navigator& navigator, QWidget* parent)
    : PlaceholderPage("Settings", parent)
    , scope(scope)
    , navigator(navigator)
{
    setObjectName("settingsScreen");
}
