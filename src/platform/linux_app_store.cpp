/*
 * Fills in the store interface for Linux. Update checks answer false and start nothing, and rating
 * works only through a web address that is read from the preferences on each call. Empty factories
 * fall back to the application's QSettings and QDesktopServices.
 */
#include "platform/linux_app_store.h"

#include <QDesktopServices>
#include <QUrl>
#include <QFuture>

#include "core/state/operation_error.h"

LinuxAppStore::LinuxAppStore(SettingsFactory settingsFactory, UrlOpener urlOpener)
    : settings(settingsFactory ? std::move(settingsFactory) : [] { return std::make_unique<QSettings>(); })
    , opener(urlOpener ? std::move(urlOpener) : [](const QUrl& url) { return QDesktopServices::openUrl(url); })
{
}

QFuture<bool> LinuxAppStore::isUpdateAvailable()
{
    return QtFuture::makeReadyFuture(false);
}

QFuture<void> LinuxAppStore::startImmediateUpdate()
{
    return QtFuture::makeReadyFuture();
}

QUrl LinuxAppStore::ratingUrl() const
{
    // StrictMode turns a malformed address into an invalid URL instead of correcting it; the value
    // is trimmed first, so surrounding spaces still pass.
    const QUrl url(settings()->value(ratingUrlKey).toString().trimmed(), QUrl::StrictMode);
    // Only web addresses: a preference must not make the prompt launch arbitrary local files.
    if (!url.isValid() || (url.scheme() != QLatin1String("https") && url.scheme() != QLatin1String("http"))
        || url.host().isEmpty())
        return {};
    return url;
}

bool LinuxAppStore::canRate()
{
    return ratingUrl().isValid();
}

void LinuxAppStore::openStorePage()
{
    const QUrl url = ratingUrl();
    // Both failures are thrown as OperationError rather than returned, so callers must catch them.
    if (!url.isValid())
        throw OperationError(QStringLiteral("No rating address is set"));
    if (!opener(url))
        throw OperationError(QStringLiteral("Could not open ") + url.toString());
}
