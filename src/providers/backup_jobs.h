#pragma once

#include <memory>

class BackupOperations;
class ProviderScope;

// The backup screen's operations, kept for the whole run: a backup, export, restore or Drive
// action started there goes on, and is shown and told, after the owner has left the screen.
// Every backup screen of the run shows these.
class BackupJobs {
public:
    explicit BackupJobs(ProviderScope& scope);
    ~BackupJobs();

    BackupOperations& operations() { return *operations_; }

private:
    std::unique_ptr<BackupOperations> operations_;
};
