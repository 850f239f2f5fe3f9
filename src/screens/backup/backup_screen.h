#pragma once

#include "screens/main_shell/placeholder_page.h"

class ProviderScope;
class Navigator;

// Backup and restore. Onboarding pushes it in restore-only mode ("Restore Backup").
class BackupScreen : public PlaceholderPage {
    Q_OBJECT
public:
    BackupScreen(ProviderScope& scope, Navigator& navigator, bool restoreOnly, QWidget* parent = nullptr);

    bool restoreOnly() const { return restoreOnly_; }

private:
    ProviderScope& scope;
    Navigator& navigator;
    bool restoreOnly_;
};
