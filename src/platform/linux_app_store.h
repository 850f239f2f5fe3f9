#pragma once

#include <QSettings>
#include <functional>
#include <memory>

#include "services/app_store.h"

// Linux has no application store: no update is ever found, there is no in-app review, and the
// program's "store page" is the rating address kept in the preferences ("rating_url"), opened
// with the desktop. Without an address the program offers no rating.
class LinuxAppStore : public AppStore {
public:
    static inline const QString ratingUrlKey = QStringLiteral("rating_url");

    using SettingsFactory = std::function<std::unique_ptr<QSettings>()>;
    using UrlOpener = std::function<bool(const QUrl&)>;

    // Defaults: the application's QSettings and QDesktopServices::openUrl.
    explicit LinuxAppStore(SettingsFactory settings = {}, UrlOpener opener = {});

    QFuture<bool> isUpdateAvailable() override;
    QFuture<void> startImmediateUpdate() override;
    bool canRate() override;
    bool isInAppReviewAvailable() override { return false; }
    void requestInAppReview() override {}
    void openStorePage() override;

private:
    QUrl ratingUrl() const;

    SettingsFactory settings;
    UrlOpener opener;
};
