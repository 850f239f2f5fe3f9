#pragma once

#include <QFuture>

class AppStore;

// Asks the store for a newer version and starts its immediate update when there is one.
class UpdateService {
public:
    explicit UpdateService(AppStore& store);

    // Never fails: every error of the store, from either step, is swallowed.
    QFuture<void> checkForUpdate();

private:
    AppStore& store;
};
