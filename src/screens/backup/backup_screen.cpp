#include "screens/backup/backup_screen.h"

#include "core/ui/navigator.h"

BackupScreen::BackupScreen(ProviderScope& scope, Navigator& navigator, bool restoreOnly, QWidget* parent)
    : PlaceholderPage(restoreOnly ? "Restore Backup" : "Backup & Restore", parent)
    , scope(scope)
    , navigator(navigator)
    , restoreOnly_(restoreOnly)
{
    setObjectName("backupScreen");
    // Going back leaves whatever is underneath (onboarding's welcome choice, or the settings) as it was.
    addBackAction([this] { this->navigator.pop(); });
}
