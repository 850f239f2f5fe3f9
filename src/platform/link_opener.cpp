/*
 * Decides whether the desktop can take a link by finding the freedesktop helpers on PATH and, for
 * mailto links, asking xdg-mime for the handler's desktop entry and checking that the entry is
 * installed. The injected runner serves only that query, while opening goes straight to
 * QDesktopServices.
 */
#include "platform/link_opener.h"

#include <QDesktopServices>
#include <QStandardPaths>

namespace {

bool onPath(const QString& program)
{
    return !QStandardPaths::findExecutable(program).isEmpty();
}

} // namespace

DesktopLinkOpener::DesktopLinkOpener(CommandRunner runner)
    : runner_(std::move(runner))
{
}

bool DesktopLinkOpener::hasMailProgram()
{
    if (!onPath(QStringLiteral("xdg-mime")))
        return false;
    const CommandResult answer = runner_(
        QStringLiteral("xdg-mime"), {QStringLiteral("query"), QStringLiteral("default"), QStringLiteral("x-scheme-handler/mailto")});
    if (!answer.ok())
        return false;
    // The answer names a desktop entry (warnings may come first); an uninstalled program can
    // leave its name behind.
    for (const QString& line : answer.output.split(QLatin1Char('\n'))) {
        const QString entry = line.trimmed();
        // The first line ending in .desktop decides alone: its entry must be found among the
        // installed applications, otherwise the answer is false without reading further lines.
        if (entry.endsWith(QLatin1String(".desktop")))
            return !QStandardPaths::locate(QStandardPaths::ApplicationsLocation, entry).isEmpty();
    }
    return false;
}

bool DesktopLinkOpener::canOpen(const QUrl& url)
{
    if (!url.isValid())
        return false;
    if (url.scheme() == QLatin1String("mailto"))
        return (onPath(QStringLiteral("xdg-email")) || onPath(QStringLiteral("xdg-open"))) && hasMailProgram();
    return onPath(QStringLiteral("xdg-open"));
}

bool DesktopLinkOpener::open(const QUrl& url)
{
    return QDesktopServices::openUrl(url);
}
