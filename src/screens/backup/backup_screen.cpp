#include "screens/backup/backup_screen.h"

BackupScreen::BackupScreen(ProviderScope& scope, Navigator& navigator, bool restoreOnly, QWidget* parent)
    : PlaceholderPage(restoreOnly ? "Restore Backup" : "Backup & Restore", parent)
    , scope(scope)
    , navigator(navigator)
    , restoreOnly_(restoreOnly)
{
    setObjectName("backupScreen");
}
