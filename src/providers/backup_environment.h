#pragma once

// What the backup screen's backups and restores work on: the scope's open database (a restore
// closes it), its clock and the automatic backup's registration. The database reaches the screen
// only inside it, for the backup service.

struct BackupEnvironment;
class ProviderScope;

BackupEnvironment backupEnvironmentOf(ProviderScope& scope);
