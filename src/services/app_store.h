#pragma once

#include <QFuture>

// The application store as the program sees it: update information, the immediate update and
// the rating of the program. Operations may throw or fail their futures.
class AppStore {
public:
    virtual ~AppStore() = default;

    // Whether a newer version is available.
    virtual QFuture<bool> isUpdateAvailable() = 0;
    // Starts the store-driven immediate update.
    virtual QFuture<void> startImmediateUpdate() = 0;

    // Whether the program can be rated at all; the rating prompt is only offered then.
    virtual bool canRate() = 0;
    virtual bool isInAppReviewAvailable() = 0;
    virtual void requestInAppReview() = 0;
    // Opens the program's page in the store.
    virtual void openStorePage() = 0;
};
