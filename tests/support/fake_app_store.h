/*
 * Stands in for the app store: each flag scripts one answer, and calls logs the update, review and
 * store-page requests by name in the order they arrive. A name is logged before any failure is
 * raised, so failing calls still appear; canRate and isInAppReviewAvailable are not logged.
 */
#pragma once

#include <QFuture>
#include <QStringList>
#include <QFuture>
#include <stdexcept>

#include "core/state/operation_error.h"
#include "core/state/when_ready.h"
#include "services/app_store.h"

// A store that answers as scripted and records what it was asked, in order.
class FakeAppStore : public AppStore {
public:
    bool updateAvailable = false;
    bool failUpdateCheck = false;   // the availability future fails
    bool throwOnUpdateCheck = false;
    bool failUpdateStart = false;
    bool rateable = true;
    bool inAppReview = false;
    bool failStorePage = false;
    QStringList calls;

    QFuture<bool> isUpdateAvailable() override
    {
        calls << "isUpdateAvailable";
        // Checked first, so it wins over failUpdateCheck: the call throws before any future
        // exists.
        if (throwOnUpdateCheck)
            throw std::runtime_error("store unreachable");
        if (failUpdateCheck)
            return failedFuture<bool>(std::make_exception_ptr(OperationError("no store")));
        return QtFuture::makeReadyFuture(updateAvailable);
    }
    QFuture<void> startImmediateUpdate() override
    {
        calls << "startImmediateUpdate";
        if (failUpdateStart)
            return failedFuture<void>(std::make_exception_ptr(OperationError("update refused")));
        return QtFuture::makeReadyFuture();
    }
    bool canRate() override { return rateable; }
    bool isInAppReviewAvailable() override { return inAppReview; }
    void requestInAppReview() override { calls << "requestInAppReview"; }
    // Fails by throwing at once, not through a future as the update calls do.
    void openStorePage() override
    {
        calls << "openStorePage";
        if (failStorePage)
            throw OperationError("Could not open the store page");
    }
};
