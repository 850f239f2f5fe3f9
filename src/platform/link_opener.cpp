#include "platform/link_opener.h"

#include <QDesktopServices>
#include <QStandardPaths>

namespace {

bool onPath(const QString& program)
{
    return !QStandardPaths::findExecutable(program).isEmpty();
}

} // namespace

bool DesktopLinkOpener::canOpen(const QUrl& url)
{
    if (!url.isValid())
        return false;
    if (url.scheme() == QLatin1String("mailto") && onPath(QStringLiteral("xdg-email")))
        return true;
    return onPath(QStringLiteral("xdg-open"));
}

bool DesktopLinkOpener::open(const QUrl& url)
{
    return QDesktopServices::openUrl(url);
}
